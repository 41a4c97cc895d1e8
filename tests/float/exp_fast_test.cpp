// Differential tests of the exponential: its fast algorithm against its reduction one, and Log and Power.
//
// Every Exp case runs both algorithms (float/exp_detail.h) on one operand, at precisions on both
// sides of every switch-over size of float/thresholds.h, and compares both text forms and SigDigits,
// the digits (trailing zeros aside) and the messages. ZORVAN_FAST_DIFF_ROUNDS multiplies the random
// rounds for a longer run (scripts/fast-diff exp); ZORVAN_TEST_SEED changes the operands.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "float/boundary_retry.h"
#include "float/exp_detail.h"
#include "float/log_detail.h"
#include "float/thresholds.h"
#include "float/transc_detail.h"
#include "float_helpers.h"
#include "support/test_support.h"
#include "support/threshold_lengths.h"

namespace zorvan::testing {
namespace {

class ExpFastTest : public EngineTest {};

// The precisions at which an Exp switch-over lies: the dispatcher's, and the fast algorithm's own in
// terms of p (the short argument's binary splitting is asked for p + kExpFastAccurateDigits).
std::initializer_list<int64_t> SwitchPrecisions() {
    static const std::initializer_list<int64_t> sizes = {kExpFastMinDigits,
                                                         kExpShortSplitMinDigits - kExpFastAccurateDigits};
    return sizes;
}

// Around the switch-over sizes, the limb size and the guard digits, up to 700.
const std::vector<int32_t>& Precisions() {
    static const std::vector<int32_t> precisions = [] {
        std::vector<int32_t> all = {2, 17, 30, 66, 95, 96, 97, 150, 299, 359, 360, 700};
        for (const int64_t p : LengthsAround(SwitchPrecisions())) all.push_back(static_cast<int32_t>(p));
        std::sort(all.begin(), all.end());
        all.erase(std::unique(all.begin(), all.end()), all.end());
        return all;
    }();
    return precisions;
}

class ExpFastCases : public ExpFastTest {
protected:
    // The fast algorithm against the reduction algorithm, each at every working precision.
    void ExpectExpSame(const TZorvan& x, int32_t p) {
        const auto fastOp = [p](TZorvan& z) { exp_detail::ExpFast(z, p); };
        const auto referenceOp = [p](TZorvan& z) { exp_detail::ExpByReduction(z, p); };
        TZorvan fast(x);
        fastOp(fast);
        fast.StripTrailingZeros();
        if (fast.Mantissa.fDigits.size() != 1 || fast.Mantissa.fDigits[0] != 1) {
            ExpectSameAsReference(x, "Exp(" + std::to_string(p) + ")", true, fastOp, referenceOp,
                                  recorder_.get());
            return;
        }
        // A power of ten: rounded up to from below it keeps p + 1 digits (Normal shows 10.0), reached
        // from on or above it p (10); the rule beside TZorvan::Exp lets the algorithms differ there,
        // in that trailing zero alone.
        SCOPED_TRACE("Exp(" + std::to_string(p) + ") of " + Full(x));
        fast.Assign(x);
        fastOp(fast);
        TZorvan reference(x);
        referenceOp(reference);
        EXPECT_EQ(Scientific(fast), Scientific(reference));
        EXPECT_EQ(fast.SigDigits, reference.SigDigits);
        EXPECT_EQ(fast.Compare(reference), 0);
        for (const TZorvan* z : {&fast, &reference}) EXPECT_LE(z->Mantissa.DigitCount(), p + 1);
    }
};

// TZorvan::Exp is the reduction algorithm below kExpFastMinDigits and the fast one from it, in every
// limb and in SigDigits, on arguments that take each of their paths.
TEST_F(ExpFastCases, DispatcherPicksByPrecision) {
    std::mt19937 rng(TestSeed(60));
    for (const int64_t p64 : LengthsAround({kExpFastMinDigits}, 3)) {
        const auto p = static_cast<int32_t>(p64);
        for (const TZorvan& x : {Make("1.5", p), Make("-0.003", p), RandomNumber(rng, p, 1, true),
                                 RandomNumber(rng, p, -3, false), Make("5e-" + std::to_string(p + 1), p)}) {
            ExpectSameRepresentationAsReference(
                x, [p](TZorvan& z) { z.Exp(p); },
                [p](TZorvan& z) {
                    if (p >= kExpFastMinDigits) {
                        exp_detail::ExpFast(z, p);
                    } else {
                        exp_detail::ExpByReduction(z, p);
                    }
                },
                *recorder_);
        }
    }
}

// Random arguments on both paths (|x| below 0.01: the series alone), both signs, k of either sign.
TEST_F(ExpFastCases, RandomArguments) {
    std::mt19937 rng(TestSeed(20240701));
    for (int32_t round = 0; round < FastDiffRounds(1); ++round) {
        for (const int32_t p : Precisions()) {
            for (const int64_t digits : {int64_t{p}, int64_t{p} / 3 + 1, int64_t{p} * 2 + 5}) {
                for (const int32_t exponent : {1, 0, -1, -2, -5, 3, 9}) {
                    ExpectExpSame(RandomNumber(rng, digits, exponent, (digits + exponent) % 2 == 0), p);
                }
            }
        }
        for (const int32_t p : {1000, 2000}) {
            for (const int32_t exponent : {1, 0, -2, 4}) {
                ExpectExpSame(RandomNumber(rng, p, exponent, exponent == 0), p);
            }
        }
        for (int draw = 0; draw < 20; ++draw) {
            const auto p = static_cast<int32_t>(DrawLength(rng, SwitchPrecisions()));
            const int64_t digits = DrawLength(rng, SwitchPrecisions());
            const int32_t exponent = std::uniform_int_distribution<int32_t>(-4, 2)(rng);
            ExpectExpSame(RandomNumber(rng, digits, exponent, draw % 2 == 0), p);
        }
    }
}

// Arguments whose e^x lies a hair from a tie (x = +-5 10^-(p+1), +-10^-(p/2)), next to powers
// of ten, whose reduction leaves a tiny or a half ln 2 remainder, all nines, and the message.
TEST_F(ExpFastCases, AdversarialArguments) {
    const std::string ln2 =
        "0."
        "6931471805599453094172321214581765680755001343602552541206800094933936219696947156058633269964186875"
        "42";
    for (const int32_t p : {2, 30, 60, 61, 97, 200, 359, 1000}) {
        const std::string ps = std::to_string(p);
        std::vector<std::string> texts = {"5e-" + std::to_string(p + 1),
                                          "-5e-" + std::to_string(p + 1),
                                          "1e-" + std::to_string(p / 2 + 1),
                                          "-1e-" + std::to_string(p / 2 + 1),
                                          "4.9999999e-" + std::to_string(p + 1),
                                          "1e-2",
                                          "-1e-2",
                                          "0.00999999999",
                                          "2.302585092994045684017991454684364207601",
                                          "-2.302585092994045684",
                                          "0.999999999999999999999999999",
                                          "1",
                                          "-1",
                                          "0.5",
                                          "10",
                                          "-10",
                                          "230.2585092994045684017991454684364",
                                          "1e-300",
                                          "-7e-9",
                                          "1488522234",
                                          "-1488522234",
                                          "1488522236",
                                          "1e9",
                                          "-2.5e-100",
                                          "1e-2000000000",
                                          "-3e-2000000000"};
        texts.push_back(ln2);  // r next to 0 after one ln 2 step
        texts.push_back("-" + ln2);
        texts.push_back(
            "20.7944154167983592825169636437452970422650040308076576236204002848018086590908");  // 30 ln 2
        texts.push_back(
            "0.3465735902799726547086160607290882840377500671801276270603400047466968109848");  // ln 2 / 2
        texts.push_back(std::string("0.") + std::string(static_cast<size_t>(p + 3), '9'));
        texts.push_back(std::string("-0.00") + std::string(static_cast<size_t>(p), '9'));
        for (const std::string& text : texts) ExpectExpSame(Make(text, p), p);
    }
}

// Short arguments (at most 12 mantissa digits and 12 after the point, |x| < 10) take the binary
// splitting of the series from a few hundred digits on; the longest such ones, both signs, the
// largest magnitudes, and neighbours that just miss it (13 digits, |x| >= 10) on either side.
TEST_F(ExpFastCases, ShortArguments) {
    const std::vector<std::string> texts = {
        "1", "-1", "0.5", "-0.5", "2.5", "9.99999999999", "-9.87654321012", "0.000000000001",
        "-0.000000000007", "1.23456789012", "0.123456789012", "0.0123456789012", "-1.5e-11", "3e-12", "0.001",
        "-0.01", "6.93147180559", "10", "-10", "1.234567890123", "9.999999999999", "0.3", "-0.3", "0.01",
        "0.2", "-0.693147180559", "-0.593147180559", "-0.1", "-0.099999999999", "-1.03972077084",
        "0.346573590279",
        // r = x + ln 2 a hair below 0.1 (k = 0) and above it (k = -1)
        "-0.59314718056", "-0.593147180559", "0.1", "1.69314718056"};
    std::vector<int64_t> precisions = LengthsAround({kExpShortSplitMinDigits - kExpFastAccurateDigits}, 3);
    for (const int64_t p : {399, 400, 401, 433, 600, 1001, 2000}) precisions.push_back(p);
    for (const int64_t p64 : precisions) {
        const auto p = static_cast<int32_t>(p64);
        for (const std::string& text : texts) ExpectExpSame(Make(text, p), p);
    }
}

// Long precisions, where the series runs many blocks and each at the digits its weight leaves:
// reduced arguments of every size (near 1, near 0.1, tiny enough for the series alone) and a
// remainder a hair from a tie.
TEST_F(ExpFastCases, LongPrecisionsManyBlocks) {
    std::mt19937 rng(TestSeed(41));
    for (const int32_t p : {2500, 4001}) {
        for (const int32_t exponent : {1, 0, -1, -2, 2}) {
            ExpectExpSame(RandomNumber(rng, p, exponent, exponent % 2 != 0), p);
        }
        ExpectExpSame(Make("5e-" + std::to_string(p + 1), p), p);
        ExpectExpSame(Make(std::string("0.") + std::string(static_cast<size_t>(p + 3), '9'), p), p);
    }
}

// From about 4000 digits e^r comes from pieces of r of doubling length, each by binary splitting:
// reduced arguments of both signs and every size, pieces that are zero or a single digit at a
// piece edge, a tie next to one, and the leading digit on either side of the deepest position that
// still takes the pieces; the precisions straddle the switch on the general path (e^r at p +
// kExpFastReducedDigits) and on the series path (p + kExpSeriesAccurateDigits).
TEST_F(ExpFastCases, LongArgumentsInPieces) {
    std::mt19937 rng(TestSeed(4093));
    const auto zeros = [](int64_t n) { return std::string(static_cast<size_t>(n), '0'); };
    constexpr int32_t kGeneral = kExpLongSplitMinDigits - kExpFastReducedDigits;
    constexpr int32_t kSeries = kExpLongSplitMinDigits - kExpSeriesAccurateDigits;
    for (const int32_t p : {kSeries - 1, kSeries}) ExpectExpSame(RandomNumber(rng, p, -2, p == kSeries), p);
    for (const int32_t p : {kGeneral - 1, kGeneral}) {
        for (const int32_t exponent : {0, -1})
            ExpectExpSame(RandomNumber(rng, p, exponent, exponent == 0), p);
        if (p < kGeneral) continue;
        const std::vector<std::string> texts = {
            "0.5" + zeros(10) + "1" + zeros(23) + "7",   // digits 12, 13 and 37
            "-0.3" + zeros(10) + "9" + zeros(11) + "1",  // ends of the second piece
            "0.1" + zeros(3994) + "3",                   // below the cut
            "5e-" + std::to_string(p + 1),
            "-1e-39",
            "-7.3e-40",
            "2.1e-41",  // the series alone
            "1e" + std::to_string(kExpLongMinExponent - 1),
            "-9.9e" + std::to_string(kExpLongMinExponent - 2),
            "0." + std::string(static_cast<size_t>(p + 3), '9')};
        for (const std::string& text : texts) ExpectExpSame(Make(text, p), p);
    }
}

// The argument read with other digits than the precision asked for.
TEST_F(ExpFastCases, OtherPrecisionsThanTheOperand) {
    std::mt19937 rng(TestSeed(5));
    for (const int32_t p : {20, 64, 500}) {
        for (const int64_t digits : {int64_t{1}, int64_t{2}, int64_t{40}, int64_t{3000}}) {
            ExpectExpSame(RandomNumber(rng, digits, 1, false), p);
            ExpectExpSame(RandomNumber(rng, digits, -3, true), p);
        }
    }
}

// Log's Newton iteration (below 360 digits, shown cut), its corrected series from 360 on, and
// Power all run Exp inside: Log and Power against their reference algorithms, and LogNewton, which
// is not recomputed near a boundary, against the cut logarithm wherever its digits after the shown
// ones lie further from a cut boundary than the digits it is good to.
TEST_F(ExpFastTest, LogAndPowerThroughExp) {
    const auto referenceLog = [](int32_t p) {
        return [p](TZorvan& z) { log_detail::LogBy(z, p, log_detail::ReferenceLogApproximation); };
    };
    std::mt19937 rng(TestSeed(77));
    for (int32_t round = 0; round < FastDiffRounds(1); ++round) {
        for (const int32_t p : {20, 40, 60, 100, 250, 359, 360, 600}) {
            for (const int32_t exponent : {1, 0, 3, -20}) {
                const TZorvan x = RandomNumber(rng, p, exponent, false);
                ExpectSameAsReference(
                    x, "Log(" + std::to_string(p) + ")", false, [p](TZorvan& z) { z.Log(p); },
                    referenceLog(p), recorder_.get());
                TZorvan newton(x);
                newton.LogNewton(p);
                const bool nearOne = transc_detail::ExactlyMinusOne(x).Exponent <= kLogSeriesMaxExponent;
                if (p < kLogCoreSeriesFrom && !nearOne &&
                    !boundary_retry::NearBoundary(newton, p + 1, kLogNewtonAccurateDigits - 1,
                                                  boundary_retry::TShownDigits::Cut)) {
                    ExpectSameAsReference(
                        x, "LogNewton(" + std::to_string(p) + ")", false, [p](TZorvan& z) { z.LogNewton(p); },
                        referenceLog(p), recorder_.get());
                }
                const TZorvan y = RandomNumber(rng, p / 2 + 1, 1, exponent == 0);
                ExpectSameAsReference(
                    x, "Power(" + Full(y) + ", " + std::to_string(p) + ")", true,
                    [&y, p](TZorvan& z) { z.Power(y, p); },
                    [&y, p](TZorvan& z) {
                        log_detail::PowerBy(z, y, p, log_detail::ReferencePowerApproximation);
                    },
                    recorder_.get());
            }
        }
    }
    for (const int32_t p : {60, 100, 359}) {
        for (const char* text : {"2", "10", "0.5", "1.0000000000000000001", "0.99999999999999", "1e100"}) {
            ExpectSameAsReference(
                Make(text, p), std::string("Log of ") + text, false, [p](TZorvan& z) { z.Log(p); },
                referenceLog(p), recorder_.get());
        }
    }
}

}  // namespace
}  // namespace zorvan::testing
