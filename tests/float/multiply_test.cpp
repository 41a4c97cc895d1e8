// Tests of TZorvan Multiply (both), MultiplyExact, Square and SquareExact: the cutting rule, zero
// factors, the exponent range, and reference products (tests/data/gen_muldiv.py).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "float/messages.h"
#include "float_helpers.h"
#include "muldiv_reference.h"
#include "support/test_support.h"

namespace zorvan::testing {
namespace {

// Drives products and squares through short case tables and checks the receiver's raw state
// (mantissa digits, Exponent, SigDigits) as well as its printed text. The decimal point stands
// before the first mantissa digit, so 41 is 0.41 * 10^2 and a product's Exponent is the sum of the
// two, less one when the leading digits multiply to below 0.1. Messages accumulate while a test
// runs: a test either expects none at its end or clears the recorder before each case. The last
// test passes reference rows to the operation each one names.
const std::string kRange(kMsgExponentRange);

class MultiplyTest : public EngineTest {};

// Limbs hold six digits. The 39-digit square fills seven of them; dropping the lowest leaves 33
// digits, still at least 32, while dropping a second would leave 27, so the cut stops after one.
// Trailing zeros are not stripped: 25 * 4 stays 100 in the mantissa.
TEST_F(MultiplyTest, ProductsKeepTheirDigitsAndCutLongOnesByWholeLimbs) {
    struct Case {
        const char* x;
        const char* y;
        int32_t sig;
        const char* mantissa;
        int32_t exponent;
    };
    const std::vector<Case> cases = {
        {"41", "4.91234567891e-5", 16, "20140617283531", -2},
        // 39 digits, 2 * 5 + 16 + 6 = 32 kept at least: one limb (052100) dropped, no rounding
        {"12345678901234567890", "12345678901234567890", 5, "152415787532388367501905199875019", 39},
        {"-2.5", "4", 16, "-100", 2},
        {"0.001", "0.001", 16, "1", -5},
        {"999999", "999999", 2, "999998000001", 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.x) + " * " + c.y);
        // Both operands get the same precision, so these cases do not show whose SigDigits would
        // govern the cut if they differed.
        TZorvan x = Make(c.x, c.sig);
        const TZorvan y = Make(c.y, c.sig);
        x.Multiply(y);
        EXPECT_EQ(Digits(x), c.mantissa);
        EXPECT_EQ(x.Exponent, c.exponent);
        EXPECT_EQ(x.SigDigits, c.sig);
        EXPECT_EQ(Scientific(y), Scientific(Make(c.y, c.sig)));  // the argument keeps its value
    }
    EXPECT_TRUE(Messages().empty());
}

// The argument p sets the cut, while SigDigits ends as the larger of its old value and p. In the
// long case, p = 5 keeps at least 32 digits and drops a limb; the receiver's own 16 would keep at
// least 54 and so leave all 39.
TEST_F(MultiplyTest, SquareCutsWithItsPrecisionAndRaisesSigDigitsOnly) {
    struct Case {
        const char* x;
        int32_t sig;
        int32_t p;
        const char* mantissa;
        int32_t exponent;
        int32_t sigAfter;
    };
    const std::vector<Case> cases = {
        {"41", 30, 30, "1681", 4, 30},
        {"-1.5", 30, 30, "225", 1, 30},
        {"0.001", 30, 30, "1", -5, 30},
        // cut with 5, not 16: 33 digits, SigDigits stays 16
        {"12345678901234567890", 16, 5, "152415787532388367501905199875019", 39, 16},
        {"3", 5, 40, "9", 1, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        TZorvan x = Make(c.x, c.sig);
        x.Square(c.p);
        EXPECT_EQ(Digits(x), c.mantissa);
        EXPECT_EQ(x.Exponent, c.exponent);
        EXPECT_EQ(x.SigDigits, c.sigAfter);
    }
}

TEST_F(MultiplyTest, ExactVariantsKeepEveryDigitAndAcceptTheReceiverAsArgument) {
    TZorvan x = Make("12345678901234567890", 5);
    // Receiver and argument are the same object here, so the product must not overwrite digits it
    // has yet to read.
    x.MultiplyExact(x);
    EXPECT_EQ(Digits(x), "152415787532388367501905199875019052100");
    EXPECT_EQ(x.SigDigits, 5);
    TZorvan y = Make("12345678901234567890", 5);
    y.SquareExact();
    EXPECT_EQ(Digits(y), Digits(x));
    EXPECT_EQ(y.Exponent, x.Exponent);
    TZorvan z = Make("12345678901234567890", 5);
    // The aliased call must also follow the cutting rule: with SigDigits 5 it keeps 33 of the 39
    // digits, where the exact variants above keep them all.
    z.Multiply(z);
    EXPECT_EQ(Digits(z), "152415787532388367501905199875019");
}

// Here the product is rounded to p digits, not cut by limbs: 0.6666666 becomes 0.667, and the tie
// 0.125 goes to 0.13. SigDigits starts at 16 and rises only in the case where p is larger.
TEST_F(MultiplyTest, MultiplyWithPrecisionRoundsHalfAwayFromZero) {
    struct Case {
        const char* x;
        const char* y;
        int32_t p;
        const char* normal;
        int32_t sig;
    };
    const std::vector<Case> cases = {
        {"2", "0.3333333", 3, "0.667", 16},
        {"-2", "0.3333333", 3, "-0.667", 16},
        {"0.125", "1", 2, "0.13", 16},
        {"9.9996", "1", 4, "10.0", 16},  // carry into a new digit: mantissa 1000, Exponent 2
        {"1.5", "1.5", 40, "2.25", 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.x) + " * " + c.y);
        TZorvan x = Make(c.x);
        x.Multiply(Make(c.y), c.p);
        EXPECT_EQ(Normal(x), c.normal);
        EXPECT_EQ(x.SigDigits, c.sig);
    }
    EXPECT_TRUE(Messages().empty());
}

// A zero factor gives zero with Exponent 1, so that it prints as 0 whatever the other factor.
TEST_F(MultiplyTest, ZeroFactorGivesZeroWithExponentOne) {
    const std::string longNumber = "1234567890123456789012345678901234567890e-7";
    const std::vector<std::function<void(TZorvan&, const TZorvan&)>> products = {
        [](TZorvan& a, const TZorvan& b) { a.Multiply(b); },
        [](TZorvan& a, const TZorvan& b) { a.Multiply(b, 16); },
        [](TZorvan& a, const TZorvan& b) { a.MultiplyExact(b); },
    };
    for (size_t i = 0; i < products.size(); ++i) {
        SCOPED_TRACE(i);
        for (const bool zeroReceiver : {true, false}) {
            // Zero is tried on either side, since its own Exponent must not leak into the result:
            // 0.000 starts with Exponent -3, yet the product has to end at 1.
            TZorvan a = Make(zeroReceiver ? "0.000" : longNumber);
            const TZorvan b = Make(zeroReceiver ? longNumber : "0e-9");
            products[i](a, b);
            EXPECT_TRUE(a.IsZero());
            EXPECT_EQ(a.Exponent, 1);
            EXPECT_EQ(Normal(a), "0");
        }
    }
    for (const bool exact : {true, false}) {
        TZorvan z = Make("0.000000");
        exact ? z.SquareExact() : z.Square(16);
        EXPECT_EQ(z.Exponent, 1);
        EXPECT_EQ(Normal(z), "0");
    }
    EXPECT_TRUE(Messages().empty());
}

// Exponents add in 64 bits; a product beyond the 32-bit range shows the message and leaves the
// receiver (digits, Exponent, SigDigits) as it was. At the very edge the product's length decides.
TEST_F(MultiplyTest, ExponentRangeIsCheckedBeforeTheReceiverChanges) {
    struct Case {
        const char* x;
        const char* y;
        bool fits;
        const char* scientific;  // of the product when it fits
    };
    // The Exponent must lie in -2147483648..2147483647. 1e2147483646 already has the largest one;
    // times 1 (0.1 * 10^1) the sum is 2^31, but 0.1 * 0.1 = 0.01 takes one off, so it fits. 5 * 2
    // gives no such shift and fails. At the bottom the same shift is what pushes 0.2 * 0.4 out of
    // range.
    const std::vector<Case> cases = {
        {"1e2147483000", "1e1000", false, ""},
        {"1e-2147483000", "1e-1000", false, ""},
        {"1e2147483646", "1", true, "1.0 E 2147483646"},          // 0.1 * 0.1: one digit shorter
        {"5e2147483646", "2", false, ""},                         // 0.5 * 0.2 = 0.1: Exponent 2^31
        {"0.02e-2147483647", "5e-1", true, "1.0 E -2147483649"},  // 0.2 * 0.5 = 0.1 keeps the sum
        {"0.02e-2147483647", "4e-1", false, ""},                  // 0.2 * 0.4 = 0.08: one below
    };
    using Product = std::function<void(TZorvan&, const TZorvan&)>;
    const std::vector<Product> products = {
        [](TZorvan& a, const TZorvan& b) { a.Multiply(b); },
        [](TZorvan& a, const TZorvan& b) { a.Multiply(b, 20); },
        [](TZorvan& a, const TZorvan& b) { a.MultiplyExact(b); },
    };
    for (const Case& c : cases) {
        for (size_t i = 0; i < products.size(); ++i) {
            SCOPED_TRACE(std::string(c.x) + " * " + c.y + " variant " + std::to_string(i));
            // Without this, the message of an earlier refused product would fail the next case,
            // which expects either none or exactly one.
            recorder_->Clear();
            // The 12 differs from the 20 given to the second variant, so a refused call that had
            // already raised SigDigits would be noticed.
            TZorvan x = Make(c.x, 12);
            const TZorvan before = x;
            products[i](x, Make(c.y));
            if (c.fits) {
                EXPECT_TRUE(Messages().empty());
                EXPECT_EQ(Scientific(x), c.scientific);
            } else {
                EXPECT_EQ(Messages(), std::vector<std::string>{kRange});
                EXPECT_EQ(Digits(x), Digits(before));
                EXPECT_EQ(x.Exponent, before.Exponent);
                EXPECT_EQ(x.SigDigits, 12);
            }
        }
    }
    // A square doubles the exponent; rounding in Multiply(x, p) may carry past the top.
    recorder_->Clear();
    // The Exponent is 1100000001; doubled and less one for 0.1 * 0.1 it is 2200000001, above the
    // limit.
    TZorvan big = Make("1e1100000000");
    big.Square(30);
    EXPECT_EQ(Messages(), std::vector<std::string>{kRange});
    EXPECT_EQ(Scientific(big), "1.0 E 1100000000");
    recorder_->Clear();
    TZorvan top = Make("9999e2147483643");  // 0.9999 * 10^2147483647
    // The unrounded product still fits. Rounding 0.9999 to two digits carries to 1.0, which needs
    // Exponent 2^31, so the refusal can come only after rounding and must still leave all four
    // digits in place.
    top.Multiply(Make("1"), 2);
    EXPECT_EQ(Messages(), std::vector<std::string>{kRange});
    EXPECT_EQ(Scientific(top), "9.999 E 2147483646");
    EXPECT_EQ(top.SigDigits, 16);
}

// The refusal gives exactly one message and leaves the receiver's value as it was.
TEST_F(MultiplyTest, PrecisionBelowOneIsRefused) {
    TZorvan x = Make("1.5");
    x.Multiply(Make("3"), 0);
    EXPECT_EQ(Messages(), std::vector<std::string>{std::string(kMsgPrecision)});
    EXPECT_EQ(Normal(x), "1.5");
}

TEST_F(MultiplyTest, MatchesExactReference) {
    CheckMulDivRows({"mul", "mulp", "mulx", "sq", "sqx"}, Messages(), [](const TMulDivRow& row, TZorvan& x) {
        const int32_t p = static_cast<int32_t>(row.p);
        if (row.op == "sq") {
            x.Square(row.p);
        } else if (row.op == "sqx") {
            x.SquareExact();
        } else {
            // Only products have a second operand, so the squares never read row.arg. The operand
            // is built with the row's precision because Multiply(y) takes no p of its own; mulp
            // passes p explicitly.
            TZorvan y(p);
            y.Assign(row.arg);
            if (row.op == "mul") x.Multiply(y);
            if (row.op == "mulp") x.Multiply(y, row.p);
            if (row.op == "mulx") x.MultiplyExact(y);
        }
    });
}

}  // namespace
}  // namespace zorvan::testing
