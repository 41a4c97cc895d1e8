// Tests of TZorvan Add, Subtract, ChangeSign and Compare: edge cases, zero operands, the exponent
// range, and reference sums and orderings computed with mpmath (tests/data/gen_add_round.py).
#include <cstdint>
#include <string>
#include <vector>

#include "float/messages.h"
#include "float_helpers.h"
#include "support/test_support.h"

namespace zorvan::testing {
namespace {

// Held as a std::string so it can stand in the vector of strings that Messages() is compared with.
const std::string kRange(kMsgExponentRange);

// Adds nothing to the shared fixture. The tests below use its recorder_ and Messages() to see what
// an operation reported.
class AddTest : public EngineTest {};

// One sum or, with subtract set, one difference. Both operands are built with sig, and normal and
// scientific are the two texts expected of the receiver afterwards.
struct SumCase {
    const char* s;
    const char* x;
    int32_t sig;
    bool subtract;
    const char* normal;
    const char* scientific;
};

// The early exits compare Exponents, where 1 has Exponent 1 and 1e-20 has Exponent -19. At 16
// digits 1 - 16 = -15 lies above -19, so the small addend is dropped; at 30 digits 1 - 30 = -29
// lies below it, so it is added. For 1e-16 the Exponent is -15, equal to the limit, and it still
// counts. The normal text tells the two outcomes apart: "1" when the receiver was left as it was,
// "1.0" when a sum was formed and its fraction cut in display.
TEST_F(AddTest, SumsAndDifferences) {
    const std::vector<SumCase> cases = {
        {"41", "4.91234567891e-5", 30, false, "41.0000491234567891", "4.10000491234567891 E 1"},
        // exact sum, cut only in display
        {"41", "4.91234567891e-5", 16, false, "41.00004912345678", "4.1000049123456789 E 1"},
        // first early exit: 1 - 16 > -19
        {"1", "1e-20", 16, false, "1", "1.0 E 0"},
        {"1", "1e-20", 30, false, "1.00000000000000000001", "1.00000000000000000001 E 0"},
        // second early exit: -19 < 1 - 16
        {"1e-20", "1", 16, false, "1", "1.0 E 0"},
        // the exits are strict: a leading digit exactly SigDigits places lower still counts
        {"1", "1e-16", 16, false, "1.0", "1.0000000000000001 E 0"},
        {"0.5", "-0.5", 16, false, "0.0", "0.0 E 0"},
        {"2.5", "2.5", 16, false, "5.0", "5.0 E 0"},
        {"999.999", "0.001", 16, false, "1000.0", "1.0 E 3"},
        {"123.456", "-123.4", 16, false, "0.056", "5.6 E -2"},
        {"1", "0.001", 16, true, "0.999", "9.99 E -1"},
        {"-3", "-5", 16, true, "2", "2.0 E 0"},
        {"1000000", "0.000001", 16, true, "999999.999999", "9.99999999999 E 5"},
        {"999999.999999", "0.000001", 16, false, "1000000.0", "1.0 E 6"},
        {"1e12", "1", 16, true, "999999999999", "9.99999999999 E 11"},
    };
    for (const SumCase& c : cases) {
        SCOPED_TRACE(std::string(c.s) + (c.subtract ? " - " : " + ") + c.x);
        TZorvan s = Make(c.s, c.sig);
        const TZorvan x = Make(c.x, c.sig);
        // Taken before the operation, so that the last check of the loop shows the argument came
        // through with the same digits.
        const std::string xBefore = Full(x);
        if (c.subtract) {
            s.Subtract(x);
        } else {
            s.Add(x);
        }
        EXPECT_EQ(Normal(s), c.normal);
        EXPECT_EQ(Scientific(s), c.scientific);
        // The precision stays the receiver's even where the exact sum holds more digits, as in 1 +
        // 1e-16, which keeps 17 at SigDigits 16.
        EXPECT_EQ(s.SigDigits, c.sig);
        EXPECT_TRUE(s.CheckInvariants());
        EXPECT_EQ(Full(x), xBefore);
    }
    EXPECT_TRUE(Messages().empty());
}

// A zero from cancellation remembers how many fraction digits the operands had, as a negative
// Exponent: 0.5 - 0.5 has one, giving -1, while 5 - 5 has none, giving 0.
TEST_F(AddTest, CancellationLeavesMinusTheFractionDigits) {
    TZorvan s = Make("0.5");
    s.Add(Make("-0.5"));
    EXPECT_TRUE(s.IsZero());
    EXPECT_EQ(s.Exponent, -1);
    TZorvan t = Make("5");
    t.Add(Make("-5"));
    EXPECT_EQ(t.Exponent, 0);
    EXPECT_EQ(t.Mantissa.Sign, 0);
}

// The argument keeps its digits: alignment works on a copy, not on x's mantissa.
TEST_F(AddTest, ArgumentMantissaIsNotAligned) {
    TZorvan s = Make("123.456");
    const TZorvan x = Make("-123.4");
    s.Add(x);
    // Scaled to the three decimals of 123.456, the argument would read 123400, so the limb 1234
    // shows it was not touched.
    EXPECT_EQ(x.Mantissa.fDigits, std::vector<int64_t>{1234});
    EXPECT_EQ(x.Mantissa.Sign, -1);
    EXPECT_EQ(x.Exponent, 3);
}

// Here the argument is the receiver, so its limbs change while they are being read; the sum with a
// separate copy is the reference. The last text has Exponent 2147483646, and doubling 9 to 18
// carries it to 2147483647, the largest that fits.
TEST_F(AddTest, NumberAddedToItselfDoubles) {
    for (const char* text : {"2.5", "999999.999999", "-0.000123456789012345", "9e2147483645"}) {
        SCOPED_TRACE(text);
        TZorvan x = Make(text, 40);
        TZorvan twice = Make(text, 40);
        twice.Add(Make(text, 40));
        x.Add(x);
        EXPECT_EQ(Full(x), Full(twice));
        EXPECT_EQ(x.Compare(twice), 0);
    }
}

// The last text sits at the smallest Exponent, yet cancelling it must report nothing, because a
// zero is representable there.
TEST_F(AddTest, SubtractingItselfGivesZero) {
    for (const char* text : {"2.5", "-123.456", "1e-30", "0.5e-2147483648"}) {
        SCOPED_TRACE(text);
        TZorvan x = Make(text);
        TZorvan y = Make(text);
        x.Subtract(x);
        y.Subtract(Make(text));  // the same difference from a distinct operand
        EXPECT_TRUE(x.IsZero());
        EXPECT_EQ(x.Exponent, y.Exponent);
        EXPECT_EQ(Normal(x), Normal(y));
    }
    EXPECT_TRUE(Messages().empty());
}

// A zero addend leaves the receiver; a zero receiver takes the addend, keeping its SigDigits,
// whatever the exponents, and nothing is aligned.
TEST_F(AddTest, ZeroOperandsSkipTheEarlyExits) {
    struct Case {
        const char* s;
        const char* x;
        bool subtract;
        const char* scientific;
    };
    const std::vector<Case> cases = {
        {"0", "1e-20", false, "1.0 E -20"},
        {"1e-20", "0", false, "1.0 E -20"},
        {"0", "1e100000000", false, "1.0 E 100000000"},
        {"1e100000000", "0", false, "1.0 E 100000000"},
        {"0", "5", true, "-5.0 E 0"},
        {"0.000", "-2.5e-40", true, "2.5 E -40"},
        {"-7e-3000", "0.0", true, "-7.0 E -3000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.s) + (c.subtract ? " - " : " + ") + c.x);
        // The two precisions differ on purpose: a receiver that took over the argument's SigDigits
        // would show 16 below instead of 20.
        TZorvan s = Make(c.s, 20);
        const TZorvan x = Make(c.x, 16);
        if (c.subtract) {
            s.Subtract(x);
        } else {
            s.Add(x);
        }
        EXPECT_EQ(Scientific(s), c.scientific);
        EXPECT_EQ(s.SigDigits, 20);
        // Aligning 1e100000000 with a zero at the units place would take about 10^8 digits, hence
        // many limbs; a single limb proves that this was skipped.
        EXPECT_EQ(s.Mantissa.fDigits.size(), 1u) << "an operand was aligned against a zero";
    }
    // The same rule for a zero set by AssignZero instead of read from text.
    TZorvan zero;
    zero.AssignZero();
    zero.Add(Make("1e-20"));
    EXPECT_EQ(Scientific(zero), "1.0 E -20");
}

// The first case gives 1.98, which needs Exponent 2147483648, one too many. The third leaves 0.01,
// which needs -2147483649, one too few. Such a sum must report the range message once and keep the
// receiver's limbs, Sign and Exponent.
TEST_F(AddTest, SumOutsideTheExponentRangeLeavesTheReceiver) {
    struct Case {
        const char* s;
        const char* x;
        bool subtract;
    };
    const std::vector<Case> cases = {
        {"0.99e2147483647", "0.99e2147483647", false},  // carry past the largest Exponent
        {"0.5e2147483647", "-0.6e2147483647", true},
        {"0.11e-2147483648", "-0.1e-2147483648", false},  // cancellation below the smallest
        {"0.1000001e-2147483648", "0.1e-2147483648", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.s) + (c.subtract ? " - " : " + ") + c.x);
        // Drops the message of the previous case, so that exactly one is expected here.
        recorder_->Clear();
        TZorvan s = Make(c.s);
        const TZorvan before = s;
        if (c.subtract) {
            s.Subtract(Make(c.x));
        } else {
            s.Add(Make(c.x));
        }
        EXPECT_EQ(Messages(), std::vector<std::string>{kRange});
        EXPECT_EQ(s.Mantissa.fDigits, before.Mantissa.fDigits);
        EXPECT_EQ(s.Mantissa.Sign, before.Mantissa.Sign);
        EXPECT_EQ(s.Exponent, before.Exponent);
    }
    // At the very edges a representable sum is given.
    recorder_->Clear();
    // 0.4 + 0.5 = 0.9 has no carry, so Exponent stays at its maximum. The scientific text shows
    // one less because it puts a digit before the point.
    TZorvan top = Make("0.4e2147483647");
    top.Add(Make("0.5e2147483647"));
    EXPECT_EQ(Scientific(top), "9.0 E 2147483646");
    TZorvan bottom = Make("0.12e-2147483648");
    bottom.Subtract(Make("0.120e-2147483648"));
    EXPECT_TRUE(bottom.IsZero());
    // 0.12e-2147483648 has 2147483650 fraction digits, and the negative of that is below the
    // int32_t range.
    EXPECT_EQ(bottom.Exponent, 1) << "a cancelled zero whose -f does not fit gets Exponent 1";
    EXPECT_TRUE(Messages().empty());
}

// Zero has Sign 0 and must keep it, so there is no negative zero.
TEST_F(AddTest, ChangeSign) {
    TZorvan z = Make("0");
    z.ChangeSign();
    EXPECT_EQ(z.Mantissa.Sign, 0);
    TZorvan x = Make("-2.5");
    x.ChangeSign();
    EXPECT_EQ(Normal(x), "2.5");
    x.ChangeSign();
    EXPECT_EQ(Normal(x), "-2.5");
}

TEST_F(AddTest, CompareOrdersBySignExponentAndDigits) {
    // expected is the exact return value -1, 0 or 1. In the last case the Exponents are
    // -2147483647 and 2147483647, so a comparison that subtracted them in 32 bits would overflow.
    struct Case {
        const char* x;
        const char* y;
        int32_t expected;
    };
    const std::vector<Case> cases = {
        {"5", "3", 1},
        {"3", "5", -1},
        {"-5", "-3", -1},
        {"-3", "-5", 1},
        {"0", "-1", 1},
        {"-1", "0", -1},
        {"0.1", "0.09", 1},
        {"12", "1.2", 1},
        {"-0.001", "-0.01", 1},
        {"1.0000001", "1", 1},
        {"0", "0.000", 0},
        {"2.5", "2.50", 0},
        // top limbs of different digit counts, equal or differing far below
        {"1234567", "1234567.000000000000", 0},
        {"0.1234567", "0.12345670000001", -1},
        {"123456.7", "123456.699999999999999", 1},
        {"999999999999", "999999999999.0000001", -1},
        {"1e-2147483648", "1e2147483646", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.x) + " <=> " + c.y);
        const TZorvan x = Make(c.x, 30);
        const TZorvan y = Make(c.y, 30);
        EXPECT_EQ(x.Compare(y), c.expected);
        // Swapping the operands must negate the result, which also runs each case with the roles
        // reversed.
        EXPECT_EQ(y.Compare(x), -c.expected);
        EXPECT_EQ(x.Compare(x), 0);
    }
}

// Reference vectors: each result in both text forms and with every digit, and orderings.
TEST_F(AddTest, ReferenceValues) {
    const auto rows = ReadDataFile("add_ref.txt");
    // Without rows the loop would check nothing and the test would pass.
    ASSERT_FALSE(rows.empty());
    for (const auto& row : rows) {
        const std::string& op = row[0];
        const int32_t sig = static_cast<int32_t>(std::stoi(row[1]));
        if (op == "cmp") {
            // Columns of an ordering: operation, shared precision, x, y, expected result.
            ASSERT_EQ(row.size(), 5u);
            SCOPED_TRACE("cmp " + row[2].substr(0, 60) + " " + row[3].substr(0, 60));
            const TZorvan x = Make(row[2], sig);
            const TZorvan y = Make(row[3], sig);
            EXPECT_EQ(x.Compare(y), std::stoi(row[4]));
            EXPECT_EQ(y.Compare(x), -std::stoi(row[4]));
            continue;
        }
        // Columns of a sum: operation, receiver's precision, receiver, argument's precision,
        // argument, normal text, scientific mantissa and exponent, full mantissa and exponent, and
        // a last one that reads "range" when a message is due.
        ASSERT_EQ(row.size(), 11u);
        SCOPED_TRACE(op + " " + row[1] + " " + row[2].substr(0, 60) + " " + row[3] + " " +
                     row[4].substr(0, 60));
        TZorvan s = Make(row[2], sig);
        const TZorvan x = Make(row[4], static_cast<int32_t>(std::stoi(row[3])));
        // Placed after both operands are built, so the count below covers the operation alone.
        recorder_->Clear();
        if (op == "add") {
            s.Add(x);
        } else {
            ASSERT_EQ(op, "sub");
            s.Subtract(x);
        }
        EXPECT_EQ(Normal(s), row[5]);
        EXPECT_EQ(Scientific(s), row[6] + " E " + row[7]);
        // The full text also catches a wrong digit that the two display forms cut off.
        EXPECT_EQ(Full(s), row[8] + " E " + row[9]);
        EXPECT_EQ(Messages().size(), row[10] == "range" ? 1u : 0u);
        EXPECT_EQ(s.SigDigits, sig);
        EXPECT_TRUE(s.CheckInvariants());
    }
}

}  // namespace
}  // namespace zorvan::testing
