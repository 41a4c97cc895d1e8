// The TZorvan number model: construction, assignment, constants, limb geometry, limb shifts, 80-bit
// conversion.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "float/messages.h"
#include "float/zorvan.h"
#include "support/test_support.h"

namespace zorvan {
namespace {

using testing::EngineTest;
using Limbs = std::vector<int64_t>;

// Adds nothing to EngineTest; the conversion tests rely on its recorder_ and Messages() to see
// which messages were shown.
class NumberModel : public EngineTest {};

// x with the mantissa given as decimal text and the given Exponent.
TZorvan Make(const char* mantissa, int32_t exponent, int32_t sigDigits = 16) {
    TZorvan x(sigDigits);
    x.Mantissa.Assign(std::string_view(mantissa));
    // The value is 0.mantissa times ten to the Exponent, so "1234" with 2 is 12.34 and "5" with -1
    // is 0.05. Setting it after the digits lets a test pair them with any Exponent, even the
    // 32-bit limits.
    x.Exponent = exponent;
    return x;
}

// A fresh zero has Exponent 0 while AssignZero leaves 1, and IsZero holds for both, so Exponent
// alone cannot tell whether a number is zero.
TEST_F(NumberModel, NewNumbersAreZeroInTheEngineBase) {
    const TZorvan plain;
    EXPECT_TRUE(plain.IsZero());
    EXPECT_EQ(plain.SigDigits, 16);
    EXPECT_EQ(plain.Exponent, 0);
    EXPECT_EQ(plain.Mantissa.Base, 1000000);
    EXPECT_EQ(plain.GetBasePower(), 6);
    EXPECT_EQ(TZorvan(40).SigDigits, 40);
    EXPECT_TRUE(plain.CheckInvariants());
}

// Limbs run from the least significant up, six decimal digits each, so 1000000 is {0, 1}. The sign
// is kept apart from the limbs.
struct IntCase {
    int64_t v;
    Limbs limbs;
    int32_t sign;
    int32_t exponent;
};

// Exponent becomes the count of decimal digits: 7 for -1000000, 0 for zero. The magnitude of the
// smallest int64, 9223372036854775808, does not fit an int64, yet must split into 9, 223372,
// 036854 and 775808 with no digit lost.
TEST_F(NumberModel, AssignFromInt64SetsLeadingDigitPosition) {
    const IntCase cases[] = {
        {41, {41}, 1, 2},
        {-1000000, {0, 1}, -1, 7},
        {0, {0}, 0, 0},
        {999999, {999999}, 1, 6},
        {1, {1}, 1, 1},
        {std::numeric_limits<int64_t>::max(), {775807, 36854, 223372, 9}, 1, 19},
        {std::numeric_limits<int64_t>::min(), {775808, 36854, 223372, 9}, -1, 19},
    };
    for (const IntCase& c : cases) {
        TZorvan x(23);
        // A stale Exponent shows that Assign overwrites it for every value, zero included, while
        // the 23 SigDigits must survive the one-argument form.
        x.Exponent = 99;
        x.Assign(c.v);
        EXPECT_EQ(x.Mantissa.fDigits, c.limbs) << c.v;
        EXPECT_EQ(x.Mantissa.Sign, c.sign) << c.v;
        EXPECT_EQ(x.Exponent, c.exponent) << c.v;
        EXPECT_EQ(x.SigDigits, 23) << c.v;
        x.Assign(c.v, int32_t{7});
        EXPECT_EQ(x.SigDigits, 7);
        EXPECT_EQ(x.Exponent, c.exponent);
        EXPECT_TRUE(x.CheckInvariants());
    }
    // 19 SigDigits are just enough to print this value in full. The printed exponent is 18, one
    // below Exponent, because the scientific form puts one digit before the point.
    TZorvan min(19);
    min.Assign(std::numeric_limits<int64_t>::min());
    EXPECT_EQ(testing::Scientific(min), "-9.223372036854775808 E 18");
}

// Unlike the integer form, assigning from another number also takes over its SigDigits (3 becomes
// 16 here), unless a second argument gives them.
TEST_F(NumberModel, AssignCopiesDigitsExponentAndOptionallySigDigits) {
    const TZorvan source = Make("-1234567890123", -4, 16);
    TZorvan copy(3);
    copy.Assign(source);
    EXPECT_EQ(copy.Mantissa.fDigits, source.Mantissa.fDigits);
    EXPECT_EQ(copy.Mantissa.Sign, -1);
    EXPECT_EQ(copy.Exponent, -4);
    EXPECT_EQ(copy.SigDigits, 16);

    TZorvan wider;
    wider.Assign(source, 50);
    EXPECT_EQ(wider.Mantissa.fDigits, source.Mantissa.fDigits);
    EXPECT_EQ(wider.Exponent, -4);
    EXPECT_EQ(wider.SigDigits, 50);

    // Self-assignment must keep the limbs; an Assign that emptied the target before reading the
    // source would lose them.
    copy.Assign(copy);
    EXPECT_EQ(copy.Mantissa.fDigits, source.Mantissa.fDigits);
    EXPECT_EQ(copy.Exponent, -4);

    // The copy owns its limbs: changing it leaves the source as it was.
    copy.Mantissa.fDigits[0] = 1;
    EXPECT_EQ(source.Mantissa.fDigits[0], 890123);
}

struct ConstantCase {
    const char* name;
    void (TZorvan::*assign)();
    int64_t limb;
    int32_t sign;
    int32_t exponent;
    const char* normal;
};

// The same scale applies to constants: one half is limb 5 with Exponent 0 (0.5), and one is limb 1
// with Exponent 1 (0.1 times ten).
TEST_F(NumberModel, ConstantsSetOneLimbAndKeepSigDigits) {
    const ConstantCase cases[] = {
        {"AssignZero", &TZorvan::AssignZero, 0, 0, 1, "0"},
        {"AssignHalf", &TZorvan::AssignHalf, 5, 1, 0, "0.5"},
        {"AssignOne", &TZorvan::AssignOne, 1, 1, 1, "1"},
        {"AssignTwo", &TZorvan::AssignTwo, 2, 1, 1, "2"},
        {"AssignThree", &TZorvan::AssignThree, 3, 1, 1, "3"},
        {"AssignFour", &TZorvan::AssignFour, 4, 1, 1, "4"},
    };
    for (const ConstantCase& c : cases) {
        // Starts from a negative number of four limbs with Exponent 20, so a limb, sign or
        // Exponent left over from the old value would show.
        TZorvan x = Make("-98765432109876543210", 20, 33);
        (x.*c.assign)();
        EXPECT_EQ(x.Mantissa.fDigits, Limbs{c.limb}) << c.name;
        EXPECT_EQ(x.Mantissa.Sign, c.sign) << c.name;
        EXPECT_EQ(x.Exponent, c.exponent) << c.name;
        EXPECT_EQ(x.SigDigits, 33) << c.name;
        EXPECT_EQ(x.IsZero(), c.limb == 0) << c.name;
        EXPECT_EQ(testing::Normal(x), c.normal) << c.name;
        EXPECT_TRUE(x.CheckInvariants()) << c.name;
    }
}

// Only the mantissa's Base field is changed here, so the power must be derived from that field:
// 1000 gives 3.
TEST_F(NumberModel, BasePowerFollowsTheMantissasOwnBase) {
    const std::pair<int32_t, int32_t> cases[] = {{10, 1},    {100, 2},    {1000, 3},
                                                 {10000, 4}, {100000, 5}, {1000000, 6}};
    for (const auto& [base, power] : cases) {
        TZorvan x;
        x.Mantissa.Base = base;
        EXPECT_EQ(x.GetBasePower(), power) << base;
    }
}

struct SplitCase {
    const char* mantissa;
    int32_t exponent;
    int32_t intDigits;
    int32_t fracDigits;
};

// Integer digits are Exponent, or 0 when it is negative; fraction digits are the digit count minus
// Exponent. "5" with 3 gives 1 - 3 = -2, meaning two zeros to fill before the point. Zero counts
// as having no digits, hence 0 - 1 = -1.
TEST_F(NumberModel, DigitSplitCountsDigitsAroundThePoint) {
    const SplitCase cases[] = {
        {"1234", 2, 2, 2},  // 12.34
        {"5", -1, 0, 2},    // 0.05
        {"5", 3, 3, -2},    // 500
        {"0", 1, 1, -1},    // AssignZero
        {"1234567", 0, 0, 7},
        {"5", std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max(),
         1 - std::numeric_limits<int32_t>::max()},
        // 1 + 2^31 fraction digits does not fit: held at the largest 32-bit count.
        {"5", std::numeric_limits<int32_t>::min(), 0, std::numeric_limits<int32_t>::max()},
    };
    for (const SplitCase& c : cases) {
        const TZorvan x = Make(c.mantissa, c.exponent);
        // No row expects -7, so a result that GetDigitSplit failed to write would be caught.
        int32_t intDigits = -7;
        int32_t fracDigits = -7;
        x.GetDigitSplit(intDigits, fracDigits);
        EXPECT_EQ(intDigits, c.intDigits) << c.mantissa << " E " << c.exponent;
        EXPECT_EQ(fracDigits, c.fracDigits) << c.mantissa << " E " << c.exponent;
    }
}

struct LimbShiftCase {
    const char* mantissa;
    bool left;
    int32_t n;
    Limbs limbs;
    int32_t sign;
    int32_t exponent;
};

// The float limb shifts keep Exponent: appending limbs keeps the value, dropping them truncates;
// dropping every limb gives AssignZero's zero with Exponent 1.
TEST_F(NumberModel, LimbShiftsActOnTheFraction) {
    // This value has no positive 32-bit counterpart, so a left shift by it cannot simply be
    // negated into a right shift. It must still drop every limb.
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    // "1234567" is {234567, 1}, or 1.234567 with Exponent 1. Dropping one limb leaves 1, and
    // dropping two leaves zero, whose Sign must become 0 too. A negative count shifts the other
    // way, so left by -1 equals right by 1.
    const LimbShiftCase cases[] = {
        {"15", true, 2, {0, 0, 15}, 1, 1},
        {"1234567", false, 1, {1}, 1, 1},
        {"-1234567", false, 1, {1}, -1, 1},
        {"1234567", false, 2, {0}, 0, 1},
        {"1234567", false, 0, {234567, 1}, 1, 1},
        {"1234567", true, -1, {1}, 1, 1},
        {"1234567", false, -2, {0, 0, 234567, 1}, 1, 1},
        {"1234567", true, kMin, {0}, 0, 1},
        {"0", true, 3, {0}, 0, 1},
    };
    for (const LimbShiftCase& c : cases) {
        TZorvan x = Make(c.mantissa, 1);
        if (c.left) {
            x.ShiftLeftBase(c.n);
        } else {
            x.ShiftRightBase(c.n);
        }
        const std::string what = std::string(c.left ? "ShiftLeftBase(" : "ShiftRightBase(") +
                                 std::to_string(c.n) + ") on " + c.mantissa;
        EXPECT_EQ(x.Mantissa.fDigits, c.limbs) << what;
        EXPECT_EQ(x.Mantissa.Sign, c.sign) << what;
        EXPECT_EQ(x.Exponent, c.exponent) << what;
        EXPECT_TRUE(x.CheckInvariants()) << what;
    }
    // {0, 0, 15} is 15 followed by twelve zeros, and with Exponent 1 it still reads as 1.5.
    TZorvan x = Make("15", 1);
    x.ShiftLeftBase(2);
    EXPECT_EQ(testing::Scientific(x), "1.5 E 0");
}

struct ExtendedCase {
    const char* mantissa;
    int32_t exponent;
    long double value;
};

TEST_F(NumberModel, ConvertToExtendedExactCases) {
    const ExtendedCase cases[] = {
        {"41", 2, 41.0L},
        {"-5", 0, -0.5L},
        {"0", 0, 0.0L},
        {"0", 4932, 0.0L},
        {"25", 1, 2.5L},
        {"1000000000000", 1, 1.0L},
        {"-123456789012345678", 18, -123456789012345678.0L},
        {"5", -2, 0.005L},
    };
    for (const ExtendedCase& c : cases) {
        const TZorvan x = Make(c.mantissa, c.exponent);
        // A starting value that no row expects, so the zero rows pass only if the output is really
        // written.
        long double v = -1.0L;
        EXPECT_TRUE(x.ConvertToExtended(v)) << c.mantissa;
        EXPECT_EQ(v, c.value) << c.mantissa << " E " << c.exponent;
    }
    EXPECT_TRUE(Messages().empty());
}

// A refusal returns false, sets the output to zero in place of the 7 it held, and shows exactly
// one message. The recorder is cleared for each exponent so that messages do not add up.
TEST_F(NumberModel, ConvertToExtendedRefusesExponentsBeyondTheRange) {
    for (int32_t exponent :
         {4933, -4933, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()}) {
        recorder_->Clear();
        const TZorvan x = Make("9", exponent);
        long double v = 7.0L;
        EXPECT_FALSE(x.ConvertToExtended(v)) << exponent;
        EXPECT_EQ(v, 0.0L) << exponent;
        EXPECT_EQ(Messages(), std::vector<std::string>{std::string(kMsgConvertToExtended)}) << exponent;
    }
}

// Leading digits of long mantissas, up to the ends of the exponent range, against the C library's
// correctly rounded reading of the same decimal text (the conversion reads about 36 digits and
// rounds a few times, so a relative error of 1e-17 is ample; an off-by-one digit count would be
// a factor of ten).
TEST_F(NumberModel, ConvertToExtendedMatchesCorrectlyRoundedReading) {
    const unsigned seed = testing::TestSeed(4932);
    std::mt19937 rng(seed);
    std::vector<std::string> mantissas;
    // The lengths lie on and beside limb boundaries (6, 18, 36) and around the 36 or so digits the
    // conversion reads; 60 goes well past them.
    for (int length : {1, 6, 7, 18, 19, 20, 35, 36, 37, 60}) {
        mantissas.push_back("1" + std::string(static_cast<size_t>(length - 1), '0'));
        mantissas.push_back(std::string(static_cast<size_t>(length), '9'));
        std::string random(static_cast<size_t>(length), '0');
        for (char& c : random) c = static_cast<char>('0' + rng() % 10);
        // The first digit must not be 0: "0123" would be stored as 123 and mean 0.123, while the
        // reference text would say 0.0123.
        random[0] = static_cast<char>('1' + rng() % 9);
        mantissas.push_back(random);
    }
    for (const std::string& digits : mantissas) {
        for (int32_t exponent : {-4931, -4000, -300, -1, 0, 1, 2, 17, 300, 4000, 4932}) {
            for (const char* sign : {"", "-"}) {
                const TZorvan x = Make((sign + digits).c_str(), exponent);
                long double v = 0.0L;
                ASSERT_TRUE(x.ConvertToExtended(v));
                const std::string text = std::string(sign) + "0." + digits + "e" + std::to_string(exponent);
                const long double reference = std::strtold(text.c_str(), nullptr);
                // Even 0.999... times 10^4932 stays finite, as the 80-bit maximum is about 1.19
                // times 10^4932.
                ASSERT_TRUE(std::isfinite(reference)) << text;
                EXPECT_LE(std::fabs(v - reference), std::fabs(reference) * 1e-17L)
                    << text << ", seed " << seed;
            }
        }
    }
    // 9 E 4932 is 9 times 10^4931, near the top of the 80-bit range.
    const TZorvan big = Make("9", 4932);
    long double v = 0.0L;
    ASSERT_TRUE(big.ConvertToExtended(v));
    EXPECT_LE(std::fabs(v - 9e4931L), 9e4931L * 1e-18L);
}

// Three rules are broken one at a time, each on a freshly made number: no zero limb on top, each
// limb below the base (999999 is the largest allowed), and Sign 0 only for zero.
TEST_F(NumberModel, CheckInvariantsRejectsBrokenMantissas) {
    TZorvan x = Make("1234567", 3);
    EXPECT_TRUE(x.CheckInvariants());
    x.Mantissa.fDigits.push_back(0);
    EXPECT_FALSE(x.CheckInvariants());
    x = Make("1234567", 3);
    x.Mantissa.fDigits[0] = 1000000;
    EXPECT_FALSE(x.CheckInvariants());
    x = Make("5", 1);
    x.Mantissa.Sign = 0;
    EXPECT_FALSE(x.CheckInvariants());
}

}  // namespace
}  // namespace zorvan
