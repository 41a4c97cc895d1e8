// Tests of the recomputation near rounding and cut boundaries: the boundary test, the move onto a
// boundary, the retry schedule, and Exp, Log, Log10 and Power of arguments next to a boundary.
#include "float/boundary_retry.h"

#include <string>
#include <vector>

#include "float_helpers.h"
#include "support/test_support.h"

namespace zorvan {
namespace {

using boundary_retry::TShownDigits;
using testing::Make;
using testing::Normal;
using testing::Scientific;

using BoundaryRetryTest = testing::EngineTest;

// Rows of boundary_ref.txt (gen_boundary.py): results within 10^-6 units of the last shown digit
// of a tie or cut boundary, or exactly on a tie, for every path of the four operations.
TEST_F(BoundaryRetryTest, ResultsNextToABoundaryShowTheTrueDigits) {
    const auto rows = testing::ReadDataFile("boundary_ref.txt");
    ASSERT_FALSE(rows.empty());
    for (const auto& row : rows) {
        ASSERT_EQ(row.size(), 8u);
        const std::string& op = row[0];
        const int32_t p = std::stoi(row[1]);
        TZorvan x = Make(row[2], static_cast<int32_t>(p));
        if (op == "exp") {
            x.Exp(p);
        } else if (op == "log") {
            x.Log(p);
        } else if (op == "log10") {
            x.Log10(p);
        } else {
            ASSERT_EQ(op, "power");
            x.Power(Make(row[3], static_cast<int32_t>(p)), p);
        }
        SCOPED_TRACE(op + "(" + row[2] + (op == "power" ? ", " + row[3] : "") + ") at p = " + row[1]);
        EXPECT_EQ(Normal(x), row[4]);
        EXPECT_EQ(Scientific(x), row[5] + " E " + row[6]);
        EXPECT_EQ(x.SigDigits, std::stoi(row[7]));
        EXPECT_TRUE(x.CheckInvariants());
    }
    EXPECT_TRUE(Messages().empty());
}

struct NearCase {
    const char* approximation;
    int32_t position;
    int32_t errorDigits;
    TShownDigits rule;
    bool near;
};

TEST_F(BoundaryRetryTest, NearBoundaryReadsTheDigitsAfterThePosition) {
    const NearCase cases[] = {
        {"1.2345", 4, 1, TShownDigits::Rounded, true},
        {"1.23450001", 4, 4, TShownDigits::Rounded, true},
        {"1.23450001", 4, 5, TShownDigits::Rounded, false},
        {"-1.2344999", 4, 4, TShownDigits::Rounded, true},
        {"1.2344998", 4, 4, TShownDigits::Rounded, false},
        {"1.2346", 4, 1, TShownDigits::Rounded, false},
        {"1.23", 4, 3, TShownDigits::Rounded, false},  // the digits past the mantissa read 0
        {"1.2", 2, 5, TShownDigits::Cut, true},
        {"129999999e-8", 2, 7, TShownDigits::Cut, true},
        {"1.29999989", 2, 6, TShownDigits::Cut, false},
        {"1.2000001", 2, 5, TShownDigits::Cut, true},
        {"1.2000001", 2, 6, TShownDigits::Cut, false},
        {"1.25", 2, 3, TShownDigits::Cut, false},
        {"1.25", 2, 0, TShownDigits::Cut, true},  // no digit vouched for: undecided
    };
    for (const NearCase& c : cases) {
        SCOPED_TRACE(std::string(c.approximation) + " after digit " + std::to_string(c.position) + ", " +
                     std::to_string(c.errorDigits) + " digits");
        EXPECT_EQ(boundary_retry::NearBoundary(Make(c.approximation), c.position, c.errorDigits, c.rule),
                  c.near);
    }
}

struct MoveCase {
    const char* approximation;
    int32_t position;
    TShownDigits rule;
    const char* boundary;  // full Scientific text
};

TEST_F(BoundaryRetryTest, MoveOntoBoundaryGivesTheTieOrTheCutValue) {
    const MoveCase cases[] = {
        {"1.2344999", 4, TShownDigits::Rounded, "1.2345 E 0"},
        {"-1.23450001", 4, TShownDigits::Rounded, "-1.2345 E 0"},
        {"1.2", 4, TShownDigits::Rounded, "1.2005 E 0"},
        {"1.2999999", 2, TShownDigits::Cut, "1.3 E 0"},
        {"-9.9999999e-7", 3, TShownDigits::Cut, "-1.0 E -6"},
        {"1.2000001", 2, TShownDigits::Cut, "1.2 E 0"},
    };
    for (const MoveCase& c : cases) {
        TZorvan a = Make(c.approximation, 12);
        boundary_retry::MoveOntoBoundary(a, c.position, c.rule);
        EXPECT_EQ(testing::Full(a), c.boundary) << c.approximation;
        EXPECT_EQ(a.SigDigits, 12);
        EXPECT_TRUE(a.CheckInvariants());
    }
}

// A computation whose true value is `truth`: at w working digits it gives truth cut after w + 3
// digits and vouches for w + 2 of them; it records the precisions it is asked for.
struct CutApproximation {
    std::string truth;
    std::vector<int32_t> requested;

