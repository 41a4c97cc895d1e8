// Tests of TInteger assignment, decimal text in and out, and the small queries and mutators.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "integer/decimal_digits.h"
#include "integer_helpers.h"
#include "support/test_support.h"

namespace zorvan::testing {
namespace {

using IntegerAssignTest = BaseRestoringTest;

// Each value goes through both Assign and the constructor, which must agree. Limbs are stored
// lowest first, six decimal digits to a limb in base 1000000, with the sign held apart: -1000000
// is limbs {0, 1} with Sign -1.
TEST_F(IntegerAssignTest, AssignFromSigned64BitValueSplitsTheMagnitudeIntoLimbs) {
    struct Case {
        int64_t v;
        TDigits limbs;
        int32_t sign;
        const char* text;
    };
    // INT64_MAX splits as 9|223372|036854|775807, so its second limb is 36854 and the text must
    // pad that limb back to six digits. The magnitude of INT64_MIN is one more than INT64_MAX and
    // does not fit an int64_t, so plain negation would overflow there.
    const Case cases[] = {
        {0, {0}, 0, "0"},
        {1, {1}, 1, "1"},
        {-1, {1}, -1, "-1"},
        {999999, {999999}, 1, "999999"},
        {1000000, {0, 1}, 1, "1000000"},
        {-1000000, {0, 1}, -1, "-1000000"},
        {INT64_MAX, {775807, 36854, 223372, 9}, 1, "9223372036854775807"},
        {INT64_MIN, {775808, 36854, 223372, 9}, -1, "-9223372036854775808"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TInteger assigned;
        assigned.Base = 100;  // Assign from a value resets the base
        assigned.Assign(c.v);
        TInteger created(c.v);
        for (const TInteger* x : {&assigned, &created}) {
            EXPECT_EQ(x->GetBase(), 1000000);
            EXPECT_EQ(x->fDigits, c.limbs);
            EXPECT_EQ(x->Sign, c.sign);
            EXPECT_TRUE(x->CheckInvariants());
            EXPECT_EQ(TextOf(*x), c.text);
        }
    }
}

TEST_F(IntegerAssignTest, AssignSmallKeepsTheBaseOnlyForValuesBelowIt) {
    TInteger x;
    x.Base = 100;
    // A full Assign would reset the base to 1000000, so a base still at 100 shows that the short
    // path was taken. The comparison is on the magnitude, 57, not on the signed value.
    x.AssignSmall(-57);
    EXPECT_EQ(x.GetBase(), 100);
    EXPECT_EQ(x.fDigits, TDigits{57});
    EXPECT_EQ(x.Sign, -1);
    x.AssignSmall(0);
    EXPECT_EQ(x.Sign, 0);
    EXPECT_EQ(x.fDigits, TDigits{0});
    x.AssignSmall(1234);  // not below 100: a full Assign in BaseVal
    EXPECT_EQ(x.GetBase(), 1000000);
    EXPECT_EQ(x.fDigits, TDigits{1234});
    // The magnitude cannot be formed by negating the int64_t, so the test against the base has to
    // cope with this value as well.
    x.AssignSmall(INT64_MIN);
    EXPECT_EQ(TextOf(x), "-9223372036854775808");
}

// Input never fails: characters other than digits and the minus are skipped, and a minus sets the
// sign wherever it stands, once or repeatedly. A zero result has Sign 0 even when a minus was
// seen.
TEST_F(IntegerAssignTest, TextInputTakesEveryDigitAndAMinusAnywhere) {
    struct Case {
        std::string text;
        TDigits limbs;
        int32_t sign;
    };
    // Points and exponents have no numeric meaning here: "1.5" and "1e5" both leave the digits 1
    // and 5, giving 15.
    const Case cases[] = {
        {"", {0}, 0},
        {"abc", {0}, 0},
        {"-", {0}, 0},
        {"-0", {0}, 0},
        {"-000000000000000", {0}, 0},
        {"12-34", {1234}, -1},
        {"5-", {5}, -1},
        {"--5", {5}, -1},
        {"1,234,567", {234567, 1}, 1},
        {"+5", {5}, 1},
        {"1.5", {15}, 1},
        {"1e5", {15}, 1},
        {" 7 ", {7}, 1},
        {"000000000000123", {123}, 1},
        {"999999", {999999}, 1},
        {"1000000", {0, 1}, 1},
        {"-1000000000000", {0, 0, 1}, -1},
        {"123456789012345678901234567890", {567890, 901234, 345678, 789012, 123456}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("text '" + c.text + "'");
        // Starting from 77 shows that text without digits really sets the receiver to zero instead
        // of leaving its old value.
        TInteger x(int64_t{77});
        x.Assign(c.text);
        EXPECT_EQ(x.fDigits, c.limbs);
        EXPECT_EQ(x.Sign, c.sign);
        EXPECT_TRUE(x.CheckInvariants());
    }
}

// Unlike assignment from an int64_t, assignment from text cuts the digits to fit the base the
// receiver already has. In base 100, "-12345" is cut from the right into 45, 23 and 1.
TEST_F(IntegerAssignTest, TextInputKeepsTheReceiversOwnBase) {
    struct Case {
        int32_t base;
        const char* text;
        TDigits limbs;
    };
    const Case cases[] = {
        {10, "1234567", {7, 6, 5, 4, 3, 2, 1}},
        {100, "-12345", {45, 23, 1}},
        {1000, "1000", {0, 1}},
        {100000, "9999999999", {99999, 99999}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TInteger x;
        x.Base = c.base;
        x.Assign(std::string_view(c.text));
        EXPECT_EQ(x.GetBase(), c.base);
        EXPECT_EQ(x.fDigits, c.limbs);
        EXPECT_TRUE(x.CheckInvariants());
        EXPECT_EQ(TextOf(x), std::string(c.text));
    }
}

// Random digit strings of every length up to a few limbs, in every base: text in, text out.
TEST_F(IntegerAssignTest, TextRoundTripsInEveryBaseAcrossLimbBoundaries) {
    const unsigned seed = TestSeed(611);
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    for (int32_t base : {10, 100, 1000, 10000, 100000, 1000000}) {
        // The TInteger made in the loop takes its base from BaseVal, so this selects the base
        // under test; the fixture's TearDown puts 1000000 back.
        SetBaseVal(base);
        for (int length = 1; length <= 40; ++length) {
            std::string digits(static_cast<size_t>(length), '0');
            for (char& d : digits) d = static_cast<char>('0' + rng() % 10);
            // Every fifth length is filled with nines, which gives full limbs of base - 1 below
            // the top one.
            if (length % 5 == 0) digits.assign(static_cast<size_t>(length), '9');
            // The first digit must not be zero, because a leading zero would be dropped and both
            // the text and the digit count would then differ from what is expected.
            digits[0] = static_cast<char>('1' + rng() % 9);
            const std::string text = (length % 2 ? "-" : "") + digits;
            TInteger x;
            // The two zeros come before the minus on odd lengths, as in "00-7", so leading zeros
            // and a late sign are covered in the same pass.
            x.Assign("00" + text);
            ASSERT_TRUE(x.CheckInvariants()) << text << " base " << base;
            ASSERT_EQ(x.ConvertToDecimalString(false), text) << "base " << base;
            ASSERT_EQ(x.DigitCount(), length) << text << " base " << base;
        }
    }
}

// Groups are counted from the right and the minus is not part of them, so -123456 becomes
// "-123,456" with no separator straight after the sign.
TEST_F(IntegerAssignTest, DecimalTextGroupsDigitsByThreeWithTheRegionalSeparator) {
    struct Case {
        std::string value, plain, grouped;
    };
    const Case cases[] = {
        {"0", "0", "0"},
        {"7", "7", "7"},
        {"999", "999", "999"},
        {"1000", "1000", "1,000"},
        {"-1000", "-1000", "-1,000"},
        {"-123456", "-123456", "-123,456"},
        {"1234567", "1234567", "1,234,567"},
        {"1000000", "1000000", "1,000,000"},
        {"-1000001", "-1000001", "-1,000,001"},
        {"12000000000005", "12000000000005", "12,000,000,000,005"},
    };
    for (const Case& c : cases) {
        TInteger x = FromText(c.value);
        EXPECT_EQ(x.ConvertToDecimalString(false), c.plain);
        EXPECT_EQ(x.ConvertToDecimalString(true), c.grouped);
    }
    // The second argument is the one used between groups.
    SetRegionalSeparators(',', '.');
    EXPECT_EQ(FromText("-1234567").ConvertToDecimalString(true), "-1.234.567");
    SetRegionalSeparators(',', ' ');
    EXPECT_EQ(FromText("1234").ConvertToDecimalString(true), "1 234");
}

// Conversion changes the object it is called on, which is why TextOf works on a copy. Trimming
// first also clears the sign of a zero, so "-0" is never written.
TEST_F(IntegerAssignTest, DecimalTextTrimsTheReceiverFirst) {
    TInteger x = FromLimbs({5, 0, 0}, 1);
    EXPECT_EQ(x.ConvertToDecimalString(true), "5");
    EXPECT_EQ(x.fDigits, TDigits{5});
    TInteger zero = FromLimbs({0, 0}, -1);
    EXPECT_EQ(zero.ConvertToDecimalString(false), "0");
    EXPECT_EQ(zero.Sign, 0);
}

TEST_F(IntegerAssignTest, DigitCountCountsTheMagnitudesDigits) {
    struct Case {
        TInteger x;
        int32_t digits;
    };
    // The count is the digits of the top limb plus six for each limb below it: 1000000 is {0, 1},
    // giving 1 + 6 = 7. Zero counts as 0 digits although its text has one. Nothing is trimmed
    // first, so 5 held as {5, 0} counts 6.
    const Case cases[] = {
        {FromText("0"), 0},        {FromText("1"), 1},         {FromText("999999"), 6},
        {FromText("1000000"), 7},  {FromText("-12345678"), 8}, {FromText("1" + std::string(59, '0')), 60},
        {FromLimbs({5, 0}, 1), 6},  // a zero top limb adds nothing
    };
    for (const Case& c : cases) EXPECT_EQ(c.x.DigitCount(), c.digits) << TextOf(c.x);
}

// The digit counter and the digits per limb against counts formed from the decimal text, at every
// power of ten below 2^63, one below and one above it, and at the values outside the limb range.
TEST_F(IntegerAssignTest, DecimalDigitCountAndBasePowerMatchTheText) {
    std::vector<int64_t> values = {0, -1, -999999, INT64_MIN, INT64_MAX};
    for (int64_t p = 1;; p *= 10) {
        for (int64_t v : {p - 1, p, p + 1}) values.push_back(v);
        // Leaving before the multiplication keeps p from overflowing: the last power is 10^18,
        // already above INT64_MAX / 10, and its neighbours have been added by then.
        if (p > INT64_MAX / 10) break;
    }
    for (int64_t v : values) {
        // Zero and negative values count as 0 digits, so the length of their text is not used.
        const int32_t expected = v > 0 ? static_cast<int32_t>(std::to_string(v).size()) : 0;
        EXPECT_EQ(DecimalDigitCount(v), expected) << v;
    }
    for (int32_t base : {10, 100, 1000, 10000, 100000, 1000000}) {
        EXPECT_EQ(BasePowerOf(base), static_cast<int32_t>(std::to_string(base).size()) - 1) << base;
    }
    // A count that is not a power of ten: the decades its loop passes.
    EXPECT_EQ(BasePowerOf(50), 2);
    // The result is the number of powers of ten below the argument: 1 and 10 lie below 50, giving
    // 2, while none lies below 1.
    EXPECT_EQ(BasePowerOf(1), 0);
}

TEST_F(IntegerAssignTest, TrimAndSetDigitLengthShapeTheLimbArray) {
    TInteger x = FromLimbs({5, 0, 0}, 1);
    x.Trim();
    EXPECT_EQ(x.fDigits, TDigits{5});
    EXPECT_EQ(x.Sign, 1);

    TInteger zeros = FromLimbs({0, 0}, 1);
    zeros.Trim();
    EXPECT_EQ(zeros.fDigits, TDigits{0});
    EXPECT_EQ(zeros.Sign, 0);

    // Trim always leaves at least one limb, so an empty array becomes a single zero limb and its
    // sign is cleared.
    TInteger empty = FromLimbs({}, 1);
    empty.Trim();
    EXPECT_EQ(empty.fDigits, TDigits{0});
    EXPECT_EQ(empty.Sign, 0);

    TInteger unsignedValue = FromLimbs({0, 4}, 0);
    unsignedValue.Trim();  // never gives a non-zero value a sign
    EXPECT_EQ(unsignedValue.Sign, 0);
    EXPECT_EQ(unsignedValue.fDigits, (TDigits{0, 4}));

    TInteger seven(int64_t{7});
    // Growing adds zero limbs at the top, so the value stays 7 but normal form is broken until
    // something trims it, as the conversion below does.
    seven.SetDigitLength(3);
    EXPECT_EQ(seven.fDigits, (TDigits{7, 0, 0}));
    EXPECT_EQ(seven.Sign, 1);
    EXPECT_FALSE(seven.CheckInvariants());
    EXPECT_EQ(seven.ConvertToDecimalString(false), "7");

    // The limbs are {1, 2, 3}, and shortening drops the high ones, which changes the value to 1. A
    // negative length acts as zero and leaves no limbs at all, a state CheckInvariants rejects.
    TInteger longer = FromText("3000002000001");
    longer.SetDigitLength(1);
    EXPECT_EQ(longer.fDigits, TDigits{1});
    longer.SetDigitLength(-4);
    EXPECT_TRUE(longer.fDigits.empty());
}

TEST_F(IntegerAssignTest, AssignFromIntegerCopiesTheValueAndTrims) {
    TInteger source = FromLimbs({1, 2, 0}, -1);
    TInteger x(int64_t{9});
    x.Assign(source);
    EXPECT_EQ(x.fDigits, (TDigits{1, 2}));
    EXPECT_EQ(x.Sign, -1);
    EXPECT_EQ(source.fDigits.size(), 3u);  // the argument stays as it was

    TInteger self = FromText("-4000005");
    // Receiver and argument are the same object here, so clearing the receiver before reading the
    // argument would lose the value.
    self.Assign(self);
    EXPECT_EQ(TextOf(self), "-4000005");
    self.AssignOne();
    EXPECT_EQ(self.fDigits, TDigits{1});
    EXPECT_EQ(self.Sign, 1);
    self.AssignZero();
    EXPECT_EQ(self.fDigits, TDigits{0});
    EXPECT_EQ(self.Sign, 0);
    EXPECT_TRUE(self.IsZero());
    // SetSign reduces its argument to -1, 0 or 1 and does not look at the limbs: the value is zero
    // at this point and still receives Sign -1.
    self.SetSign(-9);
    EXPECT_EQ(self.Sign, -1);
}

TEST_F(IntegerAssignTest, CheckInvariantsRejectsEveryBreakOfNormalForm) {
    struct Case {
        const char* what;
        TInteger x;
        bool valid;
    };
    // The limb 5 is below 999 and the sign fits, so the base alone can make this one fail.
    TInteger badBase = FromLimbs({5}, 1);
    badBase.Base = 999;
    // One is itself a power of ten and the zero limb lies below it, so only the lower limit of 10
    // rejects this base.
    TInteger baseOne = FromLimbs({0}, 0);
    baseOne.Base = 1;
    // FromLimbs stores limbs and sign unchecked, which lets each invalid row break a rule that the
    // arithmetic would otherwise keep. Limbs must lie in 0 to Base - 1, so 1000000 is already too
    // large.
    const Case cases[] = {
        {"zero", FromLimbs({0}, 0), true},
        {"two limbs", FromLimbs({999999, 1}, -1), true},
        {"empty", FromLimbs({}, 0), false},
        {"limb equal to Base", FromLimbs({1000000}, 1), false},
        {"negative limb", FromLimbs({-1, 1}, 1), false},
        {"zero top limb", FromLimbs({5, 0}, 1), false},
        {"zero with a sign", FromLimbs({0}, 1), false},
        {"non-zero without a sign", FromLimbs({3}, 0), false},
        {"sign out of range", FromLimbs({3}, 2), false},
        {"base not a power of ten", badBase, false},
        {"base below 10", baseOne, false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.x.CheckInvariants(), c.valid) << c.what;
}

}  // namespace
}  // namespace zorvan::testing
