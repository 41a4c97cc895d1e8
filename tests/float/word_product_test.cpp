// Tests that the word paths of the rounded and the cut product leave exactly what the general paths leave.
//
// Every case runs a word path (product_detail::WordRoundedProduct, WordCutProduct) and the general
// one (RoundedFullProduct, GeneralCutProduct) on copies of the same receiver and compares the whole
// representation (every limb, Exponent, SigDigits); a declining word path must leave the receiver
// as it was, and the public Multiply must leave what the general path leaves, messages included.
// Factors of every limb length from 1 to one past the word paths' largest (so on both sides of the
// one-word product's kWordProductWideLimbs too), of random and delicate digits (all nines, powers
// of ten, trailing zeros, products on a rounding tie and on a carry into a new digit), both signs,
// zero, the same number as both factors, exponents near the range's ends.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "float/product_detail.h"
#include "float/thresholds.h"
#include "float_helpers.h"
#include "support/test_support.h"

namespace zorvan::testing {
namespace {

using product_detail::GeneralCutProduct;
using product_detail::RoundedFullProduct;
using product_detail::WordCutProduct;
using product_detail::WordLongRoundedProduct;
using product_detail::WordRoundedProduct;

constexpr int64_t kLongestLimbs = static_cast<int64_t>(kWordProductMaxLimbs) + 1;
constexpr int64_t kLongPathLimbs = static_cast<int64_t>(kWordProductLongMaxLimbs);
constexpr int32_t kMaxExponent = std::numeric_limits<int32_t>::max();
constexpr int32_t kMinExponent = std::numeric_limits<int32_t>::min();

class WordProductTest : public EngineTest, protected TRandomDigits {
protected:
    WordProductTest() : TRandomDigits(20270102) {}

    int32_t Exponent() {
        switch (Uniform(0, 5)) {
            case 0:
                return kMaxExponent - static_cast<int32_t>(Uniform(0, 40));
            case 1:
                return kMinExponent + static_cast<int32_t>(Uniform(0, 40));
            default:
                return static_cast<int32_t>(Uniform(-40, 40));
        }
    }

    // The rounded product by the word path against the general one, and Multiply(x, p) itself.
    // longPath: the long word path (WordLongRoundedProduct) in place of the short one.
    void ExpectSameRounded(const TZorvan& a, const TZorvan& b, int32_t p, const std::string& trace,
                           bool longPath = false) {
        SCOPED_TRACE(trace + " p " + std::to_string(p) + (longPath ? " long path" : ""));
        TZorvan word(a);
        TZorvan general(a);
        RoundedFullProduct(general, b, p);
        recorder_->Clear();
        if (longPath ? WordLongRoundedProduct(word, b, p) : WordRoundedProduct(word, b, p)) {
            ++served_;
            EXPECT_EQ(Representation(word), Representation(general));
            EXPECT_TRUE(word.CheckInvariants());
            EXPECT_TRUE(recorder_->Messages().empty());
        } else {
            EXPECT_EQ(Representation(word), Representation(a));
        }
        ExpectSameRepresentationAsReference(
            a, [&](TZorvan& z) { z.Multiply(b, p); }, [&](TZorvan& z) { RoundedFullProduct(z, b, p); },
            *recorder_);
        ++cases_;
    }

    // The cut product by the word path against the general one, and Multiply(x) itself.
    void ExpectSameCut(const TZorvan& a, const TZorvan& b, const std::string& trace) {
        SCOPED_TRACE(trace + " cut at sig " + std::to_string(a.SigDigits));
        TZorvan word(a);
        TZorvan general(a);
        GeneralCutProduct(general, b);
        recorder_->Clear();
        if (WordCutProduct(word, b)) {
            ++served_;
            EXPECT_EQ(Representation(word), Representation(general));
            EXPECT_TRUE(word.CheckInvariants());
            EXPECT_TRUE(recorder_->Messages().empty());
        } else {
            EXPECT_EQ(Representation(word), Representation(a));
        }
        ExpectSameRepresentationAsReference(
            a, [&](TZorvan& z) { z.Multiply(b); }, [&](TZorvan& z) { GeneralCutProduct(z, b); }, *recorder_);
        ++cases_;
    }

