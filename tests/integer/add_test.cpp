// Tests of TInteger Add, AbsAdd, AbsSubtract and AbsCompare, with Python-computed sums.
#include <string>
#include <vector>

#include "integer_helpers.h"
#include "support/test_support.h"

namespace zorvan::testing {
namespace {

using IntegerAddTest = EngineTest;

TEST_F(IntegerAddTest, AddGivesTheSignedSumInNormalForm) {
    struct Case {
        const char *a, *b, *sum;
    };
    // The rows cover zero on either side, cancelling to zero, both mixed-sign orders, and carries
    // or borrows across limbs of six decimal digits: 999999 + 1 overflows a single limb into a
    // second one.
    const Case cases[] = {
        {"5", "-5", "0"},
        {"0", "0", "0"},
        {"0", "7", "7"},
        {"7", "0", "7"},
        {"0", "-7", "-7"},
        {"999999", "1", "1000000"},
        {"1000000000000", "-1", "999999999999"},
        {"-3", "5", "2"},
        {"3", "-5", "-2"},
        {"-3", "-5", "-8"},
        {"-999999999999", "-1", "-1000000000000"},
        {"1000000000000000000", "-999999999999999999", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " + " + c.b);
        TInteger x = FromText(c.a);
        const TInteger y = FromText(c.b);
        x.Add(y);
        EXPECT_EQ(TextOf(x), c.sum);
        EXPECT_TRUE(x.CheckInvariants());
        EXPECT_EQ(TextOf(y), c.b);
    }
    // Limbs are stored lowest first, so 1000000000000 is {0, 0, 1}. Taking 1 away must borrow
    // through the zero middle limb, and the emptied top limb must then be dropped. Checking
    // fDigits directly shows this, where text alone could hide a leftover zero limb.
    TInteger borrowAcross = FromText("1000000000000");
    borrowAcross.Add(TInteger(int64_t{-1}));
    EXPECT_EQ(borrowAcross.fDigits, (TDigits{999999, 999999}));
    EXPECT_TRUE(Messages().empty());
}

// The receiver is also the argument here, so Add must not depend on argument limbs it has already
// overwritten.
TEST_F(IntegerAddTest, AddWithItselfDoubles) {
    for (const char* text : {"500000", "-999999999999", "0", "123456789012345678901234567890"}) {
        TInteger x = FromText(text);
        TInteger expected = FromText(text);
        // The expected value comes from Multiply, so the check does not rest on Add itself.
        expected.Multiply(int64_t{2});
        x.Add(x);
        EXPECT_EQ(TextOf(x), TextOf(expected)) << text;
        EXPECT_TRUE(x.CheckInvariants());
    }
    // 500000 + 500000 is exactly one full limb: the low limb becomes 0 and the carry creates a new
    // top limb of 1.
    TInteger half(int64_t{500000});
    half.Add(half);
    EXPECT_EQ(half.fDigits, (TDigits{0, 1}));
}

TEST_F(IntegerAddTest, SumsMatchPythonIntegers) {
    int checked = 0;
    for (const auto& row : ReadDataFile("integer_arith.txt")) {
        // The first column names the operation; an "add" row then holds both operands and their
        // sum.
        if (row[0] != "add") continue;
        ASSERT_EQ(row.size(), 4u);
        TInteger x = FromText(row[1]);
        const TInteger y = FromText(row[2]);
        x.Add(y);
        ASSERT_EQ(TextOf(x), row[3]) << row[1] << " + " << row[2];
        ASSERT_TRUE(x.CheckInvariants());
        // The sum is symmetric, and subtracting back gives the first operand.
        TInteger z = FromText(row[2]);
        z.Add(FromText(row[1]));
        ASSERT_EQ(TextOf(z), row[3]);
        // y is const, so a copy is negated; a zero operand keeps Sign 0.
        TInteger minusY = y;
        minusY.SetSign(-minusY.Sign);
        x.Add(minusY);
        ASSERT_EQ(TextOf(x), TextOf(FromText(row[1])));
        ++checked;
    }
    // Without this, a data file with no "add" rows would pass unnoticed.
    EXPECT_GT(checked, 0);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(IntegerAddTest, AbsAddAddsMagnitudesAndKeepsTheReceiversSign) {
    struct Case {
        const char *a, *b, *result;
    };
    // The argument's sign plays no part: -3 with 5 gives -(3 + 5) = -8, where Add would give 2.
    const Case cases[] = {
        {"-3", "5", "-8"}, {"3", "-5", "8"}, {"-999999", "-1", "-1000000"}, {"0", "0", "0"}};
    for (const Case& c : cases) {
        TInteger x = FromText(c.a);
        x.AbsAdd(FromText(c.b));
        EXPECT_EQ(TextOf(x), c.result) << c.a << " |+| " << c.b;
    }
    TInteger self = FromText("-999999999999");
    self.AbsAdd(self);
    EXPECT_EQ(TextOf(self), "-1999999999998");
}

TEST_F(IntegerAddTest, AbsSubtractTakesTheSmallerMagnitudeFromTheLarger) {
    struct Case {
        const char *a, *b, *result;
    };
    // The result takes the sign of whichever operand has the larger magnitude, and equal
    // magnitudes give plain zero whatever the signs. With opposite signs this matches the signed
    // sum, but 5 with 5 gives 0, not 10.
    const Case cases[] = {
        {"3", "-5", "-2"},  // x's sign, as x has the larger magnitude
        {"-5", "3", "-2"},  // the receiver's sign
        {"5", "5", "0"},
        {"-5", "5", "0"},
        {"0", "-7", "-7"},
        {"7", "0", "7"},
        {"1000000", "999999", "1"},
        {"999999", "-1000000", "-1"},
        {"1000000000000000000", "1", "999999999999999999"},
    };
    for (const Case& c : cases) {
        TInteger x = FromText(c.a);
        x.AbsSubtract(FromText(c.b));
        EXPECT_EQ(TextOf(x), c.result) << c.a << " |-| " << c.b;
        EXPECT_TRUE(x.CheckInvariants());
    }
    // Subtracting a number from itself must clear Sign too, since a negative zero would break
    // normal form.
    TInteger self = FromText("-4000000000");
    self.AbsSubtract(self);
    EXPECT_EQ(self.Sign, 0);
    EXPECT_TRUE(self.CheckInvariants());
    EXPECT_TRUE(Messages().empty());
}

TEST_F(IntegerAddTest, AbsCompareComparesMagnitudesOnly) {
    struct Case {
        const char *a, *b;
        int32_t result;
    };
    // The last row needs the top limb to decide: 2000001 is {1, 2} and 1000002 is {2, 1}, so
    // comparing low limbs first would give -1.
    const Case cases[] = {
        {"-7", "5", 1}, {"5", "-7", -1}, {"1000000", "999999", 1},  {"999999", "1000000", -1}, {"0", "0", 0},
        {"-4", "4", 0}, {"0", "3", -1},  {"1000005", "1000004", 1}, {"2000001", "1000002", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FromText(c.a).AbsCompare(FromText(c.b)), c.result) << c.a << " vs " << c.b;
    }
}

// Operands out of normal form mislead the comparison; a borrow that finds no limb reports.
TEST_F(IntegerAddTest, AbsSubtractReportsABorrowWithNoLimbAbove) {
    struct Case {
        const char* what;
        TInteger receiver, x;
        size_t messages;
    };
    // Extra zero limbs make the smaller number look larger. In the third row, 1 - 2 borrows the
    // only nonzero limb above, leaving 0 - 2 with nothing to borrow from: one message. In the
    // fourth, both steps fail, giving two.
    const Case cases[] = {
        {"zero top limb on the receiver", FromLimbs({1, 0}, 1), FromLimbs({5}, 1), 1},
        {"zero top limbs on the argument", FromLimbs({5}, 1), FromLimbs({3, 0, 0}, 1), 1},
        {"a borrow, then one that fails", FromLimbs({1, 1, 0}, 1), FromLimbs({2, 2}, 1), 1},
        {"two failing borrows", FromLimbs({1, 0, 0}, 1), FromLimbs({2, 2}, 1), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row counts its own messages, so those of the row before must go first.
        recorder_->Clear();
        TInteger r = c.receiver;
        r.AbsSubtract(c.x);
        EXPECT_EQ(Messages().size(), c.messages);
        for (const std::string& m : Messages()) EXPECT_EQ(m, "Subtract error");
        // Even after a failed borrow the number must keep at least one limb.
        EXPECT_FALSE(r.fDigits.empty());
    }
}

}  // namespace
}  // namespace zorvan::testing
