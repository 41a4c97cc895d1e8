// Differential tests of the fast logarithm: Log, Log10 and Power show what the reference algorithms show.
//
// Every case runs the operation on one argument with the fast algorithm and with the reference
// (both called directly, float/log_detail.h, at every precision: each has to meet the rule beside
// TZorvan::Log) and compares both text forms and SigDigits; where the operation rounds, the rounded
// digits too (trailing zeros aside). ZORVAN_FAST_DIFF_ROUNDS multiplies the
// random rounds for a longer run (scripts/fast-diff log); ZORVAN_TEST_SEED changes the arguments.
#include "float/log_fast.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "float/constants.h"
#include "float/engine.h"
#include "float/log_detail.h"
#include "float/thresholds.h"
#include "float/transc_detail.h"
#include "float_helpers.h"
#include "support/test_support.h"
#include "support/threshold_lengths.h"

namespace zorvan::testing {
namespace {

class LogFastTest : public EngineTest {};

// p + 1 random digits, or (tie) p random digits and a 5 after them (same Exponent: the mantissa
// gains a digit after the others), exact.
TZorvan RandomOrTie(std::mt19937& rng, int32_t p, int32_t exponent, bool tie) {
    TZorvan c = RandomNumber(rng, tie ? p : int64_t{p} + 1, exponent);
    if (tie) {
        TZorvan five;
        five.Assign(int64_t{5});
        c.Mantissa.ShiftLeftNum(1);
        c.Mantissa.Add(five.Mantissa);
        c.SetSigDigits(kExactSigDigits);
    }
    return c;
}

void FastLog(TZorvan& z, int32_t p) { log_detail::LogBy(z, p, log_detail::FastOrReferenceLogApproximation); }
// The fast logarithm by the arithmetic-geometric mean at every p (Log takes it from
// kLogByExpMaxDigits digits on), the reference where it declines.
transc_detail::TLogApproximation MeanOrReference(TZorvan& x, int32_t p) {
    transc_detail::TLogApproximation a;
    if (log_detail::FastLogApproximationBy(x, p, a, log_fast::LogByMean)) return a;
    return log_detail::ReferenceLogApproximation(x, p);
}
void MeanLog(TZorvan& z, int32_t p) { log_detail::LogBy(z, p, MeanOrReference); }
void ReferenceLog(TZorvan& z, int32_t p) { log_detail::LogBy(z, p, log_detail::ReferenceLogApproximation); }
void FastPower(TZorvan& z, const TZorvan& y, int32_t p) {
    log_detail::PowerBy(z, y, p, log_detail::FastPowerApproximation);
}
void ReferencePower(TZorvan& z, const TZorvan& y, int32_t p) {
    log_detail::PowerBy(z, y, p, log_detail::ReferencePowerApproximation);
}

// Log rounds except below kLogCoreSeriesFrom digits on its direct path (x below 1000 away from 1,
// and x down to 10^-4933), where it is cut; comparing the texts covers both.
void ExpectLogSame(const TZorvan& x, int32_t p) {
    TZorvan distance(x);
    distance.SetSigDigits(kExactSigDigits);
    TZorvan one;
    one.AssignOne();
    distance.Subtract(one);
    const bool nearOne = distance.IsZero() || distance.Exponent <= kLogSeriesMaxExponent;
    const bool cut = p < kLogCoreSeriesFrom && x.Exponent <= kLogDirectMaxExponent &&
                     x.Exponent >= kLogDirectMinExponent && !nearOne;
    ExpectSameAsReference(
        x, "Log(" + std::to_string(p) + ")", !cut, [p](TZorvan& z) { FastLog(z, p); },
        [p](TZorvan& z) { ReferenceLog(z, p); });
}

// The mean against the reference, as ExpectLogSame.
void ExpectMeanLogSame(const TZorvan& x, int32_t p) {
    const bool cut = p < kLogCoreSeriesFrom && x.Exponent <= kLogDirectMaxExponent &&
                     x.Exponent >= kLogDirectMinExponent &&
                     transc_detail::ExactlyMinusOne(x).Exponent > kLogSeriesMaxExponent;
    ExpectSameAsReference(
        x, "Log(" + std::to_string(p) + ") by the mean", !cut, [p](TZorvan& z) { MeanLog(z, p); },
        [p](TZorvan& z) { ReferenceLog(z, p); });
}

void ExpectLog10Same(const TZorvan& x, int32_t p) {
    ExpectSameAsReference(
        x, "Log10(" + std::to_string(p) + ")", true,
        [p](TZorvan& z) { log_detail::Log10By(z, p, log_detail::FastOrReferenceLogApproximation); },
        [p](TZorvan& z) { log_detail::Log10By(z, p, log_detail::ReferenceLogApproximation); });
}

void ExpectPowerSame(const TZorvan& x, const TZorvan& y, int32_t p) {
    ExpectSameAsReference(
        x, "Power(" + Full(y) + ", " + std::to_string(p) + ")", true,
        [&y, p](TZorvan& z) { FastPower(z, y, p); }, [&y, p](TZorvan& z) { ReferencePower(z, y, p); });
}

// 1 + sign 10^-k (k >= 1), exact, with SigDigits p.
TZorvan OnePlusPowerOfTen(int32_t sign, int32_t k, int32_t p) {
    TZorvan z;
    z.AssignOne();
    z.SetSigDigits(kExactSigDigits);
    TZorvan d;
    d.AssignOne();
    d.Exponent = 1 - k;
    if (sign < 0) d.ChangeSign();
    z.Add(d);
    z.SetSigDigits(p);
    return z;
}

// Around the fast path's start (100), LogCore's (360), and a few more up to 2000.
const std::vector<int32_t>& Precisions() {
    static const std::vector<int32_t> precisions = [] {
        std::vector<int32_t> v = {2, 7, 30, 120, 599, 1000, 2000};
        for (const int64_t n : LengthsAround({kLogFastFrom, kLogCoreSeriesFrom}, 1))
            v.push_back(static_cast<int32_t>(n));
        std::sort(v.begin(), v.end());
        return v;
    }();
    return precisions;
}

TEST_F(LogFastTest, LogOfRandomArguments) {
    std::mt19937 rng(TestSeed(20240612));
    for (int32_t round = 0; round < FastDiffRounds(1); ++round) {
        for (const int32_t p : Precisions()) {
            const std::vector<int32_t> exponents =
                p <= kLogCoreSeriesFrom ? std::vector<int32_t>{1, 0, -1, 2, 3, 4, -7, 300, -5000, 5000}
                                        : std::vector<int32_t>{1, 0, 3, 4, -5000};
            for (const int64_t digits : {int64_t{p}, int64_t{p} / 3 + 1, int64_t{p} * 2 + 5}) {
                for (const int32_t exponent : exponents)
                    ExpectLogSame(RandomNumber(rng, digits, exponent), p);
            }
        }
    }
    EXPECT_TRUE(Messages().empty());
}

// Arguments near 1 on both sides of the series' start (|x - 1| = 10^-3) and of the fast path's
// limit (10^-(p / 240)), powers of ten (exact multiples of ln 10), all nines and their neighbours.
TEST_F(LogFastTest, LogNearOnePowersOfTenAndNines) {
    for (const int32_t p : Precisions()) {
        for (const int32_t sign : {1, -1}) {
            for (const int32_t k :
                 {1, 2, 3, 4, 5, p / kLogFastSeriesRatio, p / kLogFastSeriesRatio + 1, p / 40, p / 2, p + 2,
                  p + kLogGuardDigits, p + kLogGuardDigits + 1, p + 20}) {
                if (k >= 1) ExpectLogSame(OnePlusPowerOfTen(sign, k, p), p);
            }
        }
        for (const char* text :
             {"2", "0.5", "10", "100", "1000", "0.1", "0.001", "1e-4932", "1e-4933", "9.999e-4934", "1e100",
              "999", "1001", "2.718281828459045235360287", "0.3678794411714423215955"}) {
            ExpectLogSame(Make(text, p), p);
        }
        for (const int64_t digits : {int64_t{p} - 1, int64_t{p}, int64_t{p} + 1, 2 * int64_t{p} + 2}) {
            if (digits < 1) continue;
            TZorvan nines(static_cast<int32_t>(digits));
            nines.Assign(std::string(static_cast<size_t>(digits), '9'));
            for (const int32_t exponent : {3, 0, 2, -1, 1}) {
                nines.Exponent = exponent;  // 999, 0.999...9, 99.9..., 0.0999..., 9.99...
                ExpectLogSame(nines, p);
            }
        }
    }
    EXPECT_TRUE(Messages().empty());
}

// x = e^c rounded far beyond p, for c with p + 1 (cut paths) or p digits and a 5 after them
// (rounded paths): ln x lies a hair from the boundary the shown digits must settle.
TEST_F(LogFastTest, LogNextToCutAndRoundingBoundaries) {
    std::mt19937 rng(TestSeed(77));
    for (const int32_t p : {7, 30, kLogFastFrom, kLogFastFrom + 1, 300, kLogCoreSeriesFrom, 700}) {
        for (const int32_t exponent : {1, 0, -1, 2, 4}) {
            for (const bool tie : {false, true}) {
                TZorvan c = RandomOrTie(rng, p, exponent, tie);
                TZorvan x(c);
                x.Exp(p + 40);
                x.SetSigDigits(p);
                ExpectLogSame(x, p);
            }
        }
    }
    EXPECT_TRUE(Messages().empty());
}

// Below the crossover to the mean, ln x = k ln 10 + j ln 2 + y0 + ln(s e^-y0): arguments that are
// exact powers of 2 and 10 (s = 1, no series), s next to the halving points sqrt 2, 2 sqrt 2 and
// 4 sqrt 2, s next to 1 from either side, and huge and tiny exponents, on both sides of 5000 and
// 2500 (where the crossover to the mean lay before) and of 2000 working digits (1988, 1989 for
// |ln x| >= 0.1), from where y0 comes from the same evaluation at a quarter of the digits.
TEST_F(LogFastTest, LogByOneExponential) {
    const std::vector<std::string> texts = {"2",
                                            "4",
                                            "8",
                                            "10",
                                            "20",
                                            "0.5",
                                            "0.125",
                                            "1e5",
                                            "2e-7",
                                            "8e300",
                                            "1.6e-299",
                                            "5",
                                            "3",
                                            "1.41421356237309504880168872420969807856967187537694",
                                            "1.41421356237309504880168872420969807856967187537695",
                                            "2.82842712474619009760337744841939615713934375075389",
                                            "5.65685424949238019520675489683879231427868750150778",
                                            "1.41421356237",
                                            "1.41421356238",
                                            "2.828427124746",
                                            "5.656854249492",
                                            "9.99999999999999999999",
                                            "1.00000000001",
                                            "0.999999999999",
                                            "1.25e1000",
                                            "7.0710678118654752440084436210484903928483593768847e-1",
                                            "6.02214076e23"};
    for (const int32_t p : {100, 361, 700, 1000, 2000, 2499, 2500}) {
        for (const std::string& text : texts) ExpectLogSame(Make(text, p), p);
    }
    // At the switches, one of each kind: s = 1, next to a halving point from either side, next to 1.
    // Working digits of p + kLogFastWantedExtraDigits + kLogByExpSlackDigits for |ln x| >= 0.1.
    const int32_t refineFrom = kLogByExpRefineMinDigits - kLogFastWantedExtraDigits - kLogByExpSlackDigits;
    for (const int32_t p :
         {refineFrom - 1, refineFrom, kLogByExpOwnCacheMaxDigits - 1, kLogByExpOwnCacheMaxDigits}) {
        for (const size_t i : {size_t{3}, size_t{13}, size_t{14}, size_t{21}, size_t{23}, size_t{26}}) {
            ExpectLogSame(Make(texts[i], p), p);
        }
    }
}

// The arithmetic-geometric mean, which Log takes from kLogByExpMaxDigits digits on, at every
// precision of the other tests: random arguments of every size, near 1, powers of ten, huge and
// tiny ones, and next to cut and rounding boundaries.
TEST_F(LogFastTest, LogByTheMean) {
    std::mt19937 rng(TestSeed(1729));
    for (const int32_t p : Precisions()) {
        for (const int32_t exponent : {1, 0, -1, 3, 4, -7, 300, -5000, 5000}) {
            ExpectMeanLogSame(RandomNumber(rng, p, exponent), p);
        }
        for (const char* text :
             {"2", "10", "1e100", "0.001", "999", "1.41421356237", "9.99999999999999999999"}) {
            ExpectMeanLogSame(Make(text, p), p);
        }
        for (const int32_t sign : {1, -1}) {
            for (const int32_t k : {3, 4, 9, p / kLogFastSeriesRatio + 1})
                ExpectMeanLogSame(OnePlusPowerOfTen(sign, k, p), p);
        }
        for (const bool tie : {false, true}) {
            TZorvan c = RandomOrTie(rng, p, 0, tie);
            c.Exp(p + 40);
            c.SetSigDigits(p);
            ExpectMeanLogSame(c, p);
        }
    }
    for (const int32_t p : {3000, 5000}) ExpectMeanLogSame(RandomNumber(rng, p, 1), p);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(LogFastTest, Log10AndPowerFollow) {
    std::mt19937 rng(TestSeed(3));
    for (const int32_t p : {2, 30, 70, 100, 200, 400, 1000}) {
        for (const char* text : {"1000", "2", "0.001", "1e-5000", "12345.678", "1.0005", "0.9999"}) {
            ExpectLog10Same(Make(text, p), p);
        }
        for (const int32_t exponent : {1, 0, 5, -3, 3000}) ExpectLog10Same(RandomNumber(rng, p, exponent), p);
        const TZorvan half = Make("0.5", p);
        ExpectPowerSame(Make("2", p), half, p);
        ExpectPowerSame(Make("38025", p), half, p);
        ExpectPowerSame(RandomNumber(rng, p, 1), RandomNumber(rng, 12, 1), p);
        ExpectPowerSame(RandomNumber(rng, p, 0), RandomNumber(rng, 5, -2), p);
        ExpectPowerSame(Make("-3", p), Make("5", p), p);
        ExpectPowerSame(OnePlusPowerOfTen(1, 6, p), RandomNumber(rng, p, 4), p);
    }
    EXPECT_TRUE(Messages().empty());
}

// Power's working digits follow the size of y ln |x|: around the precision the shorter guard
// starts at, around the size where it hands back to the guard of 32 (|y ln x| near 10^9), next to
// 1 (where it keeps the guard of 32), with exact results and ties that only the recomputation
// settles, tiny and huge y, and a negative base.
TEST_F(LogFastTest, PowerGuardFollowsTheArgument) {
    struct TCase {
        const char* x;
        const char* y;
    };
    const TCase cases[] = {
        {"4", "0.5"},
        {"0.0625", "0.25"},
        {"1024", "0.1"},
        {"10", "3"},
        {"2", "-3"},
        {"1.44", "1.5"},
        {"-2.5", "7"},
        {"7.5", "0"},
        {"3e8", "1.2345e6"},
        {"3e8", "-1.2345e7"},
        {"3e8", "6.54321e7"},
        {"1.00000001", "1e15"},
        {"1.0000001", "1e16"},
        {"0.999999999", "3.7"},
        {"1.000000001", "3.7"},
        {"1.0000000001", "-3.7"},
        {"1e-5000", "0.3"},
        {"2.5", "1e-30"},
        {"9.999999999999", "123.456"},
    };
    std::mt19937 rng(TestSeed(11));
    for (const int32_t p :
         {kPowerFastMinDigits - 1, kPowerFastMinDigits, kPowerFastMinDigits + 1, 100, 361, 1000, 2000}) {
        for (const TCase& c : cases) ExpectPowerSame(Make(c.x, p), Make(c.y, p), p);
        // A square of a number of p + 1 digits ending in 5, to the power 0.5: an exact tie.
        TZorvan root = RandomNumber(rng, p, 1);
        root.SetSigDigits(kExactSigDigits);
        TZorvan five = Make("5", 1);
        five.Exponent = 1 - p;  // 5 units of digit p + 1 of a number in [1, 10)
        root.Trunc(p - 1);
        root.Add(five);
        TZorvan square(root);
        square.MultiplyExact(root);
        square.SetSigDigits(p);
        ExpectPowerSame(square, Make("0.5", p), p);
        ExpectPowerSame(RandomNumber(rng, p, 3), RandomNumber(rng, p, 2), p);
        ExpectPowerSame(RandomNumber(rng, p, -40), RandomNumber(rng, p / 2 + 1, 0, true), p);
    }
    EXPECT_TRUE(Messages().empty());
}

// Power asks for the logarithm constants as the guard of 32 makes it ask, whatever its working
// digits, where x lies 10^-3 or more from 1 or within 10^-9 of it: after it, a freshly emptied
// cache records what it records after the reference Power.
TEST_F(LogFastTest, PowerLeavesTheCacheAsTheReference) {
    struct TCase {
        const char* x;
        const char* y;
    };
    const TCase cases[] = {{"2.5", "1.5"}, {"3e8", "1.2345e6"}, {"0.001", "-7.25"}, {"1.001", "2"}};
    for (const int32_t p : {kPowerFastMinDigits, 100, 1000, 2600}) {
        for (const TCase& c : cases) {
            SCOPED_TRACE(std::string(c.x) + "^" + c.y + " at " + std::to_string(p));
            int32_t recorded[2] = {0, 0};
            for (const bool fast : {true, false}) {
                const EngineStateScope restore;
                CachedLn2().SetSigDigits(1);  // the next request refills for exactly what it asks
                TZorvan x = Make(c.x, p);
                fast ? FastPower(x, Make(c.y, p), p) : ReferencePower(x, Make(c.y, p), p);
                recorded[fast ? 0 : 1] = CachedLn2().SigDigits;
            }
            EXPECT_EQ(recorded[0], recorded[1]);
            EXPECT_GT(recorded[0], 1);
        }
        // Within 10^-9 of 1 the logarithm's own requests alone (here none: the series near 1).
        for (const char* near : {"1.000000000001", "0.9999999999993"}) {
            SCOPED_TRACE(std::string(near) + "^3.7 at " + std::to_string(p));
            int32_t recorded[2] = {0, 0};
            for (const bool fast : {true, false}) {
                const EngineStateScope restore;
                CachedLn2().SetSigDigits(1);
                TZorvan x = Make(near, p);
                fast ? FastPower(x, Make("3.7", p), p) : ReferencePower(x, Make("3.7", p), p);
                recorded[fast ? 0 : 1] = CachedLn2().SigDigits;
            }
            EXPECT_EQ(recorded[0], recorded[1]);
        }
    }
}

// Every logarithm that reads the constants first asks for p + kLogCacheGuardDigits digits: away
// from 1 (where the fast one works with fewer digits than that) a freshly emptied cache records the
// same after the fast logarithm as after the reference, on the direct and on the scaled region.
TEST_F(LogFastTest, LogLeavesTheCacheAsTheReference) {
    for (const int32_t p : {kLogFastFrom, 361, 1000, 2600}) {
        for (const char* text : {"2.5", "0.0123", "3e8", "1e-5000"}) {
            SCOPED_TRACE(std::string(text) + " at " + std::to_string(p));
            int32_t recorded[2] = {0, 0};
            for (const bool fast : {true, false}) {
                const EngineStateScope restore;
                CachedLn2().SetSigDigits(1);
                TZorvan x = Make(text, p);
                fast ? FastLog(x, p) : ReferenceLog(x, p);
                recorded[fast ? 0 : 1] = CachedLn2().SigDigits;
            }
            EXPECT_EQ(recorded[0], recorded[1]);
            EXPECT_GT(recorded[0], p);
        }
    }
}

// What Pi shows depends on what the pi slot records, so the fast logarithm, whose mean needs pi to
// more digits than the slot holds, leaves the slot as it found it (from a fresh engine, whose slot
// holds fewer digits than these).
TEST_F(LogFastTest, PiSlotUntouched) {
    const EngineStateScope restore;
    ZorvanEngineStart();
    const TZorvan before(CachedPi());
    for (const int32_t p : {30, 150, 400, 1000}) {
        TZorvan x = Make("2.5", p);
        FastLog(x, p);
        TZorvan u = Make("2.5", p);
        MeanLog(u, p);
        TZorvan y = Make("7", p);
        log_detail::Log10By(y, p, MeanOrReference);
        TZorvan z = Make("3", p);
        FastPower(z, Make("0.5", p), p);
        TZorvan w = OnePlusPowerOfTen(1, 3, p);
        MeanLog(w, p);
        TZorvan v = Make("2.5", p);
        v.Log(p);
    }
    EXPECT_LT(before.SigDigits, 1000);
    EXPECT_EQ(CachedPi().SigDigits, before.SigDigits);
    EXPECT_EQ(Full(CachedPi()), Full(before));
}

// The mean takes pi from the slot only where Pi would serve it from there (the slot records two
// digits more than asked for): with the slot recording any count around the digits the mean asks
// for, the slot stays as it was.
TEST_F(LogFastTest, PiSlotUntouchedWhateverItRecords) {
    const EngineStateScope restore;
    for (const int32_t p : {150, 400}) {
        TZorvan pi;
        pi.Pi(p + 200);  // the slot holds every digit asked for below
        for (int32_t recorded = p; recorded <= p + 60; ++recorded) {
            CachedPi().SetSigDigits(recorded);
            const TZorvan before(CachedPi());
            TZorvan x = Make("2.5", p);
            MeanLog(x, p);
            SCOPED_TRACE("slot recording " + std::to_string(recorded) + " digits, p = " + std::to_string(p));
            EXPECT_EQ(CachedPi().SigDigits, before.SigDigits);
            EXPECT_EQ(Full(CachedPi()), Full(before));
        }
    }
}

// The fast path takes the largest precisions a caller may ask for: Log's own, Log10's (its
// logarithm at 4 digits more) and Power's (32 more at most), whose working digits lie above
// kMaxPrecision; the reference algorithms there would take a series of p / 110 terms at p digits.
// Only an argument within 10^-4000 of 1 is left to the reference. Nothing is evaluated here.
TEST_F(LogFastTest, ServesTheLargestPrecisions) {
    for (const int32_t p : {kMaxPrecision, kMaxPrecision + 4, kMaxPrecision + 32}) {
        for (const char* text : {"3", "7", "0.5", "1e300", "1.001", "1.00000000000000000001"}) {
            EXPECT_TRUE(log_fast::Serves(Make(text, 20), p)) << text << " at " << p;
        }
        EXPECT_FALSE(log_fast::Serves(OnePlusPowerOfTen(1, 5000, 20), p)) << "1 + 10^-4999 at " << p;
    }
}

}  // namespace
}  // namespace zorvan::testing