    int64_t served_ = 0;
    int64_t cases_ = 0;
};

// Every pair of limb lengths 1 .. 7, every precision 1 .. 50 on random pairs and on the delicate
// forms, signs and exponents drawn (near the range's ends too), SigDigits of the receiver drawn.
TEST_F(WordProductTest, EveryLengthAndPrecisionMatchesTheGeneralPath) {
    for (int64_t la = 1; la <= kLongestLimbs; ++la) {
        for (int64_t lb = 1; lb <= kLongestLimbs; ++lb) {
            for (int32_t p = 1; p <= 50; ++p) {
                const std::string x = DelicateDigits(DigitsOfLimbs(la));
                const std::string y = DelicateDigits(DigitsOfLimbs(lb));
                const bool near = Uniform(0, 3) == 0;
                const TZorvan a =
                    NumberOf(x, Uniform(0, 1) == 1, near ? Exponent() : static_cast<int32_t>(Uniform(-9, 9)),
                             static_cast<int32_t>(Uniform(1, 60)));
                const TZorvan b =
                    NumberOf(y, Uniform(0, 1) == 1, near ? Exponent() : static_cast<int32_t>(Uniform(-9, 9)),
                             static_cast<int32_t>(Uniform(1, 60)));
                ExpectSameRounded(a, b, p, x + " * " + y);
                ExpectSameCut(a, b, x + " * " + y);
            }
        }
    }
    // Most cases lie within the word paths' lengths and away from the range's ends.
    EXPECT_GT(served_, cases_ / 2) << served_ << " of " << cases_;
}

// The long word path: every pair of limb lengths 1 .. kWordProductLongMaxLimbs + 1 (so both
// sides of its largest and of the short path's), precisions around the product's length and
// drawn, on random and delicate digits, signs and exponents drawn; Multiply(x, p) itself too.
TEST_F(WordProductTest, TheLongPathMatchesTheGeneralPathAtEveryLength) {
    for (int64_t la = 1; la <= kLongPathLimbs + 1; ++la) {
        for (int64_t lb = 1; lb <= kLongPathLimbs + 1; ++lb) {
            const std::string x = DelicateDigits(DigitsOfLimbs(la));
            const std::string y = DelicateDigits(DigitsOfLimbs(lb));
            const bool near = Uniform(0, 5) == 0;
            const TZorvan a =
                NumberOf(x, Uniform(0, 1) == 1, near ? Exponent() : static_cast<int32_t>(Uniform(-9, 9)),
                         static_cast<int32_t>(Uniform(1, 250)));
            const TZorvan b =
                NumberOf(y, Uniform(0, 1) == 1, near ? Exponent() : static_cast<int32_t>(Uniform(-9, 9)),
                         static_cast<int32_t>(Uniform(1, 250)));
            const auto c = static_cast<int64_t>(x.size() + y.size());
            for (const int64_t p : {int64_t{1}, Uniform(1, 18), Uniform(19, 40), Uniform(1, c), c - 2, c - 1,
                                    c, c + 1, int64_t{500}}) {
                if (p < 1) continue;
                ExpectSameRounded(a, b, static_cast<int32_t>(p), x + " * " + y, true);
            }
        }
    }
    EXPECT_GT(served_, cases_ / 2) << served_ << " of " << cases_;
}

// Ties and carries through nines on the long path: (prefix . 5 or 4 or 6 . zeros) times powers of
// ten, 2 and a long power of ten, rounded at the digit of the 5 and one either side.
TEST_F(WordProductTest, TheLongPathOnTiesAndCarriesThroughNines) {
    const std::string longTen = "1" + std::string(150, '0');
    const std::string longTwo = "2" + std::string(100, '0');
    const std::string factors[] = {"1", "1000000", "2", longTen, longTwo};
    for (int64_t q = 1; q <= 200; q += Uniform(1, 4)) {
        for (int i = 0; i < 6; ++i) {
            const bool nines = i % 3 != 0;
            const std::string prefix =
                nines ? std::string(static_cast<std::size_t>(q), '9') : RandomDigits(q);
            const char last = i % 4 == 0 ? '4' : (i % 4 == 1 ? '6' : '5');
            const std::string y =
                prefix + last +
                std::string(static_cast<std::size_t>(Uniform(0, std::max<int64_t>(0, 210 - q))), '0');
            const std::string& f = factors[Uniform(0, 4)];
            const TZorvan a = NumberOf(f, Uniform(0, 1) == 1, static_cast<int32_t>(Uniform(-3, 3)), 16);
            const TZorvan b = NumberOf(y, Uniform(0, 1) == 1, static_cast<int32_t>(Uniform(-3, 3)), 16);
            for (int64_t dp = -1; dp <= 1; ++dp) {
                const auto p = static_cast<int32_t>(std::max<int64_t>(1, q + dp));
                ExpectSameRounded(a, b, p, f + " * " + y, true);
                ExpectSameRounded(b, a, p, y + " * " + f, true);
            }
        }
    }
    EXPECT_EQ(served_, cases_);
}

// The division by 10^k of the word paths against the 128-bit division, for every k: quotients and
// remainders at their ends (0, 1, 10^k - 1; quotients up to 2^64 - 1) and random ones.
TEST_F(WordProductTest, TheDivisionByAPowerOfTenIsExact) {
    __extension__ typedef unsigned __int128 TWide;
    std::mt19937_64 rng(20270102);
    for (int32_t k = 1; k <= 19; ++k) {
        uint64_t d = 1;
        for (int32_t i = 0; i < k; ++i) d *= 10;
        const uint64_t quotients[] = {0, 1, 2, d - 1, d, ~uint64_t{0}, ~uint64_t{0} - 1, ~uint64_t{0} / 2};
        const uint64_t remainders[] = {0, 1, d / 2, d - 2, d - 1};
        auto check = [&](uint64_t q, uint64_t r) {
            const TWide v = static_cast<TWide>(q) * d + r;
            uint64_t rem = 0;
            const uint64_t got = product_detail::DividePowerOfTenForTest(v, k, rem);
            ASSERT_EQ(got, q) << "k " << k << " r " << r;
            ASSERT_EQ(rem, r) << "k " << k << " q " << q;
        };
        for (const uint64_t q : quotients)
            for (const uint64_t r : remainders) check(q, r);
        for (int i = 0; i < 200000; ++i) check(rng(), rng() % d);
    }
}

// Products that lie on a rounding tie (a digit 5 and zeros after digit p), just beside one, or
// whose rounding carries through nines (into a new leading digit, with and without a full top
// limb), formed as (prefix . 5 or 4 or 6 . zeros) times 1, 2 or a power of ten with zeros.
TEST_F(WordProductTest, TiesAndCarriesThroughNines) {
    const char* const factors[] = {"1", "10", "1000000", "100000000000", "2", "20000"};
    for (int64_t q = 1; q <= 35; ++q) {
        for (int i = 0; i < 12; ++i) {
            const bool nines = i % 3 != 0;
            std::string prefix = nines ? std::string(static_cast<std::size_t>(q), '9') : RandomDigits(q);
            const char last = i % 4 == 0 ? '4' : (i % 4 == 1 ? '6' : '5');
            const std::string y =
                prefix + last +
                std::string(static_cast<std::size_t>(Uniform(0, std::max<int64_t>(0, 34 - q))), '0');
            const std::string f = factors[Uniform(0, 5)];
            const bool negative = Uniform(0, 1) == 1;
            const TZorvan a = NumberOf(f, negative, static_cast<int32_t>(Uniform(-3, 3)), 16);
            const TZorvan b = NumberOf(y, Uniform(0, 1) == 1, static_cast<int32_t>(Uniform(-3, 3)), 16);
            // The digit after p is the 5 (4, 6) when f is a power of ten; p one more or less too.
            for (int64_t dp = -1; dp <= 1; ++dp) {
                const auto p = static_cast<int32_t>(std::max<int64_t>(1, q + dp));
                ExpectSameRounded(a, b, p, f + " * " + y);
                ExpectSameRounded(b, a, p, y + " * " + f);
            }
        }
    }
    EXPECT_EQ(served_, cases_);
}

// Exact products of at most p digits keep every digit, trailing zeros included; zero factors give
// zero with Exponent 1 and SigDigits raised to p; the receiver as its own factor.
TEST_F(WordProductTest, ExactProductsZeroAndTheSameFactor) {
    const char* const texts[] = {"0",
                                 "-0",
                                 "1200",
                                 "-0.0500",
                                 "999999",
                                 "1000000000",
                                 "123456789012345678000000",
                                 "-999999999999999999999999999999999999"};
    for (const char* xt : texts) {
        for (const char* yt : texts) {
            for (const int32_t p : {1, 2, 5, 12, 16, 34, 36, 48, 49, 72, 100}) {
                const TZorvan a = Make(xt, 7);
                const TZorvan b = Make(yt, 30);
                ExpectSameRounded(a, b, p, std::string(xt) + " * " + yt);
                ExpectSameRounded(a, a, p, std::string(xt) + " squared");
                ExpectSameRounded(a, b, p, std::string(xt) + " * " + yt, true);
                SCOPED_TRACE(std::string(xt) + " by itself");
                TZorvan word(a);
                TZorvan general(a);
                RoundedFullProduct(general, general, p);
                if (WordRoundedProduct(word, word, p)) {
                    EXPECT_EQ(Representation(word), Representation(general));
                }
                TZorvan longWord(a);
                if (WordLongRoundedProduct(longWord, longWord, p)) {
                    EXPECT_EQ(Representation(longWord), Representation(general));
                }
            }
            ExpectSameCut(Make(xt, 1), Make(yt, 30), std::string(xt) + " * " + yt);
            ExpectSameCut(Make(xt, 16), Make(yt, 30), std::string(xt) + " * " + yt);
        }
    }
    TZorvan zero = Make("0", 3);
    zero.Exponent = 77;
    TZorvan word(Make("-4.5", 3));
    ASSERT_TRUE(WordRoundedProduct(word, zero, 20));
    EXPECT_EQ(Representation(word), "sign 0 base 1000000 exp 1 sig 20 limbs 0");
}

// The switch: factors of kWordProductMaxLimbs limbs take the word path, one limb more the general
// one; products whose result outgrows the inline limbs, and exponents where the result could leave
// the range, decline.
TEST_F(WordProductTest, TheWordPathsTakeShortFactorsOnly) {
    const std::string longest = RandomDigits(6 * static_cast<int64_t>(kWordProductMaxLimbs));
    const std::string tooLong = RandomDigits(6 * static_cast<int64_t>(kWordProductMaxLimbs) + 1);
    TZorvan z = Make(longest, 16);
    EXPECT_TRUE(WordRoundedProduct(z, Make(longest, 16), 16));
    z = Make(longest, 16);
    EXPECT_FALSE(WordRoundedProduct(z, Make(tooLong, 16), 16));
    z = Make(longest, 16);
    EXPECT_FALSE(WordRoundedProduct(z, Make(longest, 16), 60));  // 10 limbs of exact digits
    z = Make(longest, 30);
    EXPECT_FALSE(WordCutProduct(z, Make(longest, 16)));  // 72 digits, none cut at SigDigits 30
    z = Make(longest, 1);
    EXPECT_TRUE(WordCutProduct(z, Make(longest, 16)));
    // The long path: up to kWordProductLongMaxLimbs limbs, not one more, nor a zero factor.
    const std::string longest36 = RandomDigits(6 * kLongPathLimbs);
    z = Make(longest36, 16);
    EXPECT_TRUE(WordLongRoundedProduct(z, Make(longest36, 16), 500));
    z = Make(longest36, 16);
    EXPECT_FALSE(WordLongRoundedProduct(z, Make(RandomDigits(6 * kLongPathLimbs + 1), 16), 16));
    z = Make(longest36, 16);
    EXPECT_FALSE(WordLongRoundedProduct(z, Make("0", 16), 16));
    // Two long factors and a short p go to the high product; one more digit of p, or one factor a
    // limb shorter, to the long path.
    const std::string high34 = RandomDigits(6 * static_cast<int64_t>(kWordProductLongHighMinLimbs));
    const std::string below = RandomDigits(6 * static_cast<int64_t>(kWordProductLongHighMinLimbs) - 6);
    z = Make(longest36, 16);
    EXPECT_FALSE(WordLongRoundedProduct(z, Make(high34, 16), kWordProductLongHighMaxPrecision));
    z = Make(longest36, 16);
    EXPECT_TRUE(WordLongRoundedProduct(z, Make(high34, 16), kWordProductLongHighMaxPrecision + 1));
    z = Make(longest36, 16);
    EXPECT_TRUE(WordLongRoundedProduct(z, Make(below, 16), kWordProductLongHighMaxPrecision));
    TZorvan high = Make("2", 16);
    high.Exponent = kMaxExponent;
    z = Make("3", 16);
    EXPECT_FALSE(WordRoundedProduct(z, high, 16));
    TZorvan low = Make("2", 16);
    low.Exponent = kMinExponent;
    z = Make("3", 16);
    z.Exponent = 0;  // the product's Exponent may be kMinExponent - 1
    EXPECT_FALSE(WordRoundedProduct(z, low, 16));
    EXPECT_FALSE(WordLongRoundedProduct(z, low, 16));
    z = Make("3", 16);
    EXPECT_FALSE(WordLongRoundedProduct(z, high, 16));
}

}  // namespace
}  // namespace zorvan::testing
