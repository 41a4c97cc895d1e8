// Tests of Exp, ExpSeries and ConvertToInt64 against mpmath references and at their limits.
#include <functional>
#include <string>
#include <vector>

#include "float/constants.h"
#include "float/engine.h"
#include "float/exp_detail.h"
#include "float/messages.h"
#include "float/thresholds.h"
#include "float_helpers.h"
#include "support/test_support.h"

namespace zorvan {
namespace {

using testing::Normal;
using testing::Scientific;

class ExpTest : public testing::EngineTest {};

// Every row: Exp(p) of x read with SigDigits p (as the window does) shows the correctly rounded
// e^x in both forms, with the SigDigits the operation leaves, and no message.
TEST_F(ExpTest, MatchesReferenceAcrossPrecisionsAndRange) {
    testing::CheckUnaryTable(
        "transc_exp.txt", [](TZorvan& x, int32_t p) { x.Exp(p); }, Messages());
}

TEST_F(ExpTest, ZeroGivesExactlyOne) {
    for (int32_t p : {2, 30, 1000}) {
        TZorvan x(static_cast<int32_t>(p));
        x.Assign("0.000", static_cast<int32_t>(p));
        x.Exp(p);
        EXPECT_EQ(Normal(x), "1");
        EXPECT_EQ(Scientific(x), "1.0 E 0");
    }
}

// The reduction constants are texts joined with the separator in force: with ',' as decimal
// separator Exp must give the digits of the reference rows (both paths: k > 0 and k < 0).
TEST_F(ExpTest, WorksWithCommaAsDecimalSeparator) {
    int checked = 0;
    for (const auto& row : testing::ReadDataFile("transc_exp.txt")) {
        if (row[0] != "30" || (row[1] != "2.5" && row[1] != "-0.05")) continue;
        auto comma = [](std::string s) {
            for (char& c : s)
                if (c == '.') c = ',';
            return s;
        };
        SetRegionalSeparators(',', '.');
        TZorvan x(30);
        x.Assign(comma(row[1]), 30);
        x.Exp(30);
        EXPECT_EQ(Normal(x), comma(row[2])) << row[1];
        EXPECT_EQ(Scientific(x), comma(row[3]) + " E " + row[4]) << row[1];
        ++checked;
    }
    EXPECT_EQ(checked, 2);
    EXPECT_TRUE(Messages().empty());
}

// From |x| of about 1488522234.87 on, x / ln 2 rounds to 2^31 - 1 or more (or cannot be read as
// a 64-bit integer): the message is shown and x keeps its digits, Exponent and SigDigits.
TEST_F(ExpTest, TooLargeArgumentShowsMessageAndLeavesNumber) {
    for (const char* text : {"1488522235", "-1488522235", "1e19", "-3.5e300", "1e2000000000"}) {
        recorder_->Clear();
        TZorvan x(30);
        x.Assign(text, 30);
        const TZorvan before(x);
        x.Exp(30);
        SCOPED_TRACE(text);
        EXPECT_EQ(Messages(), std::vector<std::string>{std::string(kMsgExpTooBig)});
        EXPECT_EQ(Scientific(x), Scientific(before));
        EXPECT_EQ(x.Exponent, before.Exponent);
        EXPECT_EQ(x.SigDigits, 30);
    }
}

// ExpSeries leaves SigDigits p and does not round: the mantissa carries more than p digits, the
// first p + 1 of which are those of e^x.
TEST_F(ExpTest, SeriesKeepsUnroundedDigits) {
    TZorvan x(30);
    x.Assign("0.001", 30);
    x.ExpSeries(20);
    EXPECT_EQ(x.SigDigits, 20);
    EXPECT_GT(x.Mantissa.DigitCount(), 21);
    // e^0.001 = 1.00100050016670834166805575399... (mpmath)
    EXPECT_EQ(Scientific(x), "1.00100050016670834166 E 0");
}

// What Exp leaves beyond its value is the rule beside its declaration, whichever algorithm serves:
// SigDigits p (|x| < 0.01), p + 8, or p + 12 where the reduction's power of two k is negative (k
// worked out by hand below: x / ln 2 rounded half away from zero, then whole steps until 0.1 <=
// |x - k ln 2| < 1), at most p mantissa digits, and the cache asked for p + 8 digits exactly when
// |x| >= 0.01, but for short arguments from kExpShortSplitMinDigits on (p + 5 digits): the fast
// algorithm's binary splitting, which finds neither k nor the cache request on its way, leaves
// the cache untouched.
TEST_F(ExpTest, EveryAlgorithmMeetsTheResultRule) {
    struct TRuleCase {
        const char* text;
        int32_t extraSigDigits;  // SigDigits - p
    };
    const TRuleCase cases[] = {
        {"-1", 12},                   // k = -1, r = -0.307
        {"-0.05", 12},                // k = 0, r = -0.05, one step: k = -1
        {"-0.01", 12},                // |x| = 0.01 is reduced: k = -1
        {"-0.2", 8},                  // k = 0, r = -0.2: a negative x with k = 0
        {"-0.6931", 8},               // k = -1, r = 0.0000472, one step: k = 0
        {"-0.7", 12},                 // k = -1, r = -0.00685, one step: k = -2
        {"-2.5", 12},                 // k = -4
        {"2.5", 8},                   // k = 4
        {"0.05", 8},                  // k = 0, one step: k = 1
        {"0.6931", 8},                // k = 1, one step: k = 0
        {"-0.1", 8},                  // k = 0, |r| = 0.1 exactly
        {"-1.2345678901234567", 12},  // 17 digits, never short: k = -2
        {"0.001", 0},                 // the series alone, no cache
        {"-0.009", 0},
        {"-3.7e-30", 0},
    };
    const int32_t cachedBefore = CachedLn2().SigDigits;
    using TExp = std::function<void(TZorvan&, int32_t)>;
    const std::vector<std::pair<const char*, TExp>> algorithms = {
        {"Exp", [](TZorvan& x, int32_t p) { x.Exp(p); }},
        {"reduction", [](TZorvan& x, int32_t p) { exp_detail::ExpByReduction(x, p); }},
        {"fast", [](TZorvan& x, int32_t p) { exp_detail::ExpFast(x, p); }},
    };
    for (const auto& [name, exp] : algorithms) {
        // The short series serves from p + 5 = kExpShortSplitMinDigits working digits on.
        for (const int32_t p : {30, 100, kExpShortSplitMinDigits - 6, kExpShortSplitMinDigits - 5,
                                kExpShortSplitMinDigits, 1000}) {
            for (const TRuleCase& c : cases) {
                SCOPED_TRACE(std::string(name) + " of " + c.text + " at " + std::to_string(p));
                TZorvan x(p);
                x.Assign(c.text, p);
                CachedLn2().SetSigDigits(1);  // the next request refills the cache for what it asks
                exp(x, p);
                EXPECT_EQ(x.SigDigits, p + c.extraSigDigits);
                EXPECT_EQ(x.Mantissa.DigitCount(), p);  // none of these lies next to a power of ten
                // Every argument but the one of 17 digits is short.
                const bool shortSplit = std::string(name) != "reduction" &&
                                        std::string(c.text) != "-1.2345678901234567" &&
                                        p + 5 >= kExpShortSplitMinDigits;
                if (c.extraSigDigits == 0 || shortSplit) {
                    EXPECT_EQ(CachedLn2().SigDigits, 1) << "the series touched the cache";
                } else {
                    // ComputeLogConstants(p + 8) records p + 12 digits.
                    EXPECT_EQ(CachedLn2().SigDigits, p + 12);
                }
                EXPECT_TRUE(Messages().empty());
            }
        }
    }
    TZorvan refill;
    refill.ComputeLogConstants(cachedBefore);  // the cache as long as the test found it
}

// The fast algorithm finds the sign of the reduction's k for a short x (at most kExpShortMaxDigits
// = 12 digits after the point, |x| < 10, so |k| <= 15) with a 60-digit ln 2, the general path with
// q digits; they decide alike because for k != 0 every r = x - k ln 2 such an x can give lies
// further than 10^-14 from the borders 0, +-0.1 and +-1 the steps compare it with: k ln 2 + c keeps
// that far from every multiple of 10^-12 (ln 2 to 100 digits, mpmath; the least distance is
// 5.47e-14, k = -1, c = -1).
TEST_F(ExpTest, ShortReductionKeepsClearOfBorders) {
    const TZorvan ln2 = testing::Make("0." + testing::ConstantDigits("ln2", 100), kExactSigDigits);
    const TZorvan least = testing::Make("1e-14", kExactSigDigits);
    const TZorvan unit = testing::Make("1e-" + std::to_string(kExpShortMaxDigits), kExactSigDigits);
    for (int64_t k = -15; k <= 15; ++k) {
        if (k == 0) continue;
        for (const char* c : {"0", "0.1", "-0.1", "1", "-1"}) {
            SCOPED_TRACE("k = " + std::to_string(k) + ", c = " + c);
            TZorvan v(kExactSigDigits), kValue, below(kExactSigDigits), above(kExactSigDigits);
            v.Assign(ln2, kExactSigDigits);
            kValue.Assign(k);
            v.MultiplyExact(kValue);
            v.Add(testing::Make(c, kExactSigDigits));
            below.Assign(v, kExactSigDigits);
            below.Floor(static_cast<int32_t>(kExpShortMaxDigits));
            below.Subtract(v);  // -(distance to the multiple below)
            below.ChangeSign();
            above.Assign(unit, kExactSigDigits);
            above.Subtract(below);  // distance to the multiple above
            EXPECT_GT(below.Compare(least), 0);
            EXPECT_GT(above.Compare(least), 0);
        }
    }
}

// ExpSeries shows its first p + 1 digits cut, so its sum must keep the last term it computes,
// far below digit p + 8: e^-1e-23 = 0.(23 nines)(23 zeros)4999... lies just below the sum of its
// first three terms, 0.(23 nines)(23 zeros)5 (mpmath).
TEST_F(ExpTest, SeriesKeepsItsLastTerm) {
    TZorvan x(46);
    x.Assign("-1e-23", 46);
    x.ExpSeries(46);
    EXPECT_EQ(Scientific(x), "9.9999999999999999999999000000000000000000000004 E -1");
}

struct Int64Case {
    const char* text;
    bool ok;
    int64_t value;
};

TEST_F(ExpTest, ConvertToInt64CutsTowardZeroWithinItsRange) {
    const Int64Case cases[] = {
        {"123.9", true, 123},
        {"-7", true, -7},
        {"0.5", true, 0},
        {"-0.99", true, 0},
        {"0.05", false, 0},
        {"1200", true, 1200},
        {"-999999999999999999.9", true, -999999999999999999},
        {"1e18", false, 0},
        {"1e19", false, 0},
        {"1000000.000001", true, 1000000},
    };
    for (const Int64Case& c : cases) {
        TZorvan x(30);
        x.Assign(c.text, 30);
        int64_t v = 42;
        EXPECT_EQ(x.ConvertToInt64(v), c.ok) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
    TZorvan zero(30);
    zero.AssignZero();  // Exponent 1, as Floor and Ceiling leave it
    int64_t v = 42;
    EXPECT_TRUE(zero.ConvertToInt64(v));
    EXPECT_EQ(v, 0);
}

}  // namespace
}  // namespace zorvan
