// Tests that the word path of RoundToPrec(n) leaves exactly what the general path leaves.
//
// Every case runs round_detail::WordRoundToPrec and GeneralRoundToPrec on copies of the same number
// and compares the whole representation (every limb, Exponent, SigDigits); a declining word path
// must leave the number as it was, and the public RoundToPrec must leave what the general path
// leaves, messages included. Mantissas of every limb length from 1 to one past the word path's
// largest, of random and delicate digits (all nines, a five and zeros, trailing zeros, ties and
// carries into a new digit), both signs, zero, exponents at and near the range's ends.
#include <cstdint>
#include <limits>
#include <string>

#include "float/round_detail.h"
#include "float/thresholds.h"
#include "float_helpers.h"
#include "support/test_support.h"

namespace zorvan::testing {
namespace {

using round_detail::GeneralRoundToPrec;
using round_detail::WordRoundToPrec;

constexpr int64_t kLongestLimbs = static_cast<int64_t>(kWordRoundMaxLimbs) + 1;
constexpr int32_t kMaxExponent = std::numeric_limits<int32_t>::max();
constexpr int32_t kMinExponent = std::numeric_limits<int32_t>::min();

class WordRoundTest : public EngineTest, protected TRandomDigits {
protected:
    WordRoundTest() : TRandomDigits(20270103) {}

    int32_t Exponent() {
        switch (Uniform(0, 7)) {
            case 0:
                return kMaxExponent - static_cast<int32_t>(Uniform(0, 2));
            case 1:
                return kMinExponent + static_cast<int32_t>(Uniform(0, 2));
            default:
                return static_cast<int32_t>(Uniform(-40, 40));
        }
    }

    void ExpectSame(const TZorvan& a, int32_t n, const std::string& trace) {
        SCOPED_TRACE(trace + " n " + std::to_string(n) + " exp " + std::to_string(a.Exponent));
        TZorvan word(a);
        TZorvan general(a);
        GeneralRoundToPrec(general, n);
        if (WordRoundToPrec(word, n)) {
            ++served_;
            EXPECT_EQ(Representation(word), Representation(general));
            EXPECT_TRUE(word.CheckInvariants());
        } else {
            EXPECT_EQ(Representation(word), Representation(a));
        }
        ExpectSameRepresentationAsReference(
            a, [&](TZorvan& z) { z.RoundToPrec(n); }, [&](TZorvan& z) { GeneralRoundToPrec(z, n); },
            *recorder_);
        ++cases_;
    }

    int64_t served_ = 0;
    int64_t cases_ = 0;
};

// Every limb length 1 .. 9 and every n 1 .. 55, on random and delicate digits, signs, exponents
// (the largest one included, where the word path declines) and SigDigits drawn.
TEST_F(WordRoundTest, EveryLengthAndPrecisionMatchesTheGeneralPath) {
    for (int64_t limbs = 1; limbs <= kLongestLimbs; ++limbs) {
        for (int32_t n = 1; n <= 55; ++n) {
            for (int i = 0; i < 4; ++i) {
                const std::string x = DelicateDigits(DigitsOfLimbs(limbs));
                const TZorvan a =
                    NumberOf(x, Uniform(0, 1) == 1, Exponent(), static_cast<int32_t>(Uniform(1, 60)));
                ExpectSame(a, n, x);
            }
        }
    }
    EXPECT_GT(served_, cases_ / 2) << served_ << " of " << cases_;
}

// Rounding at the digit of a tie or of a run of nines, and one either side: 4, 5 and 6 after a
// prefix, with zeros after, so the carry runs through whole limbs and into a new leading digit
// (with and without a full top limb).
TEST_F(WordRoundTest, TiesAndCarriesThroughNines) {
    for (int64_t q = 1; q <= 47; ++q) {
        for (int i = 0; i < 9; ++i) {
            const std::string prefix =
                i % 3 != 0 ? std::string(static_cast<std::size_t>(q), '9') : RandomDigits(q);
            const char last = i % 3 == 0 ? '4' : (i % 3 == 1 ? '6' : '5');
            const int64_t zeros = Uniform(0, std::max<int64_t>(0, 47 - q));
            const std::string x = prefix + last + std::string(static_cast<std::size_t>(zeros), '0');
            const TZorvan a = NumberOf(x, Uniform(0, 1) == 1, static_cast<int32_t>(Uniform(-3, 3)), 16);
            for (int64_t dn = -1; dn <= 1; ++dn)
                ExpectSame(a, static_cast<int32_t>(std::max<int64_t>(1, q + dn)), x);
        }
    }
    EXPECT_EQ(served_, cases_);
}

// Zero keeps its digits and takes SigDigits n; a number with no more digits than n only raises
// SigDigits; at the largest Exponent the word path declines and the carry's message is the general
// path's; 9 limbs go to the general path.
TEST_F(WordRoundTest, ZeroShortNumbersAndTheSwitch) {
    for (const char* text : {"0", "-0", "7", "-123456", "999999.999999"}) {
        for (const int32_t n : {1, 3, 12, 100}) ExpectSame(Make(text, 5), n, text);
    }
    TZorvan top = NumberOf("99999", false, kMaxExponent, 8);
    TZorvan word(top);
    EXPECT_FALSE(WordRoundToPrec(word, 2));
    ExpectSame(top, 2, "99999 at the largest exponent");
    TZorvan nine = Make(RandomDigits(6 * static_cast<int64_t>(kWordRoundMaxLimbs) + 1), 16);
    word = nine;
    EXPECT_FALSE(WordRoundToPrec(word, 16));
    TZorvan eight = Make(RandomDigits(6 * static_cast<int64_t>(kWordRoundMaxLimbs)), 16);
    word = eight;
    EXPECT_TRUE(WordRoundToPrec(word, 16));
}

}  // namespace
}  // namespace zorvan::testing
