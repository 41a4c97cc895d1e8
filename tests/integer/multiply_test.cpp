// Tests of TInteger Multiply, Square and Power, with Python-computed products, squares and powers.
#include <bit>
#include <string>
#include <vector>

#include "integer_helpers.h"
#include "platform/message_pump.h"
#include "support/test_support.h"

namespace zorvan::testing {
namespace {

using IntegerMultiplyTest = BaseRestoringTest;

// Factors and products pass through decimal text, so each case also runs the conversions in both
// directions. The zero rows expect a plain "0" even when the other factor is negative.
TEST_F(IntegerMultiplyTest, MultiplyGivesTheSignedProduct) {
    struct Case {
        const char *a, *b, *product;
    };
    const Case cases[] = {
        {"999999", "999999", "999998000001"},
        {"123456789", "0", "0"},
        {"0", "-5", "0"},
        {"-2", "3", "-6"},
        {"-2", "-3", "6"},
        {"1000000", "1000000", "1000000000000"},
        {"-999999999999", "999999999999", "-999999999998000000000001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " * " + c.b);
        TInteger x = FromText(c.a);
        const TInteger y = FromText(c.b);
        x.Multiply(y);
        EXPECT_EQ(TextOf(x), c.product);
        EXPECT_TRUE(x.CheckInvariants());
        // The right operand is read again after the product, because Multiply writes its result
        // into x and must leave y as it was.
        EXPECT_EQ(TextOf(y), c.b);
    }
    TInteger limbs(int64_t{999999});
    limbs.Multiply(TInteger(int64_t{999999}));
    // Limbs are stored lowest first: 999999 * 999999 = 999998000001 = 999998 * 1000000 + 1, hence
    // {1, 999998}. This holds only at base 1000000.
    EXPECT_EQ(limbs.fDigits, (TDigits{1, 999998}));
    TInteger self = FromText("-123456789123");
    // Here the factor is also the destination, so the product must not depend on limbs it has
    // already overwritten.
    self.Multiply(self);
    EXPECT_EQ(TextOf(self), "15241578780560891109129");
}

TEST_F(IntegerMultiplyTest, MultiplyBySigned64BitValueCoversTheWholeRange) {
    struct Case {
        const char* a;
        int64_t v;
        const char* product;
    };
    // INT64_MIN has no positive counterpart in int64_t, so its magnitude 2^63 cannot be had by
    // plain negation. The row -1 * INT64_MIN expects 9223372036854775808, one more than INT64_MAX.
    // For the wide factors, 999999 * 17592186044416 is about 1.76e19, already past 2^63 for a
    // single limb.
    const Case cases[] = {
        {"1000001", 2147483647, "2147485794483647"},
        {"1000001", 2147483648, "2147485795483648"},
        {"1000001", int64_t{1} << 62, "4611690630113406331387904"},
        // Factors from just below 2^63 / 10^6 up, where a limb times the factor leaves 64 bits.
        {"999999", 9223372036855, "9223362813482963145"},
        {"999999999999999999", 17592186044416, "17592186044415999982407813955584"},
        {"999999999999999999", 1000000000000000, "999999999999999999000000000000000"},
        {"-123456789012345678901234567890", -9007199254740991,
         "1111999897984715765336370576532525057755378990"},
        {"-5", -1, "5"},
        {"123456789012", 0, "0"},
        {"0", -77, "0"},
        {"999999", 999999, "999998000001"},
        {"1", INT64_MIN, "-9223372036854775808"},
        {"-1", INT64_MIN, "9223372036854775808"},
        {"3", INT64_MIN, "-27670116110564327424"},
        {"-1000001", INT64_MIN, "9223381260226812662775808"},
        {"123456789", INT64_MIN, "-1138687895422480280570560512"},
        {"9223372036854775807", INT64_MAX, "85070591730234615847396907784232501249"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " * " + std::to_string(c.v));
        TInteger x = FromText(c.a);
        x.Multiply(c.v);
        EXPECT_EQ(TextOf(x), c.product);
        EXPECT_TRUE(x.CheckInvariants());
    }
}

TEST_F(IntegerMultiplyTest, SquareIsPositiveOrZero) {
    struct Case {
        const char *a, *square;
    };
    const Case cases[] = {{"-7", "49"},
                          {"0", "0"},
                          {"1000000", "1000000000000"},
                          {"-999999", "999998000001"},
                          {"999999999999999999", "999999999999999998000000000000000001"}};
    for (const Case& c : cases) {
        TInteger x = FromText(c.a);
        x.Square();
        EXPECT_EQ(TextOf(x), c.square) << c.a;
        EXPECT_TRUE(x.CheckInvariants());
    }
    TInteger million(int64_t{1000000});
    million.Square();
    // 1000000 squared is 10^12 = 1 * 1000000^2, so two zero limbs must stay below the top limb 1.
    EXPECT_EQ(million.fDigits, (TDigits{0, 0, 1}));
}

// The table fixes the edge rules of Power: exponent 0 gives 1 even for 0, and the negative
// exponents give 0, also for 0 itself. With INT64_MAX as exponent only 1 and -1 are practical,
// since their magnitude never grows; the odd exponent keeps the minus sign and the even one below
// it drops it.
TEST_F(IntegerMultiplyTest, PowerTable) {
    struct Case {
        const char* a;
        int64_t n;
        const char* power;
    };
    const Case cases[] = {
        {"2", 10, "1024"},
        {"-2", 3, "-8"},
        {"-2", 4, "16"},
        {"0", 0, "1"},
        {"-9", 0, "1"},
        {"0", 5, "0"},
        {"7", 1, "7"},
        {"-5", 1, "-5"},
        {"5", -1, "0"},
        {"0", -3, "0"},
        {"1", INT64_MAX, "1"},
        {"-1", INT64_MAX, "-1"},
        {"-1", INT64_MAX - 1, "1"},
    };
    for (const Case& c : cases) {
        TInteger x = FromText(c.a);
        x.Power(c.n);
        EXPECT_EQ(TextOf(x), c.power) << c.a << " ^ " << c.n;
        EXPECT_TRUE(x.CheckInvariants());
    }
    TInteger ten(int64_t{10});
    ten.Power(20);
    // 10^20 = 100 * 1000000^3, so three zero limbs lie below the limb 100.
    EXPECT_EQ(ten.fDigits, (TDigits{0, 0, 0, 100}));
}

// One squaring per bit of n below its top bit, each after one turn of the message pump.
TEST_F(IntegerMultiplyTest, PowerPumpsMessagesOncePerSquaring) {
    int pumped = 0;
    // The pump holds a reference to the local counter, so the previous one is kept here and put
    // back before the test returns.
    MessagePump previous = SetMessagePump([&] { ++pumped; });
    for (int64_t n : {1, 2, 3, 10, 255, 256, 1000}) {
        pumped = 0;
        TInteger x(int64_t{3});
        x.Power(n);
        // For n = 10, binary 1010, the bit width is 4 and 3 turns are expected; for n = 1 there is
        // no squaring and no turn. EXPECT rather than ASSERT matters in this loop: a failed ASSERT
        // would return at once and leave the pump pointing at a dead counter.
        EXPECT_EQ(pumped, std::bit_width(static_cast<uint64_t>(n)) - 1) << "n " << n;
        // Scratch pads taken during the power must all be given back by the time it returns.
        EXPECT_EQ(ScratchPadsInUse(), 0);
    }
    SetMessagePump(previous);
}

// Each row holds an operation, two operand fields and the expected result; the squares do not read
// the third field. An ASSERT stops at the first wrong row, so one fault does not flood the output.
TEST_F(IntegerMultiplyTest, ProductsSquaresAndPowersMatchPythonIntegers) {
    int checked = 0;
    for (const auto& row : ReadDataFile("integer_arith.txt")) {
        ASSERT_EQ(row.size(), 4u);
        const std::string& op = row[0];
        if (op == "mul") {
            TInteger x = FromText(row[1]);
            const TInteger y = FromText(row[2]);
            x.Multiply(y);
            ASSERT_EQ(TextOf(x), row[3]) << row[1] << " * " << row[2];
            ASSERT_TRUE(x.CheckInvariants());
            // The same factors in the other order, so that operands of unequal length are met with
            // the longer one on either side.
            TInteger swapped = y;
            swapped.Multiply(FromText(row[1]));
            ASSERT_EQ(TextOf(swapped), row[3]);
            // At most 18 characters, sign included, means a magnitude below 10^18, which fits
            // int64_t, so stoll cannot throw for range. Longer factors are tested only as
            // integers.
            if (row[2].size() <= 18) {
                TInteger byValue = FromText(row[1]);
                byValue.Multiply(static_cast<int64_t>(std::stoll(row[2])));
                ASSERT_EQ(TextOf(byValue), row[3]) << row[1] << " * value " << row[2];
            }
        } else if (op == "sqr") {
            TInteger x = FromText(row[1]);
            x.Square();
            ASSERT_EQ(TextOf(x), row[3]) << "square of " << row[1];
            ASSERT_TRUE(x.CheckInvariants());
            TInteger self = FromText(row[1]);
            // Multiplying an integer by itself must agree with Square, whichever way the product
            // is computed.
            self.Multiply(self);
            ASSERT_EQ(TextOf(self), row[3]);
        } else if (op == "pow") {
            TInteger x = FromText(row[1]);
            x.Power(std::stoll(row[2]));
            ASSERT_EQ(TextOf(x), row[3]) << row[1] << " ^ " << row[2];
            ASSERT_TRUE(x.CheckInvariants());
        } else {
            // Rows of other operations are passed over and not counted.
            continue;
        }
        ++checked;
    }
    // Without this, a data file with no matching rows would let the test pass having compared
    // nothing.
    EXPECT_GT(checked, 0);
    EXPECT_TRUE(Messages().empty());
}

// Every base carries its own products: the same values in base 10 and base 1000000.
TEST_F(IntegerMultiplyTest, ProductsAreTheSameInEveryBase) {
    const std::string a = "98765432109876543210987654321", b = "-12345678901234567890123";
    // Both references are computed before the loop changes the base. Their limbs therefore differ
    // from those of the loop's integers, and only the decimal texts can be compared.
    TInteger reference = FromText(a);
    reference.Multiply(FromText(b));
    TInteger squareReference = FromText(a);
    squareReference.Square();
    for (int32_t base : {10, 100, 1000, 10000, 100000}) {
        // The base is set before FromText builds the operands, so that their limbs are in the base
        // under test.
        SetBaseVal(base);
        TInteger x = FromText(a);
        x.Multiply(FromText(b));
        EXPECT_EQ(TextOf(x), TextOf(reference)) << "base " << base;
        TInteger s = FromText(a);
        s.Square();
        EXPECT_EQ(TextOf(s), TextOf(squareReference)) << "base " << base;
        TInteger m = FromText(a);
        m.Multiply(int64_t{-2147483647});
        m.Multiply(int64_t{-2147483647});
        TInteger m2 = FromText(a);
        // 4611686014132420609 is 2147483647 squared, so two products by the negative value must
        // equal one product by this integer, with the signs cancelling.
        m2.Multiply(FromText("4611686014132420609"));
        EXPECT_EQ(TextOf(m), TextOf(m2)) << "base " << base;
    }
}

}  // namespace
}  // namespace zorvan::testing