    int32_t operator()(TZorvan& x, int32_t w) {
        requested.push_back(w);
        x = Make(truth, static_cast<int32_t>(w));
        x.Trunc(w + 2);  // the truth lies in [1, 10): w + 2 places after the point, w + 3 digits
        return w + 2;
    }
};

// 1.25 - 10^-30 at 2 digits: the first retry (22 digits) still reads 4999..., the cap
// (2p + 60 = 64 digits) decides; exactly 1.25 stays undecided and becomes the tie, which rounds
// up. The first approximation's SigDigits survive either way.
TEST_F(BoundaryRetryTest, SettleRecomputesUpToTheCapThenTakesTheTie) {
    struct Case {
        const char* truth;
        const char* rounded;
    };
    for (const Case c : {Case{"1.249999999999999999999999999999", "1.2"}, Case{"1.25", "1.3"}}) {
        CutApproximation approximation{c.truth, {}};
        TZorvan x(7);
        const int32_t accurate = approximation(x, 2);
        x.SetSigDigits(7);
        boundary_retry::SettleNearBoundary(
            x, 2, 1, 2, accurate, TShownDigits::Rounded,
            [&approximation](TZorvan& t, int32_t w) { return approximation(t, w); });
        EXPECT_EQ(approximation.requested, (std::vector<int32_t>{2, 22, 64})) << c.truth;
        EXPECT_EQ(x.SigDigits, 7);
        x.RoundToPrec(2);
        EXPECT_EQ(Normal(x), c.rounded) << c.truth;
    }
}

// Arguments as long as 150 digits push the cap beyond 2p + 60, and a failing recomputation keeps
// the last approximation that succeeded.
TEST_F(BoundaryRetryTest, SettleCapFollowsTheArgumentsAndStopsOnFailure) {
    CutApproximation approximation{"1.25", {}};
    TZorvan x = Make("1.2499", 2);
    boundary_retry::SettleNearBoundary(
        x, 2, 150, 2, 4, TShownDigits::Rounded,
        [&approximation](TZorvan& t, int32_t w) { return approximation(t, w); });
    EXPECT_EQ(approximation.requested, (std::vector<int32_t>{22, 82, 212}));  // cap 2 + 60 + 150

    TZorvan y = Make("1.2499", 2);
    int32_t calls = 0;
    boundary_retry::SettleNearBoundary(y, 2, 1, 2, 4, TShownDigits::Rounded, [&calls](TZorvan& t, int32_t) {
        ++calls;
        t = Make("7");
        return -1;
    });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(testing::Full(y), "1.2499 E 0");
}

}  // namespace
}  // namespace zorvan
