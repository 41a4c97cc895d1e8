// Tests of TZorvan Sqrt and NRoot: exact roots shown exactly, the cut (unrounded) display, the
// domain messages, high orders, and reference roots (tests/data/gen_muldiv.py).
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "float/messages.h"
#include "float_helpers.h"
#include "muldiv_reference.h"
#include "support/test_support.h"

namespace zorvan::testing {
namespace {

class RootsTest : public EngineTest {};

// Exact roots must not show as 1.999...: a Newton iterate a hair below is put back on the boundary.
TEST_F(RootsTest, ExactRootsShowExactDigits) {
    struct Case {
        const char* x;
        int32_t n;  // 2: Sqrt, else NRoot(n)
        const char* scientific;
    };
    const std::vector<Case> cases = {
        {"4", 2, "2.0 E 0"},
        {"100", 2, "1.0 E 1"},
        {"0.25", 2, "5.0 E -1"},
        {"1.44", 2, "1.2 E 0"},
        {"1e-30", 2, "1.0 E -15"},
        {"0.01", 2, "1.0 E -1"},
        {"99.8001", 2, "9.99 E 0"},
        {"152415787532388367501905199875019052100", 2, "1.234567890123456789 E 19"},
        {"8", 3, "2.0 E 0"},
        {"-8", 3, "-2.0 E 0"},
        {"8e6", 3, "2.0 E 2"},    // Exponent 7: scaled by 10^6
        {"8e-6", 3, "2.0 E -2"},  // Exponent -5
        {"1e-30", 3, "1.0 E -10"},
        {"1024", 10, "2.0 E 0"},
        {"32", 5, "2.0 E 0"},
    };
    for (const int32_t p : {18, 29, 30, 31, 100, 1000}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.x) + " root " + std::to_string(c.n) + " p=" + std::to_string(p));
            TZorvan x = Make(c.x, 16);
            c.n == 2 ? x.Sqrt(p) : x.NRoot(c.n, p);
            EXPECT_EQ(Scientific(x), c.scientific);
            EXPECT_EQ(x.SigDigits, p);
        }
    }
    EXPECT_TRUE(Messages().empty());
}

// An exact integer root with fewer integer digits than p shows ".0" in the Normal form exactly when
// its mantissa is longer than its digits: the Newton iteration's length decides (float/zorvan.h),
// from an exact start value some 160 digits, so a longer root shows none. The fast algorithms,
// whose lengths differ (a short one from an exact start above kSqrtIntegerDigits working digits,
// p + 1 from the exact integer root), hand these roots over; and a root a hair above an integer
// keeps at least p + 1 digits, so its ".0" is shown however few digits the fast algorithm formed.
TEST_F(RootsTest, ExactIntegerRootsShowTheNewtonLength) {
    const auto tenTo = [](int k, bool point) {
        return "1" + std::string(static_cast<size_t>(k), '0') + (point ? ".0" : "");
    };
    struct Case {
        std::string x;
        int32_t n;  // 2: Sqrt, else NRoot(n)
        int32_t p;
        std::string normal;
    };
    const std::vector<Case> cases = {
        {"1e60", 2, 4000, tenTo(30, true)},
        {"1e376", 2, 300, tenTo(188, false)},
        {"1e300", 3, 283, tenTo(100, true)},
        {"1" + std::string(4030, '0') + "1e-1631", 2, 4000, tenTo(1200, true)},  // 10^1200 sqrt(1 + 10^-4031)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x.substr(0, 20) + " root " + std::to_string(c.n) + " p=" + std::to_string(c.p));
        TZorvan x = Make(c.x, c.p);
        c.n == 2 ? x.Sqrt(c.p) : x.NRoot(c.n, c.p);
        EXPECT_EQ(Normal(x), c.normal) << Normal(x).size() << " characters";
        EXPECT_EQ(x.SigDigits, c.p);
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(RootsTest, RootsAreCutNotRounded) {
    TZorvan five = Make("5", 30);
    five.Sqrt(6);
    EXPECT_EQ(five.SigDigits, 6);
    EXPECT_EQ(Digits(five).substr(0, 10), "2236067977");
    EXPECT_GT(five.Mantissa.DigitCount(), 30);
    EXPECT_EQ(Normal(five), "2.23606");

    TZorvan two = Make("2", 30);
    two.NRoot(3, 5);  // 1.2599210498...
    EXPECT_EQ(Normal(two), "1.2599");
    EXPECT_EQ(Scientific(two), "1.25992 E 0");
}

TEST_F(RootsTest, DomainMessagesLeaveTheNumberUnchanged) {
    struct Case {
        const char* x;
        int32_t n;                 // 0 marks Sqrt
        std::string_view message;  // empty: none
    };
    const std::vector<Case> cases = {
        {"-4", 0, kMsgSqrtNegative},
        {"0.000", 0, {}},  // the root of zero is zero
        {"-4", 2, kMsgEvenRootNegative},
        {"-16", 4, kMsgEvenRootNegative},
        {"5", -3, kMsgRootOrder},
        {"0", -1, kMsgRootOrder},
        {"-5", std::numeric_limits<int32_t>::min(), kMsgRootOrder},
        {"0.000", 3, {}},
        {"-2.50", 1, {}},  // the first root is the number itself
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.x) + " order " + std::to_string(c.n));
        recorder_->Clear();
        TZorvan x = Make(c.x, 12);
        const std::string digits = Digits(x);
        const int32_t exponent = x.Exponent;
        c.n == 0 ? x.Sqrt(30) : x.NRoot(c.n, 30);
        if (c.message.empty()) {
            EXPECT_TRUE(Messages().empty());
        } else {
            EXPECT_EQ(Messages(), std::vector<std::string>{std::string(c.message)});
        }
        EXPECT_EQ(Digits(x), digits);
        EXPECT_EQ(x.Exponent, exponent);
        EXPECT_EQ(x.SigDigits, 12);
    }
    // NRoot(0) is refused also for zero; an order below 1 comes before the precision check.
    recorder_->Clear();
    TZorvan x = Make("5");
    x.NRoot(0, 0);
    EXPECT_EQ(Messages(), std::vector<std::string>{std::string(kMsgRootOrder)});
    recorder_->Clear();
    x.Sqrt(0);
    EXPECT_EQ(Messages(), std::vector<std::string>{std::string(kMsgPrecision)});
}

// The 80-bit start values travel as text: with ',' as the decimal separator they must read back.
TEST_F(RootsTest, StartValuesFollowTheRegionalSeparators) {
    SetRegionalSeparators(',', '.');
    TZorvan two = Make("2", 30);
    two.Sqrt(30);
    EXPECT_EQ(Scientific(two), "1,414213562373095048801688724209 E 0");
    TZorvan three = Make("3", 30);
    three.NRoot(3, 30);
    EXPECT_EQ(Scientific(three), "1,44224957030740838232163831078 E 0");
    TZorvan seven = Make("7", 30);
    seven.Reciprocal(30);
    EXPECT_EQ(Scientific(seven), "1,428571428571428571428571428571429 E -1");
    EXPECT_TRUE(Messages().empty());
}

TEST_F(RootsTest, MatchesReference) {
    CheckMulDivRows({"sqrt", "root"}, Messages(), [](const TMulDivRow& row, TZorvan& x) {
        if (row.op == "sqrt") {
            x.Sqrt(row.p);
        } else {
            x.NRoot(std::stoi(row.arg), row.p);
        }
    });
}

}  // namespace
}  // namespace zorvan::testing
