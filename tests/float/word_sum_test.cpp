// Tests that the word path of the signed sum leaves exactly what the general sum leaves.
//
// Every case runs add_detail::WordSum and add_detail::GeneralSum on copies of the same receiver and
// compares the whole representation (every limb, Sign, Exponent, SigDigits); a declining word path
// must leave the receiver as it was, and Add / Subtract themselves must leave what the general sum
// leaves, messages included. Operands of every limb length from 1 to one past the path's largest,
// points from 0 to past kWordSumMaxDigits digits apart, of random and delicate digits (all nines
// against a unit, equal magnitudes that cancel, trailing zeros), both signs, the same number as
// both operands, operands dropped below the other's SigDigits, exponents near the range's ends.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "float/add_detail.h"
#include "float/thresholds.h"
#include "float_helpers.h"
#include "support/test_support.h"

namespace zorvan::testing {
namespace {

using add_detail::GeneralSum;
using add_detail::WordSum;

constexpr int64_t kLongestLimbs = static_cast<int64_t>(kWordSumMaxLimbs) + 1;
constexpr int32_t kMaxExponent = std::numeric_limits<int32_t>::max();
constexpr int32_t kMinExponent = std::numeric_limits<int32_t>::min();

class WordSumTest : public EngineTest, protected TRandomDigits {
protected:
    WordSumTest() : TRandomDigits(20270103) {}

    // s + sign * x by the word path against the general one, and Add / Subtract itself.
    void ExpectSame(const TZorvan& s, const TZorvan& x, int32_t sign, const std::string& trace) {
        SCOPED_TRACE(trace + (sign > 0 ? " plus" : " minus"));
        TZorvan word(s);
        TZorvan general(s);
        recorder_->Clear();
        const bool generalOk = GeneralSum(general, x, sign);
        const std::vector<std::string> generalMessages = recorder_->Messages();
        recorder_->Clear();
        if (WordSum(word, x, sign)) {
            ++served_;
            EXPECT_TRUE(generalOk);
            EXPECT_TRUE(generalMessages.empty());
            EXPECT_EQ(Representation(word), Representation(general));
            EXPECT_TRUE(word.CheckInvariants());
            EXPECT_TRUE(recorder_->Messages().empty());
        } else {
            EXPECT_EQ(Representation(word), Representation(s));
        }
        ExpectSameRepresentationAsReference(
            s,
            [&](TZorvan& z) {
                if (sign > 0) {
                    z.Add(x);
                } else {
                    z.Subtract(x);
                }
            },
            [&](TZorvan& z) { GeneralSum(z, x, sign); }, *recorder_);
        ++cases_;
    }

