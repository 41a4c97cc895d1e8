// Tests of IntPower's short power in local words against the cut power and exact integer powers.
//
// The short power must leave what the cut power (roots_detail::CutIntPower, IntPower beyond
// kShortPowerMaxDigits) leaves, limb for limb, with the same messages, or decline: on random and
// adversarial bases, at every p from 1 to just beyond kShortPowerMaxDigits. Near ties it must
// decline or round as the true power does; exact powers keep their own digits (it declines them).
// ZORVAN_FAST_DIFF_ROUNDS > 1 runs more random bases; ZORVAN_TEST_SEED changes them.
#include "float/power_short.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "float/boundary_retry.h"
#include "float/roots_detail.h"
#include "float/thresholds.h"
#include "float_helpers.h"
#include "support/test_support.h"

namespace zorvan::testing {
namespace {

constexpr int32_t kMaxOrder = std::numeric_limits<int32_t>::max();
constexpr int32_t kMinOrder = std::numeric_limits<int32_t>::min();

class PowerShortTest : public EngineTest {
protected:
    // IntPower (the short power up to kShortPowerMaxDigits) against the cut power: the whole
    // representation, the texts and the messages. Returns whether the short power itself served.
    bool ExpectSameAsCutPower(const TZorvan& x, int32_t n, int32_t p) {
        SCOPED_TRACE("IntPower(" + std::to_string(n) + ", " + std::to_string(p) + ") of " + Full(x));
        ExpectSameRepresentationAsReference(
            x, [&](TZorvan& v) { v.IntPower(n, p); }, [&](TZorvan& v) { roots_detail::CutIntPower(v, n, p); },
            *recorder_);
        if (x.IsZero() || n == 0 || p > kShortPowerMaxDigits) return false;
        TZorvan cut(x);
        roots_detail::CutIntPower(cut, n, p);
        const std::vector<std::string> cutMessages = Messages();
        recorder_->Clear();
        TZorvan shortPower(x);
        const bool served = roots_detail::ShortIntPower(shortPower, n, p);
        if (served) {
            EXPECT_EQ(Representation(shortPower), Representation(cut));
            EXPECT_EQ(Messages(), cutMessages);
        } else {
            EXPECT_EQ(Representation(shortPower), Representation(x)) << "a declined power changed x";
        }
        recorder_->Clear();
        return served;
    }
};

// x^n exactly by repeated exact products, rounded half away from zero to p digits: its digits
// without trailing zeros and its Exponent.
std::string ExactPowerRounded(const TZorvan& x, int32_t n, int32_t p, int32_t& exponent) {
    TZorvan power(kExactSigDigits);
    power.Assign(x, kExactSigDigits);
    for (int32_t i = 1; i < n; ++i) power.MultiplyExact(x);
    power.RoundToPrec(p);
    power.StripTrailingZeros();
    exponent = power.Exponent;
    return Digits(power);
}

// Random bases of lengths up to beyond the words the short power reads, with random exponents and
// signs, at every p up to just beyond the short power: it must serve all but a few inexact ones.
TEST_F(PowerShortTest, RandomBasesAtEveryPrecision) {
    std::mt19937 rng(TestSeed(2027));
    std::uniform_int_distribution<int32_t> exponent(-40, 40);
    std::uniform_int_distribution<int32_t> order(2, 100000);
    std::uniform_int_distribution<int32_t> coin(0, 1);
    int32_t inexact = 0;
    int32_t servedInexact = 0;
    for (int32_t round = 0; round < FastDiffRounds(1); ++round) {
        for (int32_t p = 1; p <= kShortPowerMaxDigits + 3; ++p) {
            const int64_t words = 9 * int64_t{power_short::WordsFor(p, 10)};
            for (const int64_t digits :
                 {int64_t{1}, int64_t{2}, int64_t{p}, int64_t{p} + 7, words - 1, words + 13}) {
                const TZorvan x = RandomNumber(rng, digits, exponent(rng), coin(rng) == 1);
                for (const int32_t n :
                     {2, 3, 7, 12345, -1, -2, -12345, order(rng), -order(rng), kMaxOrder, kMinOrder}) {
                    const bool served = ExpectSameAsCutPower(x, n, p);
                    // Long orders of bases of two digits and more are never exact.
                    TZorvan stripped(x);
                    stripped.StripTrailingZeros();
                    if (stripped.Mantissa.DigitCount() < 2 || p > kShortPowerMaxDigits ||
                        (n > -12345 && n < 12345))
                        continue;
                    ++inexact;
                    if (served) ++servedInexact;
                }
            }
        }
    }
    // It declines exact powers and those near a tie (below 10^-5 of them).
    EXPECT_GT(servedInexact, inexact - inexact / 1000) << servedInexact << " of " << inexact;
}

// Bases whose powers are exact, stay short or lie next to powers of ten, negative bases, 1 + 10^-15
// and all nines, at every p: the same representation as the cut power, and for small orders the
// exact power's rounding.
TEST_F(PowerShortTest, AdversarialBasesAtEveryPrecision) {
    for (int32_t p = 1; p <= kShortPowerMaxDigits + 2; ++p) {
        std::vector<std::string> bases{"1",
                                       "1e7",
                                       "2",
                                       "5",
                                       "0.5",
                                       "-2",
                                       "1.5",
                                       "2.5",
                                       "0.15",
                                       "-0.3",
                                       "1.000000000000001",
                                       "0.999999999999999",
                                       "9.99",
                                       "3"};
        bases.push_back(std::string(static_cast<size_t>(p), '9'));
        bases.push_back("0." + std::string(static_cast<size_t>(p + 3), '9'));
        bases.push_back("1." + std::string(static_cast<size_t>(p), '0') + "1");
        for (const std::string& base : bases) {
            const TZorvan x = Make(base, p);
            for (const int32_t n : {1, -1, 2, 5, 40, -40, 41, 12345, -12345, 1 << 30, kMaxOrder, kMinOrder}) {
                ExpectSameAsCutPower(x, n, p);
            }
            for (const int32_t n : {2, 5, 17, 40}) {
                TZorvan power(x);
                power.IntPower(n, p);
                power.StripTrailingZeros();
                int32_t exponent = 0;
                EXPECT_EQ(Digits(power), ExactPowerRounded(x, n, p, exponent))
                    << base << "^" << n << " at " << p;
                EXPECT_EQ(power.Exponent, exponent) << base << "^" << n << " at " << p;
            }
        }
    }
    EXPECT_TRUE(Messages().empty());
}

// Results beyond the Exponent's range on both ends, zero and the order 0: the same message and
// the number unchanged, or the same tiny or huge result, as the cut power.
TEST_F(PowerShortTest, ExponentRangeEndsAndSpecialOrders) {
    for (const int32_t p : {1, 16, 34, kShortPowerMaxDigits}) {
        for (const std::string& base : {std::string("2e1000000"), std::string("3.7e-1000000"),
                                        std::string("1.1e2147483"), std::string("0.7e-2147483")}) {
            const TZorvan x = Make(base, p);
            for (const int32_t n : {999, 1000, 1001, 2147, 2148, -999, -1000, -2148, 3000, -3000}) {
                ExpectSameAsCutPower(x, n, p);
            }
        }
        for (const int32_t n : {0, 1, -1, 2, -2}) ExpectSameAsCutPower(TZorvan(p), n, p);
        ExpectSameAsCutPower(Make("7.25", p), 0, p);
    }
}

// Powers 2 * 10^-(d + 1) units of digit p above or below a tie, for d on both sides of every
// check the short power's error bound may give (below the G = 9 N - p - D guard digits of its N
// words): x =
// t^(1/n) for a t with digits p + 1 .. p + d + 1 reading 50...02 or 49...98, so x^n rounds as t
// does. The short power must show t's rounding wherever it serves.
TEST_F(PowerShortTest, PowersAtEveryDistanceFromATie) {
    std::mt19937 rng(TestSeed(99));
    std::uniform_int_distribution<int> digit(0, 9);
    for (const int32_t p : {1, 5, 16, 34, 60, kShortPowerMaxDigits}) {
        for (const int32_t n : {3, 12345, kMaxOrder, -3, -12345, -kMaxOrder}) {
            const int32_t orderDigits = n == 3 || n == -3 ? 1 : (n == 12345 || n == -12345 ? 5 : 10);
            const int32_t guard = 9 * power_short::WordsFor(p, orderDigits) - p - orderDigits;
            for (int32_t d = std::max(1, guard - 14); d <= guard + 4; ++d) {
                for (const bool above : {true, false}) {
                    std::string text = "1.";
                    for (int32_t i = 1; i < p; ++i) text += static_cast<char>('0' + digit(rng));
                    text += above ? "5" + std::string(static_cast<size_t>(d - 1), '0') + "2"
                                  : "4" + std::string(static_cast<size_t>(d - 1), '9') + "8";
                    TZorvan rounded = Make(text, p + d + 2);
                    rounded.RoundToPrec(p);
                    rounded.StripTrailingZeros();
                    TZorvan x = Make(text, p);
                    if (n < 0) x.Reciprocal(2 * p + 70);
                    x.NRoot(n < 0 ? -n : n, 2 * p + 60);
                    SCOPED_TRACE("d = " + std::to_string(d) + ", t = " + text);
                    ExpectSameAsCutPower(x, n, p);
                    TZorvan power(x);
                    if (roots_detail::ShortIntPower(power, n, p)) {
                        power.StripTrailingZeros();
                        EXPECT_EQ(Digits(power), Digits(rounded));
                        EXPECT_EQ(power.Exponent, rounded.Exponent);
                    }
                }
            }
        }
    }
    EXPECT_TRUE(Messages().empty());
}

// The short power reads the base's limbs and writes the result's in every limb base: random bases
// of lengths around the words it reads, against the cut power, in bases 10 to 100000.
TEST_F(PowerShortTest, OtherLimbBases) {
    const EngineStateScope restore;
    std::mt19937 rng(TestSeed(1234));
    std::uniform_int_distribution<int32_t> coin(0, 1);
    for (const int32_t base : {10, 100, 1000, 10000, 100000}) {
        SetBaseVal(base);
        SCOPED_TRACE("base " + std::to_string(base));
        int32_t served = 0;
        for (const int32_t p : {1, 2, 5, 6, 7, 16, 17, 34, 35, 59, 100, 137, 200}) {
            const int64_t words = 9 * int64_t{power_short::WordsFor(p, 5)};
            for (const int64_t digits :
                 {int64_t{2}, int64_t{p} + 1, words - 1, words, words + 1, words + 7}) {
                const TZorvan x = RandomNumber(rng, digits, 2, coin(rng) == 1);
                ASSERT_EQ(x.Mantissa.Base, base);
                for (const int32_t n : {12345, -12345, 99999}) {
                    if (ExpectSameAsCutPower(x, n, p)) ++served;
                }
            }
        }
        // It declines the exact powers of bases such as 10 and some at p = 1, whose two words
        // leave the error bound few digits past p.
        EXPECT_GT(served, 13 * 6 * 3 * 9 / 10);
    }
}

// IntPower switches from the short power to the cut power after kShortPowerMaxDigits: on both
// sides the same representation as the cut power, and the short power declines beyond.
TEST_F(PowerShortTest, StraddlesTheSwitch) {
    std::mt19937 rng(TestSeed(7));
    for (int32_t p = kShortPowerMaxDigits - 2; p <= kShortPowerMaxDigits + 2; ++p) {
        for (const int32_t n : {2, 12345, -12345}) {
            const TZorvan x = RandomNumber(rng, p, 1);
            ExpectSameAsCutPower(x, n, p);
        }
    }
    EXPECT_GT(power_short::WordsFor(kShortPowerMaxDigits, 10), 0);
    EXPECT_LE(power_short::WordsFor(kShortPowerMaxDigits, 10), kShortPowerMaxWords);
}

}  // namespace
}  // namespace zorvan::testing
