// TFloatInt shifts by powers of the limb base and of ten, checked limb by limb and against digit strings.
#include "float/floatint.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace zorvan {
namespace {

using testing::EngineTest;
using Limbs = std::vector<int64_t>;

// Drives the integer shifts and the power-of-ten difference, and compares them with results
// obtained another way: limbs written out by hand, digit strings lengthened or cut, or a signed
// TInteger sum. The table tests set limbs directly and send a Shift value through ApplyShift,
// where the Base shifts move whole limbs and the Num shifts move decimal digits. The string tests
// go from text through Assign and one operation back to text. The last two tests repeat this in
// six bases, and SetBaseVal has to run before their numbers are built, since GetBase is then
// expected to return that base.
enum class Shift { LeftBase, RightBase, LeftNum, RightNum };

// Changes x in place. An enumerator added without a case here would leave x untouched, so a table
// row for it would only compare its own input.
void ApplyShift(TFloatInt& x, Shift shift, int32_t n) {
    switch (shift) {
        case Shift::LeftBase:
            x.ShiftLeftBase(n);
            break;
        case Shift::RightBase:
            x.ShiftRightBase(n);
            break;
        case Shift::LeftNum:
            x.ShiftLeftNum(n);
            break;
        case Shift::RightNum:
            x.ShiftRightNum(n);
            break;
    }
}

const char* ShiftName(Shift shift) {
    switch (shift) {
        case Shift::LeftBase:
            return "ShiftLeftBase";
        case Shift::RightBase:
            return "ShiftRightBase";
        case Shift::LeftNum:
            return "ShiftLeftNum";
        case Shift::RightNum:
            return "ShiftRightNum";
    }
    // Reached only by a value outside the four enumerators; it gives every path a return value.
    return "?";
}

// Limbs run from least to most significant, so {456000, 123} is 123456000. Zero is written as the
// single limb {0} with sign 0, the form a right shift must also reach once it drops every digit.
struct LimbCase {
    Limbs before;
    int32_t sign;
    Shift shift;
    int32_t n;
    Limbs after;
    int32_t signAfter;
};

class FloatIntShifts : public EngineTest {};

// Exact limbs after each shift in base 1000000, including the steps that need an extra top limb.
TEST_F(FloatIntShifts, LimbLayoutAfterShift) {
    // A limb holds six decimal digits here. LeftNum by 14 is two whole limbs and two digits, so 5
    // becomes {0, 0, 500}. {234567, 1} is 1234567: RightNum by 2 leaves 12345, by 6 leaves 1, and
    // by 7 or more leaves zero with its sign cleared. Rows with a zero or negative count expect
    // the number unchanged.
    const LimbCase cases[] = {
        {{5}, 1, Shift::LeftBase, 2, {0, 0, 5}, 1},
        {{5}, -1, Shift::LeftBase, 1, {0, 5}, -1},
        {{7, 3}, 1, Shift::LeftBase, 0, {7, 3}, 1},
        {{7, 3}, 1, Shift::LeftBase, -2, {7, 3}, 1},
        {{0}, 0, Shift::LeftBase, 3, {0}, 0},
        {{1, 2, 3}, 1, Shift::RightBase, 1, {2, 3}, 1},
        {{1, 2, 3}, -1, Shift::RightBase, 2, {3}, -1},
        {{1, 2, 3}, 1, Shift::RightBase, 3, {0}, 0},
        {{1, 2, 3}, 1, Shift::RightBase, 40, {0}, 0},
        {{1, 2, 3}, 1, Shift::RightBase, -1, {1, 2, 3}, 1},
        {{123456}, 1, Shift::LeftNum, 3, {456000, 123}, 1},
        {{5}, 1, Shift::LeftNum, 6, {0, 5}, 1},
        {{999999}, 1, Shift::LeftNum, 2, {999900, 99}, 1},
        {{5}, 1, Shift::LeftNum, 14, {0, 0, 500}, 1},
        {{99999}, 1, Shift::LeftNum, 1, {999990}, 1},
        {{0}, 0, Shift::LeftNum, 4, {0}, 0},
        {{5}, 1, Shift::LeftNum, -3, {5}, 1},
        {{234567, 1}, 1, Shift::RightNum, 2, {12345}, 1},
        {{234567, 1}, 1, Shift::RightNum, 5, {12}, 1},
        {{234567, 1}, 1, Shift::RightNum, 6, {1}, 1},
        {{234567, 1}, 1, Shift::RightNum, 7, {0}, 0},
        {{234567, 1}, 1, Shift::RightNum, 12, {0}, 0},
        {{234567, 1}, 1, Shift::RightNum, 13, {0}, 0},
        {{234567, 1}, -1, Shift::RightNum, 2, {12345}, -1},
        {{5}, 1, Shift::RightNum, 3, {0}, 0},
        {{5}, 1, Shift::RightNum, 0, {5}, 1},
        {{0, 0, 7}, 1, Shift::RightNum, 8, {70000}, 1},
    };
    for (const LimbCase& c : cases) {
        TFloatInt x;
        // The limbs and sign are set directly, without parsing, so each row starts from exactly
        // the layout it lists.
        x.fDigits = c.before;
        x.Sign = c.sign;
        ApplyShift(x, c.shift, c.n);
        // Comparing the vectors also catches a leftover zero limb at the top, which would not
        // change the value.
        EXPECT_EQ(x.fDigits, c.after)
            << ShiftName(c.shift) << "(" << c.n << ") on limbs " << ::testing::PrintToString(c.before);
        EXPECT_EQ(x.Sign, c.signAfter) << ShiftName(c.shift) << "(" << c.n << ")";
        EXPECT_TRUE(x.CheckInvariants());
    }
}

// A zero limb at the top (outside normal form) makes the decimal shifts leave the integer alone.
TEST_F(FloatIntShifts, DecimalShiftsLeaveAZeroTopLimbAlone) {
    for (Shift shift : {Shift::LeftNum, Shift::RightNum}) {
        TFloatInt x;
        // The value is 5 with a superfluous zero limb above it. Shifting by 3 as usual would give
        // 5000 or 0, so unchanged limbs show that the shift did nothing.
        x.fDigits = {5, 0};
        x.Sign = 1;
        ApplyShift(x, shift, 3);
        EXPECT_EQ(x.fDigits, (Limbs{5, 0})) << ShiftName(shift);
    }
}

// The digits of 10^k, 10^k - 1 and seeded random values of lengths across limb boundaries,
// shifted by 0 to 40 decimal places, against appending or cutting digits of the text.
TEST_F(FloatIntShifts, DecimalShiftsMatchDigitStrings) {
    // The seed is repeated in the failure messages so that a failing random value can be produced
    // again.
    const unsigned seed = testing::TestSeed(1312);
    std::mt19937 rng(seed);
    std::vector<std::string> values;
    // With six digits to a limb, lengths such as 5, 6, 7 and 11, 12, 13 fall just below, at and
    // just above a full limb.
    for (int length : {1, 2, 5, 6, 7, 11, 12, 13, 17, 18, 19, 30, 31}) {
        values.push_back("1" + std::string(static_cast<size_t>(length - 1), '0'));
        values.push_back(std::string(static_cast<size_t>(length), '9'));
        std::string random(static_cast<size_t>(length), '0');
        for (char& c : random) c = static_cast<char>('0' + rng() % 10);
        // The first digit is drawn again from 1 to 9, because a leading zero would be in the
        // expected text but not in the printed number.
        random[0] = static_cast<char>('1' + rng() % 9);
        values.push_back(random);
    }
    for (const std::string& digits : values) {
        for (int32_t e = 0; e <= 40; ++e) {
            for (const char* sign : {"", "-"}) {
                TFloatInt left;
                left.Assign(sign + digits);
                left.ShiftLeftNum(e);
                EXPECT_EQ(left.ConvertToDecimalString(false),
                          sign + digits + std::string(static_cast<size_t>(e), '0'))
                    << "ShiftLeftNum(" << e << ") on " << sign << digits << ", seed " << seed;
                EXPECT_TRUE(left.CheckInvariants());

                TFloatInt right;
                right.Assign(sign + digits);
                right.ShiftRightNum(e);
                // The sizes are unsigned, so the comparison must come before the subtraction,
                // which would wrap when e exceeds the length. Seven digits shifted by 2 keep 5;
                // shifted by 7 or more they keep none.
                const size_t kept =
                    digits.size() > static_cast<size_t>(e) ? digits.size() - static_cast<size_t>(e) : 0;
                // Cutting the text truncates toward zero, so -19 shifted by 1 is -1, not -2. With
                // nothing kept the result is a plain 0 even for a negative input.
                const std::string expected = kept == 0 ? "0" : sign + digits.substr(0, kept);
                EXPECT_EQ(right.ConvertToDecimalString(false), expected)
                    << "ShiftRightNum(" << e << ") on " << sign << digits << ", seed " << seed;
                EXPECT_TRUE(right.CheckInvariants());
            }
        }
    }
}

// AssignShiftedRight in every base: seeded digit strings across limb boundaries, shifted by 0 to
// 40 places into a receiver that holds a longer value before (its storage is reused), against
// cutting the text; the source stays as it was. The shifts in place, right and left, in every base.
TEST_F(FloatIntShifts, ShiftedCopyMatchesDigitStringsInEveryBase) {
    const unsigned seed = testing::TestSeed(2417);
    std::mt19937 rng(seed);
    for (int32_t base : {10, 100, 1000, 10000, 100000, 1000000}) {
        SetBaseVal(base);
        for (int length : {1, 2, 3, 5, 6, 7, 9, 12, 13, 18, 19, 31}) {
            std::string digits(static_cast<size_t>(length), '0');
            for (char& c : digits) c = static_cast<char>('0' + rng() % 10);
            digits[0] = static_cast<char>('1' + rng() % 9);
            for (int32_t e = 0; e <= 40; ++e) {
                for (const char* sign : {"", "-"}) {
                    TFloatInt source;
                    source.Assign(sign + digits);
                    TFloatInt copy;
                    // Fifty digits exceed the longest source of 31, so any limb left over from the
                    // old value would show in the result.
                    copy.Assign(std::string(50, '7'));
                    copy.AssignShiftedRight(source, e);
                    const size_t kept =
                        digits.size() > static_cast<size_t>(e) ? digits.size() - static_cast<size_t>(e) : 0;
                    const std::string expected = kept == 0 ? "0" : sign + digits.substr(0, kept);
                    EXPECT_EQ(copy.ConvertToDecimalString(false), expected)
                        << "AssignShiftedRight(" << e << ") of " << sign << digits << ", base " << base
                        << ", seed " << seed;
                    EXPECT_EQ(copy.GetBase(), base);
                    EXPECT_TRUE(copy.CheckInvariants());
                    // This has to precede the shift in place below, which overwrites source.
                    EXPECT_EQ(source.ConvertToDecimalString(false), sign + digits);

                    // The shift in place gives the same limbs in every base.
                    source.ShiftRightNum(e);
                    EXPECT_EQ(source.fDigits, copy.fDigits) << "ShiftRightNum(" << e << "), base " << base;
                    EXPECT_EQ(source.Sign, copy.Sign);

                    TFloatInt left;
                    left.Assign(sign + digits);
                    left.ShiftLeftNum(e);
                    EXPECT_EQ(left.ConvertToDecimalString(false),
                              sign + digits + std::string(static_cast<size_t>(e), '0'))
                        << "ShiftLeftNum(" << e << ") of " << sign << digits << ", base " << base;
                    EXPECT_TRUE(left.CheckInvariants());
                }
            }
        }
    }
}

// |10^f - m| and its sign against the signed sum 10^f + (-m), in every base: m just below, at and
// just above 10^f, far below it, and seeded values of lengths across limb boundaries.
TEST_F(FloatIntShifts, PowerOfTenDifferenceMatchesTheSignedSum) {
    const unsigned seed = testing::TestSeed(733);
    std::mt19937 rng(seed);
    for (int32_t base : {10, 100, 1000, 10000, 100000, 1000000}) {
        SetBaseVal(base);
        for (int32_t f : {0, 1, 5, 6, 7, 11, 12, 13, 24, 25}) {
            const std::string power = "1" + std::string(static_cast<size_t>(f), '0');
            // The last entry is f + 1 nines, almost ten times the power: for f = 1 it is 99
            // against 10.
            std::vector<std::string> values = {power, "1", std::string(static_cast<size_t>(f), '9') + "9"};
            // For f = 0 this string would be empty, so it is left out; otherwise it is 10^f - 1.
            if (f > 0) values.push_back(std::string(static_cast<size_t>(f), '9'));
            // Replacing the last digit gives 10^f + 1, as 1000001 for f = 6. For f = 0 it gives 1,
            // the power itself.
            values.push_back(power.substr(0, power.size() - 1) + "1");
            // A value of f digits lies below 10^f, one of f + 1 digits is at least 10^f, and one
            // of f + 2 digits is above it, so the difference takes both signs.
            for (int length : {1, f, f + 1, f + 2}) {
                if (length < 1) continue;
                std::string random(static_cast<size_t>(length), '0');
                for (char& c : random) c = static_cast<char>('0' + rng() % 10);
                random[0] = static_cast<char>('1' + rng() % 9);
                values.push_back(random);
            }
            for (const std::string& digits : values) {
                TFloatInt m;
                m.Assign(digits);
                TFloatInt d;
                // Forty digits are longer than any difference formed here, so remains of the old
                // value would show.
                d.Assign(std::string(40, '3'));
                d.AssignPowerOfTenDifference(m, f);

                TInteger expected;
                expected.Assign(power);
                TInteger negative;
                negative.Assign("-" + digits);
                expected.Add(negative);
                // The signs are compared before the next lines reduce both to 0 or 1, after which
                // the texts compare magnitudes only. For f = 1 and m = 99 the sum is -89: the sign
                // must be -1 and the text 89.
                EXPECT_EQ(d.Sign, expected.Sign) << "10^" << f << " - " << digits << ", base " << base;
                expected.SetSign(expected.Sign == 0 ? 0 : 1);
                d.SetSign(d.Sign == 0 ? 0 : 1);
                EXPECT_EQ(d.ConvertToDecimalString(false), expected.ConvertToDecimalString(false))
                    << "10^" << f << " - " << digits << ", base " << base << ", seed " << seed;
                EXPECT_TRUE(d.CheckInvariants());
                EXPECT_EQ(d.GetBase(), base);
            }
        }
    }
}

}  // namespace
}  // namespace zorvan