    int64_t served_ = 0;
    int64_t cases_ = 0;
};

// Every pair of limb lengths 1 .. 7, the points 0 .. 50 digits apart (both ways), both signs and
// both operations, SigDigits drawn so that far operands are sometimes dropped.
TEST_F(WordSumTest, EveryLengthAndAlignmentMatchesTheGeneralPath) {
    for (int64_t ls = 1; ls <= kLongestLimbs; ++ls) {
        for (int64_t lx = 1; lx <= kLongestLimbs; ++lx) {
            for (int64_t apart = -50; apart <= 50; ++apart) {
                const std::string sd = DelicateDigits(DigitsOfLimbs(ls));
                const std::string xd = DelicateDigits(DigitsOfLimbs(lx));
                const auto es = static_cast<int32_t>(Uniform(-5, 5));
                const TZorvan s = NumberOf(sd, Uniform(0, 1) == 1, es, static_cast<int32_t>(Uniform(1, 80)));
                // x's fraction digits differ from s's by `apart`.
                const auto ex = static_cast<int32_t>(static_cast<int64_t>(xd.size()) -
                                                     (static_cast<int64_t>(sd.size()) - es + apart));
                const TZorvan x = NumberOf(xd, Uniform(0, 1) == 1, ex, static_cast<int32_t>(Uniform(1, 80)));
                const int32_t sign = Uniform(0, 1) == 1 ? 1 : -1;
                ExpectSame(s, x, sign,
                           sd + " e" + std::to_string(es) + " and " + xd + " e" + std::to_string(ex));
            }
        }
    }
    EXPECT_GT(served_, cases_ / 5) << served_ << " of " << cases_;
}

// Carries through nines into a new digit and a new limb, borrows down to a shorter result, sums
// that cancel out (Exponent minus the fraction digits), the same number as both operands, zeros.
TEST_F(WordSumTest, CarriesBorrowsCancellationAndZero) {
    const char* const texts[] = {"0",
                                 "999999",
                                 "0.000001",
                                 "1",
                                 "-1",
                                 "999999999999999999999999999999999999",
                                 "0.000000000000000000000000000000000001",
                                 "0.5",
                                 "-0.50",
                                 "123456.789000",
                                 "-123456.789",
                                 "1000000",
                                 "-999999.999999",
                                 "0.0000000000000000000000000000000000001",
                                 "12345678901234567890123456789012345000"};
    for (const char* st : texts) {
        for (const char* xt : texts) {
            for (const int32_t sig : {1, 6, 16, 40, 100}) {
                const TZorvan s = Make(st, sig);
                const TZorvan x = Make(xt, 40);
                ExpectSame(s, x, 1, std::string(st) + " and " + xt);
                ExpectSame(s, x, -1, std::string(st) + " and " + xt);
                ExpectSame(s, s, 1, std::string(st) + " and itself");
            }
        }
    }
    TZorvan word = Make("1.25", 16);
    ASSERT_TRUE(WordSum(word, Make("1.2500", 16), -1));
    EXPECT_EQ(Representation(word), "sign 0 base 1000000 exp -4 sig 16 limbs 0");
}

// Operands at the ends of the range: sums whose Exponent may leave it, or whose cancelled zero's
// Exponent -f does not fit, go to the general path (which shows the message where one is due).
TEST_F(WordSumTest, ExponentsNearTheRangeEnds) {
    for (int i = 0; i < 3000; ++i) {
        const std::string sd = DelicateDigits(DigitsOfLimbs(Uniform(1, 6)));
        const std::string xd = Uniform(0, 3) == 0 ? sd : DelicateDigits(DigitsOfLimbs(Uniform(1, 6)));
        const bool top = Uniform(0, 1) == 1;
        const int32_t es = top ? kMaxExponent - static_cast<int32_t>(Uniform(0, 3))
                               : kMinExponent + static_cast<int32_t>(Uniform(0, 40));
        const auto ex = static_cast<int32_t>(
            std::clamp<int64_t>(int64_t{es} - Uniform(-3, 3), kMinExponent, kMaxExponent));
        const TZorvan s = NumberOf(sd, Uniform(0, 1) == 1, es, 50);
        const TZorvan x = NumberOf(xd, Uniform(0, 1) == 1, ex, 50);
        ExpectSame(s, x, Uniform(0, 1) == 1 ? 1 : -1, sd + " e" + std::to_string(es) + " and " + xd);
    }
    EXPECT_GT(served_, 0);
    EXPECT_LT(served_, cases_);
}

// The switch: operands of kWordSumMaxLimbs limbs take the word path, one limb more the general one;
// so do points so far apart that an aligned operand passes kWordSumMaxDigits digits.
TEST_F(WordSumTest, TheWordPathTakesShortAlignedOperandsOnly) {
    const auto longest = static_cast<int64_t>(6 * kWordSumMaxLimbs);
    TZorvan s = Make(RandomDigits(longest), 100);
    EXPECT_TRUE(WordSum(s, Make(RandomDigits(longest), 100), 1));
    s = Make(RandomDigits(longest), 100);
    EXPECT_FALSE(WordSum(s, Make(RandomDigits(longest + 1), 100), 1));
    // 1 + 10^-(k - 1) with k digits aligned: served up to kWordSumMaxDigits.
    for (int64_t k = 2; k <= kWordSumMaxDigits + 1; ++k) {
        TZorvan one = Make("1", 100);
        TZorvan tiny = Make("1", 100);
        tiny.Exponent = static_cast<int32_t>(2 - k);
        EXPECT_EQ(WordSum(one, tiny, 1), k <= kWordSumMaxDigits) << k;
    }
}

}  // namespace
}  // namespace zorvan::testing
