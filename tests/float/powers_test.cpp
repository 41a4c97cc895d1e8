// Tests of TZorvan IntPower and StripTrailingZeros: exact small powers, negative and extreme
// exponents, zero bases, the exponent range, and reference powers (tests/data/gen_muldiv.py).
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "float/messages.h"
#include "float_helpers.h"
#include "muldiv_reference.h"
#include "support/test_support.h"

namespace zorvan::testing {
namespace {

const std::string kRange(kMsgExponentRange);
const std::string kByZero(kMsgDivideByZero);

class PowersTest : public EngineTest {};

TEST_F(PowersTest, SmallPowersAreExactAndRounded) {
    struct Case {
        const char* x;
        int32_t n;
        int32_t p;
        const char* scientific;
        int32_t sig;
    };
    const std::vector<Case> cases = {
        {"2", 10, 30, "1.024 E 3", 30},
        {"-2", 3, 30, "-8.0 E 0", 30},
        {"-2", 4, 30, "1.6 E 1", 30},
        {"2", -2, 30, "2.5 E -1", 34},  // the reciprocal brings p + 4
        {"123.456", 0, 30, "1.0 E 0", 30},
        {"-7", 0, 5, "1.0 E 0", 5},
        {"0", 0, 5, "1.0 E 0", 5},
        {"3.14159", 1, 3, "3.14 E 0", 3},  // x^1 is x rounded to p
        {"5", 3, 2, "1.3 E 2", 2},         // 125 to two digits, half away from zero
        {"-5", 3, 2, "-1.3 E 2", 2},
        {"0.5", -3, 2, "8.0 E 0", 6},
        {"1.5", -2, 5, "4.4444 E -1", 9},
        {"8", -1, 2, "1.3 E -1", 6},  // 0.125 exactly: the second rounding goes away from zero
        // 1/57143 = 0.0000174998...: rounded to p + 4 = 6 digits it is 175000, which would round
        // on to 18; the boundary check keeps the rounding to p single.
        {"57143", -1, 2, "1.7 E -5", 6},
        {"-115607", -1, 2, "-8.6 E -6", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.x) + "^" + std::to_string(c.n));
        TZorvan x = Make(c.x, 20);
        x.IntPower(c.n, c.p);
        EXPECT_EQ(Scientific(x), c.scientific);
        EXPECT_EQ(x.SigDigits, c.sig);
    }
    // The running product is exact: 2^10 is the mantissa 1024 itself.
    TZorvan two = Make("2");
    two.IntPower(10, 30);
    EXPECT_EQ(Digits(two), "1024");
    EXPECT_EQ(two.Exponent, 4);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(PowersTest, TrailingZerosOfTheBaseChangeNothing) {
    for (const int32_t n : {7, 50, 333, -5}) {
        SCOPED_TRACE(n);
        TZorvan a = Make("2.000");
        TZorvan b = Make("2");
        TZorvan c = Make("200000000000e-11");
        a.IntPower(n, 40);
        b.IntPower(n, 40);
        c.IntPower(n, 40);
        EXPECT_EQ(Digits(a), Digits(b));
        EXPECT_EQ(Digits(c), Digits(b));
        EXPECT_EQ(a.Exponent, b.Exponent);
        EXPECT_EQ(c.Exponent, b.Exponent);
    }
}

TEST_F(PowersTest, ZeroBase) {
    TZorvan z = Make("0.000", 12);
    z.IntPower(5, 30);
    EXPECT_TRUE(z.IsZero());
    EXPECT_EQ(z.Exponent, 1);
    EXPECT_EQ(Normal(z), "0");
    EXPECT_TRUE(Messages().empty());

    // 0^-5 reaches 1/0: the message, and the zero left as it was.
    TZorvan w = Make("0.000", 12);
    w.IntPower(-5, 30);
    EXPECT_EQ(Messages(), std::vector<std::string>{kByZero});
    EXPECT_TRUE(w.IsZero());
    EXPECT_EQ(w.Exponent, -3);
    EXPECT_EQ(w.SigDigits, 12);
}

// The exponent -2^31 is computed like every other (its magnitude taken in 64 bits); results
// beyond the 32-bit Exponent show the message and leave the number as it was.
TEST_F(PowersTest, ExtremeExponents) {
    struct Case {
        const char* x;
        int32_t n;
        const char* scientific;  // empty: out of range
    };
    const int32_t kMin = std::numeric_limits<int32_t>::min();
    const int32_t kMax = std::numeric_limits<int32_t>::max();
    const std::vector<Case> cases = {
        {"10", kMax - 1, "1.0 E 2147483646"},
        {"10", kMax, ""},                   // 10^(2^31 - 1) has Exponent 2^31
        {"0.1", kMin, ""},                  // 10^(2^31)
        {"10", kMin, "1.0 E -2147483648"},  // Exponent -2147483647
        {"1", kMin, "1.0 E 0"},
        {"-1", kMin, "1.0 E 0"},
        {"-1", kMax, "-1.0 E 0"},
        {"1e-1000000", 3000, ""},
        {"1e1000000", -3000, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.x) + "^" + std::to_string(c.n));
        recorder_->Clear();
        TZorvan x = Make(c.x, 10);
        const std::string before = Scientific(x);
        x.IntPower(c.n, 10);
        if (*c.scientific != '\0') {
            EXPECT_TRUE(Messages().empty());
            EXPECT_EQ(Scientific(x), c.scientific);
        } else {
            EXPECT_EQ(Messages(), std::vector<std::string>{kRange});
            EXPECT_EQ(Scientific(x), before);
            EXPECT_EQ(x.SigDigits, 10);
        }
    }
}

TEST_F(PowersTest, PrecisionBelowOneIsRefused) {
    TZorvan x = Make("3");
    x.IntPower(2, 0);
    EXPECT_EQ(Messages(), std::vector<std::string>{std::string(kMsgPrecision)});
    EXPECT_EQ(Normal(x), "3");
}

TEST_F(PowersTest, StripTrailingZeros) {
    struct Case {
        const char* x;
        const char* mantissa;
    };
    const std::vector<Case> cases = {
        {"1200", "12"},
        {"1000000000000", "1"},  // two whole zero limbs and the zeros of the third
        {"120000000.000000", "12"},
        {"-5000001", "-5000001"},
        {"0.000", "0"},
        {"7", "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        TZorvan x = Make(c.x, 30);
        const int32_t exponent = x.Exponent;
        const std::string value = Scientific(x);
        x.StripTrailingZeros();
        EXPECT_EQ(Digits(x), c.mantissa);
        EXPECT_EQ(x.Exponent, exponent);
        EXPECT_EQ(Scientific(x), value);
        EXPECT_EQ(x.SigDigits, 30);
        EXPECT_TRUE(x.CheckInvariants());
    }
}

TEST_F(PowersTest, MatchesExactReference) {
    CheckMulDivRows({"pow"}, Messages(),
                    [](const TMulDivRow& row, TZorvan& x) { x.IntPower(std::stoi(row.arg), row.p); });
}

}  // namespace
}  // namespace zorvan::testing
