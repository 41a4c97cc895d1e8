// Tests of the short logarithm: its table, its error bound, and Log, Log10 and Power through it against the
// paths before it.
//
// The short logarithm (float/log_short.cpp) is called directly and through Log's dispatcher; the
// comparisons are with the fast logarithm by one exponential (what served these precisions before)
// and with the reference algorithms (float/log_detail.h), at every precision from 1 to just beyond
// kLogShortMaxDigits. ZORVAN_TEST_SEED changes the random arguments.
#include "float/log_short.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "float/constants.h"
#include "float/engine.h"
#include "float/log_detail.h"
#include "float/log_fast.h"
#include "float/thresholds.h"
#include "float/transc_detail.h"
#include "float_helpers.h"
#include "support/test_support.h"

namespace zorvan::testing {
namespace {

class LogShortTest : public EngineTest {};

// The Exponent of x - 1 for x with Exponent 0 or 1 (far below any other for x = 1), 1 for every other x.
int32_t DistanceExponentFromOne(const TZorvan& x) {
    if (x.Exponent != 0 && x.Exponent != 1) return 1;
    const TZorvan d = transc_detail::ExactlyMinusOne(x);
    return d.IsZero() ? std::numeric_limits<int32_t>::min() : d.Exponent;
}

// What Log's dispatcher took below kLogShortMaxDigits before the short logarithm: the path by one
// exponential away from 1 (the reference where it declines), the series near 1.
transc_detail::TLogApproximation ByExpOrReference(TZorvan& x, int32_t p) {
    const int32_t distance = DistanceExponentFromOne(x);
    const bool series = distance <= kLogSeriesMaxExponent && -int64_t{distance} > p / kLogFastSeriesRatio;
    transc_detail::TLogApproximation a;
    if (!series && log_detail::FastLogApproximationBy(x, p, a, log_fast::LogByExp)) return a;
    return log_detail::ReferenceLogApproximation(x, p);
}

// Power with the guard of 32 and the logarithm that served before (p below kPowerFastMinDigits).
int32_t PowerByExp(TZorvan& x, const TZorvan& y, int32_t p) {
    if (p >= kPowerFastMinDigits) return log_detail::FastPowerApproximation(x, y, p);
    return log_detail::PowerApproximationBy(x, y, p, ByExpOrReference);
}

// Every precision up to just beyond the short logarithm's largest.
std::vector<int32_t> ShortPrecisions() {
    std::vector<int32_t> v;
    for (int32_t p = 1; p <= kLogShortMaxDigits + 3; ++p) v.push_back(p);
    return v;
}

// The arguments of the tests below: random ones of several lengths and exponents, next to 1 (both
// sides of 10^-3, 10^-9, 10^-20), powers of 2 and 10, next to 1000 and 10^-4933 (where the rules
// change), all nines, huge and tiny exponents.
std::vector<TZorvan> Arguments(std::mt19937& rng, int32_t p) {
    std::vector<TZorvan> v;
    for (const int64_t digits : {int64_t{1}, int64_t{p}, int64_t{p} + 1, 2 * int64_t{p} + 5, int64_t{120}}) {
        for (const int32_t exponent :
             {1, 0, -1, 2, 3, 4, -7, 300, -4932, -4933, 5000, 2000000000, -2000000000})
            v.push_back(RandomNumber(rng, digits, exponent));
    }
    for (const char* text :
         {"2", "4", "1024", "0.5", "0.125", "10", "100", "0.1", "0.001", "1e-4932", "1e-4933", "9.999e-4934",
          "1e100", "999", "999.9999999999999999999", "1000", "1000.000000000000000001", "1001", "1.001",
          "0.999", "1.0009", "0.9991", "1.000000001", "0.999999999", "1.00000000000000000001",
          "0.99999999999999999999", "1.41421356237309504880168872420969807856967187537694", "3", "7",
          "9.99999999999999999999999999999999", "1.4e2147483646", "2e-2147483600",
          // e^1, e^0.1, e^0.01, e^0.001, e^-1, e^-0.1 rounded: |ln x| next to a power of ten, where the
          // working digits of the path by one exponential follow its 80-bit estimate of log10 |ln x|.
          "2.718281828459045235360287", "2.7182818284590452353602874713526624977572470936999595749669676277",
          "1.1051709180756476248117078264902466682245471947375187187928632894409679667476543029891",
          "1.0100501670841680575421654569028600338073622015242925151644040312",
          "1.0010005001667083416680557539930583115630762005807014209",
          "0.36787944117144232159552377016146086744581113103176783450783680",
          "0.90483741803595957316424905944643662119470226105"}) {
        v.push_back(Make(text, p));
    }
    return v;
}

// |y - ln x| below a unit of y's digit `accurate`, ln x from the reference at many more digits.
void ExpectWithinClaim(const TZorvan& x, const TZorvan& y, int32_t accurate) {
    TZorvan truth(x);
    log_detail::LogBy(truth, accurate + 30, log_detail::ReferenceLogApproximation);
    truth.RoundToPrec(accurate + 25);
    SCOPED_TRACE("ln of " + Full(x));
    MarginOfClaim(truth, y, accurate);
}

// The short logarithm's claim holds, it vouches for at least p + kLogFastWantedExtraDigits digits,
// it serves every argument 10^-3 or more from 1 with a moderate exponent, and it leaves a result of
// the length the path by one exponential leaves.
TEST_F(LogShortTest, ClaimHoldsAndLengthFollowsTheFastPath) {
    std::mt19937 rng(TestSeed(4242));
    for (const int32_t p : ShortPrecisions()) {
        for (const TZorvan& x : Arguments(rng, p)) {
            SCOPED_TRACE("p " + std::to_string(p) + ", x " + Full(x));
            TZorvan y;
            int32_t accurate = -1;
            const bool served = log_short::LogApproximation(x, p, y, accurate);
            // Log's dispatcher hands it x 10^-3 or more from 1 alone (the series near 1 serves closer).
            const bool awayFromOne = DistanceExponentFromOne(x) > kLogSeriesMaxExponent;
            const bool moderate = x.Exponent <= 400 && x.Exponent >= -5000 && awayFromOne;
            // It leaves x in [1, sqrt 2) to the path by one exponential at the fewest working digits.
            const bool y0Band =
                p <= kLogShortByExpShortY0Digits && x.Exponent == 1 && x.Compare(Make("1.42")) < 0;
            if (p <= kLogShortMaxDigits - 10 && moderate && !y0Band) {
                EXPECT_TRUE(served);
            }
            if (!served) continue;
            EXPECT_GE(accurate, p + kLogFastWantedExtraDigits);
            ExpectWithinClaim(x, y, accurate);
            TZorvan byExp;
            int32_t byExpAccurate = -1;
            // Where |ln x| lies next to a power of ten, that path's looser approximation may round to
            // the other side of it (0.99...9 against 1.00...0, a digit more or fewer): the shown
            // digits, which the other tests compare, are settled by the recomputation there.
            std::string lead = Digits(y);
            if (lead[0] == '-') lead.erase(0, 1);
            lead = lead.substr(0, 15);
            const bool nextToPowerOfTen = lead.find_first_not_of('9') == std::string::npos ||
                                          lead.find_first_not_of('0', 1) == std::string::npos;
            if (awayFromOne && !nextToPowerOfTen && log_fast::LogByExp(x, p, byExp, byExpAccurate)) {
                EXPECT_EQ(y.Exponent, byExp.Exponent);
                EXPECT_EQ(y.Mantissa.DigitCount(), byExp.Mantissa.DigitCount());
            }
        }
    }
}

// Log through the dispatcher shows what the reference shows (cut or rounded by the region), and what
// the path by one exponential showed, with the whole representation where the result is rounded.
TEST_F(LogShortTest, LogShowsWhatTheOtherPathsShow) {
    std::mt19937 rng(TestSeed(99));
    for (const int32_t p : ShortPrecisions()) {
        for (const TZorvan& x : Arguments(rng, p)) {
            const bool nearOne = DistanceExponentFromOne(x) <= kLogSeriesMaxExponent;
            const bool cut =
                x.Exponent <= kLogDirectMaxExponent && x.Exponent >= kLogDirectMinExponent && !nearOne;
            ExpectSameAsReference(
                x, "Log(" + std::to_string(p) + ")", !cut, [p](TZorvan& z) { z.Log(p); },
                [p](TZorvan& z) { log_detail::LogBy(z, p, log_detail::ReferenceLogApproximation); });
            if (!cut) {
                MessageRecorder recorder;
                ExpectSameRepresentationAsReference(
                    x, [p](TZorvan& z) { z.Log(p); },
                    [p](TZorvan& z) { log_detail::LogBy(z, p, ByExpOrReference); }, recorder);
            }
        }
    }
    EXPECT_TRUE(Messages().empty());
}

// Log10 and Power (whose logarithm is the short one at p + 4 and p + 32 digits) leave the very
// representation they left with the path by one exponential, and show what the reference shows.
TEST_F(LogShortTest, Log10AndPowerKeepTheirRepresentation) {
    std::mt19937 rng(TestSeed(7));
    MessageRecorder recorder;
    for (const int32_t p : ShortPrecisions()) {
        std::vector<TZorvan> xs = Arguments(rng, p);
        for (const TZorvan& x : xs) {
            SCOPED_TRACE("Log10(" + std::to_string(p) + ")");
            ExpectSameRepresentationAsReference(
                x, [p](TZorvan& z) { z.Log10(p); },
                [p](TZorvan& z) { log_detail::Log10By(z, p, ByExpOrReference); }, recorder);
            ExpectSameAsReference(
                x, "Log10(" + std::to_string(p) + ")", true, [p](TZorvan& z) { z.Log10(p); },
                [p](TZorvan& z) { log_detail::Log10By(z, p, log_detail::ReferenceLogApproximation); });
        }
        const std::vector<TZorvan> ys = {Make("0.5", p),          Make("3", p),
                                         Make("-2.25", p),        RandomNumber(rng, 12, 1),
                                         RandomNumber(rng, p, 0), RandomNumber(rng, 5, -3),
                                         Make("1e-30", p)};
        for (size_t i = 0; i < xs.size(); i += 5) {
            for (const TZorvan& y : ys) {
                TZorvan x(xs[i]);
                if (x.Exponent > 1000 || x.Exponent < -1000) x.Exponent = x.Exponent > 0 ? 9 : -9;
                SCOPED_TRACE("Power(" + Full(y) + ", " + std::to_string(p) + ")");
                ExpectSameRepresentationAsReference(
                    x, [&y, p](TZorvan& z) { z.Power(y, p); },
                    [&y, p](TZorvan& z) { log_detail::PowerBy(z, y, p, PowerByExp); }, recorder);
                ExpectSameAsReference(
                    x, "Power(" + std::to_string(p) + ")", true, [&y, p](TZorvan& z) { z.Power(y, p); },
                    [&y, p](TZorvan& z) {
                        log_detail::PowerBy(z, y, p, log_detail::ReferencePowerApproximation);
                    },
                    &recorder);
            }
        }
    }
}

// Power at short precisions takes the guard that follows y ln |x| where it may, and must leave the
// very representation the guard of 32 left: results that are powers of ten or next to one (their
// length follows the approximation's side), |x| near 1 (within 10^-3, 10^-9, 10^-20, where the cache
// requests differ), y so small that the power lies next to 1, y ln x near 10^9, exact results on and
// next to ties, negative bases.
TEST_F(LogShortTest, PowerWithTheShorterGuardAsBefore) {
    struct TCase {
        const char* x;
        const char* y;
    };
    const TCase cases[] = {
        {"10", "3"},
        {"100", "0.5"},
        {"1e4", "0.25"},
        {"0.01", "0.5"},
        {"1000", "-1"},
        {"10", "-2"},
        {"1e-6", "0.5"},
        {"9.999999999999999", "1"},
        {"10", "0.99999999999999999"},
        {"10", "1.00000000000000001"},
        {"3.1622776601683793", "2"},
        {"2", "0.5"},
        {"4", "0.5"},
        {"38025", "0.5"},
        {"2.5", "1.5"},
        {"1.001", "7.5"},
        {"0.999", "7.5"},
        {"1.0009", "3"},
        {"1.000000001", "3.7"},
        {"0.999999999", "3.7"},
        {"1.00000000000000000001", "2.5"},
        {"-1.0001", "3"},
        {"-2.5", "7"},
        {"-2", "-3"},
        {"2.5", "1e-15"},
        {"2.5", "1e-16"},
        {"2.5", "1e-17"},
        {"2.5", "1e-18"},
        {"2.5", "1e-25"},
        {"3e8", "1.2345e6"},
        {"3e8", "6.54321e7"},
        {"3e8", "-1.2345e7"},
        {"7.5", "0"},
        {"1e-5000", "0.3"},
        {"1e5000", "-0.3"},
        {"9.999999999999", "123.456"},
        {"123.456", "0.001"},
        {"0.5", "1e-3"},
    };
    std::mt19937 rng(TestSeed(31));
    MessageRecorder recorder;
    for (int32_t p = 1; p <= kPowerFastMinDigits + 2; ++p) {
        std::vector<std::pair<TZorvan, TZorvan>> args;
        for (const TCase& c : cases) args.emplace_back(Make(c.x, p), Make(c.y, p));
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
        args.emplace_back(square, Make("0.5", p));
        args.emplace_back(RandomNumber(rng, p, 3), RandomNumber(rng, p, 2));
        args.emplace_back(RandomNumber(rng, p, -40), RandomNumber(rng, p / 2 + 1, 0, true));
        args.emplace_back(RandomNumber(rng, 2 * p + 3, 1), RandomNumber(rng, 3, 1));
        for (const auto& [x, y] : args) {
            SCOPED_TRACE(Full(x) + " ^ " + Full(y) + " at " + std::to_string(p));
            ExpectSameRepresentationAsReference(
                x, [&y = y, p](TZorvan& z) { z.Power(y, p); },
                [&y = y, p](TZorvan& z) { log_detail::PowerBy(z, y, p, PowerByExp); }, recorder);
            ExpectSameAsReference(
                x, "Power", true, [&y = y, p](TZorvan& z) { z.Power(y, p); },
                [&y = y, p](TZorvan& z) {
                    log_detail::PowerBy(z, y, p, log_detail::ReferencePowerApproximation);
                },
                &recorder);
            int32_t recorded[2] = {0, 0};
            for (const bool viaShort : {true, false}) {
                const EngineStateScope restore;
                CachedLn2().SetSigDigits(1);
                TZorvan z(x);
                if (viaShort) {
                    z.Power(y, p);
                } else {
                    log_detail::PowerBy(z, y, p, PowerByExp);
                }
                recorded[viaShort ? 0 : 1] = CachedLn2().SigDigits;
            }
            EXPECT_EQ(recorded[0], recorded[1]);
            recorder.Clear();
        }
    }
}

// After Log, Log10 and Power through the short logarithm a freshly emptied cache records what it
// records after the path by one exponential.
TEST_F(LogShortTest, CacheAsBefore) {
    for (const int32_t p : {1, 16, 34, 48, 66, kLogShortMaxDigits, kLogShortMaxDigits + 1}) {
        for (const char* text : {"2.5", "0.0123", "3e8", "1e-5000", "1.001", "0.999", "999.5", "1000"}) {
            SCOPED_TRACE(std::string(text) + " at " + std::to_string(p));
            for (int op = 0; op < 3; ++op) {
                int32_t recorded[2] = {0, 0};
                for (const bool viaShort : {true, false}) {
                    const EngineStateScope restore;
                    CachedLn2().SetSigDigits(1);  // the next request refills for exactly what it asks
                    TZorvan x = Make(text, p);
                    const log_detail::TLogApproximator log =
                        viaShort ? transc_detail::LogApproximation : ByExpOrReference;
                    if (op == 0) log_detail::LogBy(x, p, log);
                    if (op == 1) log_detail::Log10By(x, p, log);
                    if (op == 2) {
                        // Power's logarithm through the dispatcher, or through the path before.
                        if (viaShort) {
                            x.Power(Make("1.5", p), p);
                        } else {
                            log_detail::PowerBy(x, Make("1.5", p), p, PowerByExp);
                        }
                    }
                    recorded[viaShort ? 0 : 1] = CachedLn2().SigDigits;
                }
                EXPECT_EQ(recorded[0], recorded[1]) << "op " << op;
            }
        }
    }
}

// The table: ln 2 and ln 10 against mpmath's digits, the reduction entries against mpmath for a few
// and against the reference logarithm at 260 digits for all (to 249 digits after the point).
TEST_F(LogShortTest, TableMatchesReferences) {
    EXPECT_EQ(log_short::TableEntryText(0, 0, 249), "0." + ConstantDigits("ln2", 249));
    EXPECT_EQ(log_short::TableEntryText(1, 0, 248), "2." + ConstantDigits("ln10", 249).substr(1));
    struct TEntry {
        int32_t which;
        int32_t i;
        const char* mpmath;
    };
    const TEntry entries[] = {
        {2, 1,
         "0."
         "0077816636050104326240444565993848031897154871461258549849439242508745660046565170712739237556437"},
        {2, 77,
         "0."
         "4709562312644997217826075706404867600447338277677705301189717162265135878521634926463475059379529"},
        {2, 127,
         "0."
         "6892181417736383122714516219520176856375247781987503533029313461784347735736884705459169824789350"},
        {3, 1,
         "0."
         "0000610332934532648494699525795643465050143010794633749027670539546122148769854790864900091688646"},
        {3, 64,
         "0."
         "0038986397135274134917299484059544058100412346960115697771646470955092884396740547907530390434205"},
        {3, 128,
         "0."
         "0077821404129511184911527129214744465465640905927549662904804177037706207036210749314341949421018"},
    };
    for (const TEntry& e : entries)
        EXPECT_EQ(log_short::TableEntryText(e.which, e.i, 95), std::string(e.mpmath).substr(0, 97));
    for (int32_t which = 2; which <= 3; ++which) {
        for (int32_t i = 0; i < (which == 2 ? 128 : 129); ++i) {
            const int64_t r =
                which == 2 ? ((int64_t{1} << 23) + 127 + i) / (128 + i)
                           : ((int64_t{1} << 44) + (int64_t{1} << 14) - 1 + i) / ((int64_t{1} << 14) + i);
            TZorvan q = Make(std::to_string(int64_t{1} << (which == 2 ? 16 : 30)), 270);
            q.Divide(Make(std::to_string(r), 270), 280);
            log_detail::LogBy(q, 260, log_detail::ReferenceLogApproximation);
            const TZorvan entry = Make(log_short::TableEntryText(which, i, 252), 260);
            TZorvan difference(entry);
            difference.SetSigDigits(kExactSigDigits);
            difference.Subtract(q);
            SCOPED_TRACE("step " + std::to_string(which - 1) + " entry " + std::to_string(i));
            EXPECT_TRUE(difference.IsZero() || difference.Exponent <= -249) << Full(difference);
        }
    }
}

}  // namespace
}  // namespace zorvan::testing
