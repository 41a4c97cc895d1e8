// Tests of x^y below kPowerFastMinDigits digits by the exponential's word path against the fast exponential.
//
// Power's dispatcher (short power with exp_word::Approximate on y ln |x|) against the same short power
// with the exponential's fast algorithm alone (log_detail::ShortPowerApproximationByFastExp), at every
// precision from 1 to just beyond kPowerFastMinDigits: the whole representation, the messages and the
// cache after the call. ZORVAN_TEST_SEED changes the random arguments.
#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "float/constants.h"
#include "float/engine.h"
#include "float/log_detail.h"
#include "float/thresholds.h"
#include "float_helpers.h"
#include "support/test_support.h"

namespace zorvan::testing {
namespace {

class PowerWordTest : public EngineTest {};

// Power's approximation as it was before the word path: the fast exponential below kPowerFastMinDigits
// (also in the recomputations near a tie, which may cross that size).
int32_t PowerByFastExp(TZorvan& x, const TZorvan& y, int32_t p) {
    if (p >= kPowerFastMinDigits) return log_detail::FastPowerApproximation(x, y, p);
    return log_detail::ShortPowerApproximationByFastExp(x, y, p);
}

// The cache's three slots in full.
std::string CacheText() {
    return Representation(CachedLn2()) + " | " + Representation(CachedLn10()) + " | " +
           Representation(CachedInvLn10());
}

// x^y at p by Power and by the path before: the representation, messages and the cache they leave, from a
// cache emptied to one digit (so that every request shows) and from the cache as the test left it. True
// when the call showed a message.
bool ExpectAsBefore(const TZorvan& x, const TZorvan& y, int32_t p, MessageRecorder& recorder) {
    SCOPED_TRACE(Full(x) + " ^ " + Full(y) + " at " + std::to_string(p));
    bool shown = false;
    for (const bool emptied : {true, false}) {
        std::string cache[2], representation[2];
        std::vector<std::string> messages[2];
        for (const bool viaWord : {true, false}) {
            const EngineStateScope restore;
            if (emptied) CachedLn2().SetSigDigits(1);
            recorder.Clear();
            TZorvan z(x);
            if (viaWord) {
                z.Power(y, p);
            } else {
                log_detail::PowerBy(z, y, p, PowerByFastExp);
            }
            EXPECT_TRUE(z.CheckInvariants());
            representation[viaWord] = Representation(z) + " " + Scientific(z) + " " + Normal(z);
            messages[viaWord] = recorder.Messages();
            cache[viaWord] = CacheText();
        }
        EXPECT_EQ(representation[1], representation[0]) << (emptied ? "emptied cache" : "warm cache");
        EXPECT_EQ(messages[1], messages[0]);
        EXPECT_EQ(cache[1], cache[0]);
        shown = shown || !messages[1].empty();
    }
    recorder.Clear();
    return shown;
}

// Adversarial pairs: x near 1 on either side of the 10^-3 and 10^-9 switches, powers of ten and two, whole
// y, tiny y, negative x with whole y, zero, results near powers of ten, |y ln x| near the word path's
// 10^6 and near the exponential's limit (its message).
TEST_F(PowerWordTest, AdversarialAsBefore) {
    struct TCase {
        const char* x;
        const char* y;
    };
    const TCase cases[] = {
        {"2.5", "1.5"},
        {"10", "3"},
        {"10", "-7"},
        {"100", "0.5"},
        {"1000", "1.5"},
        {"2", "10"},
        {"2", "0.5"},
        {"1024", "0.1"},
        {"4", "0.5"},
        {"38025", "0.5"},
        {"1.001", "7.5"},
        {"0.999", "7.5"},
        {"1.0011", "3"},
        {"0.9989", "3"},
        {"1.000000001", "3.7"},
        {"1.0000001", "3.7"},
        {"-2.5", "7"},
        {"-2", "-3"},
        {"-3", "4"},
        {"-1.5", "0.5"},
        {"2.5", "1e-15"},
        {"2.5", "1e-17"},
        {"2.5", "1e-30"},
        {"2.5", "1e-60"},
        {"0", "2.5"},
        {"0", "0"},
        {"0", "-1"},
        {"7.5", "0"},
        {"3e8", "1.2345e4"},
        {"3e8", "-1.2345e4"},
        {"3e8", "6.54321e7"},
        {"3e8", "4.6e7"},
        {"10", "450000"},
        {"10", "-450000"},
        {"2.718281828", "999999"},
        {"2.718281828", "1000001"},
        {"1e-5000", "0.3"},
        {"1e5000", "-0.3"},
        {"9.999999999999", "123.456"},
        {"123.456", "0.001"},
        {"0.5", "1e-3"},
        {"9.99999", "1"},
        {"1.00001", "1"},
        {"99.99999999", "0.5"},
        {"0.1", "2"},
        {"0.001", "1.5"},
        {"5", "1.5"},
        {"6.25", "-0.5"},
        {"2", "3.2e9"},
        {"10", "9.3e8"},
        {"10", "-9.4e8"},
        {"1.5", "5e9"},
        {"10", "6.4e8"},
        {"10", "-6.4e8"},
        {"10", "434294"},
        {"10", "-434294.4"},
        {"0.1", "434295"},
    };
    MessageRecorder recorder;
    int messages = 0;
    for (int32_t p = 1; p <= kPowerFastMinDigits + 2; ++p) {
        for (const TCase& c : cases)
            messages += ExpectAsBefore(Make(c.x, p), Make(c.y, p), p, recorder) ? 1 : 0;
    }
    // 0^-1, -1.5^0.5, and Exp's message for 2^3.2e9, 1.5^5e9 and 10^(+-9.3e8 or more) at every p.
    EXPECT_EQ(messages, 6 * (kPowerFastMinDigits + 2));
}

// Random x and y of every length up to p + 3 digits and of several sizes, at every p; and x of p digits
// near an exact square's root, to the power 0.5 (exact results and ties).
TEST_F(PowerWordTest, RandomAsBefore) {
    std::mt19937 rng(TestSeed(47));
    std::uniform_int_distribution<int32_t> exponent(-6, 6), yExponent(-3, 3), sign(0, 1);
    MessageRecorder recorder;
    for (int32_t p = 1; p <= kPowerFastMinDigits + 2; ++p) {
        std::uniform_int_distribution<int32_t> length(1, p + 3);
        for (int i = 0; i < 12; ++i) {
            const TZorvan x = RandomNumber(rng, length(rng), exponent(rng));
            const TZorvan y = RandomNumber(rng, length(rng), yExponent(rng), sign(rng) == 1);
            ExpectAsBefore(x, y, p, recorder);
        }
        // A negative x to a whole power.
        TZorvan whole = RandomNumber(rng, 2, 2, sign(rng) == 1);
        ExpectAsBefore(RandomNumber(rng, p, 1, true), whole, p, recorder);
        // The square of a number of p + 1 digits ending in 5, to the power 0.5: an exact tie.
        TZorvan root = RandomNumber(rng, p, 1);
        root.SetSigDigits(kExactSigDigits);
        TZorvan five = Make("5", 1);
        five.Exponent = 1 - p;
        root.Trunc(p - 1);
        root.Add(five);
        TZorvan square(root);
        square.MultiplyExact(root);
        square.SetSigDigits(p);
        ExpectAsBefore(square, Make("0.5", p), p, recorder);
    }
}

// The short power's approximation is right to the digits it claims (before the final rounding), against
// Power at p + 40 digits with the guard of 32 and the reference logarithm; and its least margin over the
// claim stays above two digits (the bound beside the code vouches for one; measured 3.3 here, 0.3 with
// the guard two digits short, 0.004 with the word path's exponential six digits short).
TEST_F(PowerWordTest, ApproximationKeepsItsClaim) {
    std::mt19937 rng(TestSeed(53));
    std::uniform_int_distribution<int32_t> exponent(-4, 4), yExponent(-2, 3), sign(0, 1);
    long double least = kNoErrorMargin;
    for (int32_t p = 1; p < kPowerFastMinDigits; ++p) {
        for (int i = 0; i < 20; ++i) {
            const TZorvan x = RandomNumber(rng, p + 2, exponent(rng));
            const TZorvan y = RandomNumber(rng, p, yExponent(rng), sign(rng) == 1);
            SCOPED_TRACE(Full(x) + " ^ " + Full(y) + " at " + std::to_string(p));
            TZorvan approx(x);
            const int32_t claimed = log_detail::ShortPowerApproximation(approx, y, p);
            ASSERT_GT(claimed, p);
            TZorvan truth(x);
            log_detail::PowerBy(truth, y, p + 40, log_detail::ReferencePowerApproximation);
            least = std::min(least, MarginOfClaim(truth, approx, claimed));
        }
    }
    EXPECT_GT(least, 2.0L);
}

}  // namespace
}  // namespace zorvan::testing
