// Switch-over sizes and guard sizes of the float engine's algorithms, in one place: each operation's
// dispatcher picks its algorithm by size from these, and each guard or error bound an algorithm's
// proof rests on is named here, beside the derivation's summary (the derivation itself stays
// beside the code that relies on it).
#pragma once

#include <cstddef>
#include <cstdint>

namespace zorvan {

// ---- Division and the reciprocal -------------------------------------------------------------

// The short-divisor paths (float/short_divisor.cpp: the reciprocal by long division, the product
// by it in linear time) take divisors whose mantissa has at most this many digits. With at most
// 12 digits the divisor m stays below 10^12, so m * Base (Base at most 10^6) and every remainder
// times the base stay below 10^18 < 2^63. Divide forms the quotient by such a divisor as the
// dividend times its reciprocal.
inline constexpr int32_t kShortDivisorMaxDigits = 12;

// A longer divisor's quotient takes the long division while the divisor, cut to the p + 6 digits
// the quotient reads, has at most this many limbs, and the fused Newton quotient above.
inline constexpr std::size_t kLongDivisionMaxLimbs = 400;

// The quotient by the reciprocal carries the reciprocal's error: at most half a unit of its digit
// p + 4, which is below 10^-2 units of the digit p + 1 the scientific form shows last; the check of
// the cut boundary at p + 1 looks at this many digits past it.
inline constexpr int32_t kQuotientErrorDigits = 2;

// The long division and the fused quotient cut both fractions to p + kFusedCutExtraDigits digits;
// the fused quotient runs the reciprocal to half of p + kFusedHalfDigits digits. Both leave a
// relative error below 10^-(p + 4), and check kFusedCheckDigits digits past p + 1 against the cut
// boundary (FusedQuotient in float/divide.cpp derives the bound).
inline constexpr int64_t kFusedCutExtraDigits = 6;
inline constexpr int64_t kFusedHalfDigits = 7;
inline constexpr int32_t kFusedCheckDigits = 3;

// Newton's reciprocal from an 80-bit start: the start is the reciprocal of this many leading
// digits of the fraction; the rounding check looks at most kReciprocalCheckDigits digits past
// W + 1 (W = p + 4).
inline constexpr int32_t kReciprocalStartDigits = 15;
inline constexpr int64_t kReciprocalCheckDigits = 3;

// The doubling Newton reciprocal: each pass aims at an absolute error below 2 * 10^-n for the n it
// is given; the start is within 2 * 10^-kFastReciprocalStartDigits. The reciprocal's last pass
// aims at n = W + kFastReciprocalFinalExtraDigits, which makes kFastReciprocalCheckDigits digits
// past W + 1 certain (FastReciprocalOfFraction in float/reciprocal.cpp derives the bound).
inline constexpr int64_t kFastReciprocalStartDigits = 12;
inline constexpr int64_t kFastReciprocalFinalExtraDigits = 5;
inline constexpr int32_t kFastReciprocalCheckDigits = 3;

// ---- (end of division) -----------------------------------------------------------------------

// ---- Sums, differences and comparisons -------------------------------------------------------

// Compare of two base-1000000 mantissas whose top limbs hold different digit counts reads this many
// limbs of the shifted one limb by limb from the top (most comparisons end there), the rest in
// blocks of kCompareBlockLimbs limbs formed by the digit-shift kernel.
inline constexpr std::size_t kCompareLimbwiseTopLimbs = 8;
inline constexpr std::size_t kCompareBlockLimbs = 64;

// ---- (end of sums) ---------------------------------------------------------------------------

// ---- Products --------------------------------------------------------------------------------

// Multiply(x, p) takes the rounded product from the top columns when both factors' packed lengths
// are at least kShortProductMinWords words (integer/thresholds.h, with the transform's limit
// kShortProductNttWords there), at least this many digits of the cut product below the rounding
// digit stand above what the columns left out can carry into, and the cut leaves out at least
// half as many columns as the shorter factor has words; the full product otherwise. The guard
// digits set how rarely the full product must decide (a run of nines over all of them, about
// 10^-12 of random products); the result does not rest on their count.
inline constexpr int64_t kProductGuardDigits = 12;

// ---- (end of products) -----------------------------------------------------------------------

// ---- Word paths for short mantissas ----------------------------------------------------------

// Multiply(x, p) and Multiply(x) form the product of two base-1000000 mantissas of at most this
// many limbs (36 digits) in local words (float/word_product.cpp): two words of 10^18 per factor,
// their four products in 128 bits split into words of 10^18 without a division, the product
// rounded or cut in those words and written into the receiver once, when its limbs fit the inline
// ones. Measured (one core, a*b rounded to the operands' 34 digits, old / new in one run): 0.142 /
// 0.075 us by limbs, 0.075 / 0.048 by words (MPFR 0.013, Boost 0.037).
inline constexpr std::size_t kWordProductMaxLimbs = 6;
// Factors of at most this many limbs (18 digits, below 2^64) are multiplied in one 128-bit word
// and rounded there by one division-free division by 10^k (a precomputed inverse). Measured at
// 16 digits: 0.110 us at first, 0.035 with a 128-bit division, 0.024 now (MPFR 0.013, Boost 0.021).
inline constexpr std::size_t kWordProductWideLimbs = 3;
// Multiply(x, p) with a factor longer than kWordProductMaxLimbs and both at most this many limbs
// (216 digits, 12 words of 10^18) forms the product by columns of 128-bit words and rounds it in
// those words (float/word_product.cpp, WordLongRoundedProduct). Measured (one core, a*b rounded
// to the operands' digits, old / new in one run): 0.284 / 0.133 us at 100 digits (MPFR 0.043,
// Boost 0.107), 0.415 / 0.273 at 200 (MPFR 0.115, Boost 0.295); 42 x 42 digits 140 / 59 ns,
// 216 x 6 digits 273 / 130 ns. The columns' 128-bit splits form one carry chain, which the 12
// words a factor keep short enough.
inline constexpr std::size_t kWordProductLongMaxLimbs = 36;
// ... except where both factors have at least this many limbs and p is at most
// kWordProductLongHighMaxPrecision: there the high product, which leaves out most columns, is as
// fast or faster (216 x 216 digits: p 1 229 / 238 ns general / word, p 16 220 / 260, p 30 241 /
// 242, p 40 261 / 247; 186 x 186 digits, p 16: 238 / 218).
inline constexpr std::size_t kWordProductLongHighMinLimbs = 34;
inline constexpr int32_t kWordProductLongHighMaxPrecision = 30;

// RoundToPrec(n) rounds a base-1000000 mantissa of at most this many limbs (the inline ones, 48
// digits) in words of 10^18 (float/word_product.cpp, WordRoundToPrec), without the precision
// request, which a p in 1 .. kMaxPrecision never needs. Measured (one core, a copy and the call,
// old / new): 35 digits to 16 40 / 27 ns, to 34 46 / 32 ns, 45 digits to 40 47 / 34 ns; the
// rounding alone, word / general path, 17 / 17, 21 / 23 and 23 / 26 ns.
inline constexpr std::size_t kWordRoundMaxLimbs = 8;

// Add and Subtract form the sum of two base-1000000 mantissas of at most this many limbs (36
// digits) in local words (float/word_sum.cpp) when, with the points aligned, neither reaches
// past kWordSumMaxDigits digits, so that the sum (one digit more at most) fits the 8 inline limbs.
// Aligned points add in place, others through staged limbs. Measured (one core, old / new in one
// run): a+b 0.034 / 0.026 us at 16 digits, 0.033 / 0.030 at 34 (MPFR 0.011 / 0.013, Boost 0.022 /
// 0.024); a+b/1000 0.045 / 0.037 and 0.046 / 0.044; at 100 digits (general path) 0.036 / 0.037.
inline constexpr std::size_t kWordSumMaxLimbs = 6;
inline constexpr int64_t kWordSumMaxDigits = 47;

// ---- (end of word paths) ---------------------------------------------------------------------

// ---- Exponential -----------------------------------------------------------------------------

// Exp's approximation at p working digits takes the fast algorithm (float/exp_fast.cpp: halvings, a
// split series and squarings of the reduced argument; binary splitting for short and long ones)
// from this precision on, and the reduction, the Taylor series and nine squarings below it, which
// are as fast there.
inline constexpr int32_t kExpFastMinDigits = 60;
// Within the fast algorithm: a short argument (at most kExpShortMaxDigits mantissa digits and as
// many after the point, |x| < 10: M and 10^k fit 64-bit integers, and the series' powers of M stay
// short) is summed whole by binary splitting of its series from this target on (below it the
// reduction and the split series are as fast).
inline constexpr int64_t kExpShortMaxDigits = 12;
inline constexpr int32_t kExpShortSplitMinDigits = 400;
// Within the fast algorithm: e^r of a reduced argument comes from pieces of r of doubling length,
// each by binary splitting, for targets from kExpLongSplitMinDigits to kExpLongSplitMaxDigits (up to
// there the series integers of every piece, about 52 target digits, keep their digit counts within
// 32 bits) and a leading digit at most -kExpLongMinExponent places right of the point (further
// right its few terms are cheap by the split series, and the piece positions stay small).
inline constexpr int32_t kExpLongSplitMinDigits = 4000;
inline constexpr int32_t kExpLongSplitMaxDigits = 20'000'000;
inline constexpr int32_t kExpLongMinExponent = -40;
// |x| below 0.01 (Exponent at most kExpSeriesMaxExponent) takes the series alone, no reduction.
inline constexpr int32_t kExpSeriesMaxExponent = -2;

// Guard digits and error bounds (derived beside the code in float/exp.cpp and float/exp_fast.cpp):
// ExpSeries(p) sums with p + kExpSeriesGuardDigits digits and stops below 10^(-p-8); after 1 + x
// its running sum carries 2q + kExpSeriesSumExtraDigits digits, so that Add keeps every term the
// loop computes, down to the last one below the stopping point: dropping it can leave an exact
// half where the true value lies just below one (e^-0.9e-22 to 46 digits).
inline constexpr int32_t kExpSeriesGuardDigits = 8;
inline constexpr int32_t kExpSeriesSumExtraDigits = 8;
// The reduction algorithm: |x| below 0.01 is ExpSeries at p + kExpDirectSeriesGuardDigits, good
// to p + kExpSeriesAccurateDigits significant digits (3 digits of slack, measured 8.5); otherwise
// the reduction, the series and the squarings run at q = p + kExpGuardDigits, and the cache is
// asked for q digits; the result is good to p + kExpAccurateDigits (1.5 digits of slack, measured
// at most 0.011 units of digit p + 3).
inline constexpr int32_t kExpDirectSeriesGuardDigits = 6;
inline constexpr int32_t kExpGuardDigits = 8;
inline constexpr int32_t kExpAccurateDigits = 3;
inline constexpr int32_t kExpSeriesAccurateDigits = 10;
// The fast algorithm: the same reduction at q = p + kExpGuardDigits, e^r to a relative error below
// 10^-(p + kExpFastReducedDigits); the result is good to p + kExpFastAccurateDigits (0.95 digits of
// slack), a short argument's binary splitting is asked for as much; |x| below 0.01 vouches for p +
// kExpSeriesAccurateDigits itself.
inline constexpr int32_t kExpFastReducedDigits = 6;
inline constexpr int32_t kExpFastAccurateDigits = 5;
// The sign of the reduction's power of two for a short argument comes from x - k ln 2 with ln 2 cut
// to kExpShortLn2Digits digits (|k| <= 15: known within 15 10^-kExpShortLn2Digits), far closer
// than the 10^-14 by which such an x - k ln 2 misses 0, 0.1 and 1 for k != 0.
inline constexpr int32_t kExpShortLn2Digits = 60;

// The word path (float/exp_word.cpp): up to kExpWordMaxDigits working digits e^x in binary fixed
// point of 2 to 12 64-bit words, as few as its error bound allows at p (exp_word::WordsFor; 219
// is the largest p twelve words serve). It serves where its result is the algorithm's below it
// (the reduction below kExpFastMinDigits, the fast one from it), which serves elsewhere.
// Measured (us per call, one core, argument in [2.5, 2.6), main / word path): 16 digits 12.7 /
// 0.344, 34: 21.1 / 0.93, 60: 9.24 / 1.45, 100: 13.5 / 2.73, 200: 22.1 / 9.32.
inline constexpr int32_t kExpWordMaxDigits = 219;
// ---- (end of exponential) --------------------------------------------------------------------

// ---- Logarithms and x^y ----------------------------------------------------------------------

// Where Log, Log10 and Power switch algorithms.
// The fast logarithm (float/log_fast.cpp) replaces the Newton iteration, LogCore and the scaled
// path from kLogFastFrom digits on, and the series near 1 while -Exponent of x - 1 is at most
// p / kLogFastSeriesRatio: the series takes about p / (2 |Exponent|) terms, each a product at p
// digits, against the AGM's 2 log2 p square roots (measured: even at 700 digits for |x - 1| near
// 10^-3, four times faster at 2000, eighteen at 10000). The fast logarithm is ahead at every
// precision (measured on x86-64, ln of a in [1, 10) with every digit set: 8 times faster at 16
// digits, 5 at 34, 4 at 60 and 99), so it serves from the first digit; the Newton iteration, LogCore
// and the scaled path serve where it declines.
inline constexpr int32_t kLogFastFrom = 1;
inline constexpr int32_t kLogFastSeriesRatio = 240;
// The reference logarithm: |x - 1| below 10^kLogSeriesMaxExponent goes to the series near 1; x
// with an Exponent from kLogDirectMinExponent (the 80-bit float's range) to kLogDirectMaxExponent
// (below 1000) to LogCore, every other x is scaled to [10, 100) by a power of ten.
inline constexpr int32_t kLogSeriesMaxExponent = -3;
inline constexpr int32_t kLogDirectMaxExponent = 3;
inline constexpr int32_t kLogDirectMinExponent = -4932;
// LogCore: below kLogCoreSeriesFrom digits the Newton iteration alone (shown cut); from there a
// Newton result at kLogCoreNewtonDigits digits corrected by a series (rounded).
inline constexpr int32_t kLogCoreSeriesFrom = 360;
// The fast logarithm: below kLogByExpMaxDigits ln x = k ln 10 + j ln 2 + y0 + ln(s e^-y0), one
// fast exponential and a short series, is faster than the mean, whose square roots each run their
// own Newton passes (measured up to 60000 digits, where the exponential of a long argument sums it
// in pieces and y0 comes from this path itself at a quarter of the digits); from it on the mean is.
inline constexpr int32_t kLogByExpMaxDigits = 70000;
// Below this precision that path asks the cache for its own working digits; from it on for those
// the mean would work with, as the mean does itself.
inline constexpr int32_t kLogByExpOwnCacheMaxDigits = 5000;
// From this many working digits on, that path takes its y0 from itself at a quarter of them in
// place of an 80-bit logarithm: the series after the exponential then needs a few terms, not W / 36.
inline constexpr int32_t kLogByExpRefineMinDigits = 2000;
// An argument within 10^kLogFastMinDistanceExponent of 1 is left to the reference: the working
// precision would need that many more digits, and the series there is short anyway.
inline constexpr int64_t kLogFastMinDistanceExponent = -4000;
// Power below kPowerFastMinDigits takes the guard that follows y ln |x| too, with the exponential's
// word path (its fast algorithm where that declines; see "x^y's exponential" below), where |x| lies
// 10^-3 or more from 1 and away from a power of ten (log_detail::ShortPowerApproximation); measured
// before the word path, a^y with y in [1.5, 1.6): 8.96 against 47.6 us at 16
// digits (34.7 with the guard of 32 on the short logarithm, 21 with the guard that follows and Exp's
// reduction algorithm), 10.5 against 28.1 at 34 (13.8 with the guard of 32), 14.1 against 15.2 at 59.
// Power with the guard that follows the size of y ln |x| from kPowerFastMinDigits digits on, while
// log10 |y ln |x|| is bounded by kPowerFastMaxLog10 (|z| < 10^9 < 2^31 ln 2: Exp never refuses
// it) and x is not within 10^-9 of 1 (an Exponent of x - 1 below kPowerFastNearOneExponent).
inline constexpr int32_t kPowerFastMinDigits = 60;
inline constexpr long double kPowerFastMaxLog10 = 9.0L;
inline constexpr int32_t kPowerFastNearOneExponent = -8;

// Guard digits and error bounds (each derived beside the code in float/log.cpp and
// float/log_fast.cpp).
// The series near 1 (LogOnePlusSeries at n): z^2 rounded to n + kLogSeriesSquareExtra digits; the
// series stops once a power of z has its Exponent below ex - n - kLogSeriesStopMargin; each term
// divided with n + kLogSeriesTermDigits digits relative to the size of x, never fewer than
// kLogSeriesMinTermDigits; the running sum carries n + kLogSeriesSumGuardDigits digits.
inline constexpr int32_t kLogSeriesSquareExtra = 6;
inline constexpr int64_t kLogSeriesStopMargin = 6;
inline constexpr int64_t kLogSeriesTermDigits = 12;
inline constexpr int64_t kLogSeriesMinTermDigits = 20;
inline constexpr int32_t kLogSeriesSumGuardDigits = 8;
// LogNewton at n: rounds of at most m + kLogNewtonGuardDigits digits (m: n plus the leading zeros
// of ln x), stopped once 3 * (Exponent of the correction) is below -m - kLogNewtonStopMargin.
inline constexpr int32_t kLogNewtonGuardDigits = 16;
inline constexpr int64_t kLogNewtonStopMargin = 4;
// LogCore from kLogCoreSeriesFrom digits: y0 = Newton at kLogCoreNewtonDigits digits, the
// exponential at n + kLogCoreExpGuardDigits, the series of the correction at
// n - kLogCoreSeriesSaving digits.
inline constexpr int32_t kLogCoreNewtonDigits = 110;
inline constexpr int32_t kLogCoreExpGuardDigits = 8;
inline constexpr int32_t kLogCoreSeriesSaving = 104;
// Log's scaled path computes ln m at p + kLogGuardDigits; every logarithm that reads the constant
// cache first asks it for p + kLogCacheGuardDigits digits (the fast one for its working digits
// where those are more). Log10 computes Log at p + kLog10GuardDigits, Power Log and Exp at
// p + kPowerGuardDigits (below kPowerFastMinDigits, and where the guard that follows y ln |x|
// does not serve).
inline constexpr int32_t kLogGuardDigits = 8;
inline constexpr int32_t kLogCacheGuardDigits = 33;
inline constexpr int32_t kLog10GuardDigits = 4;
inline constexpr int32_t kPowerGuardDigits = 32;
// Significant digits beyond the working precision that each approximation is good to before its
// final rounding (derived in float/log.cpp): the series near 1 (measured 1.1 digits of slack),
// the Newton iteration (measured 6 digits where 5 are claimed), LogCore's corrected series, the
// scaled path, Log10 (measured 0.67 digits of slack) and Power with the guard of 32 (measured 8.1)
// and with the guard that follows y ln |x|.
inline constexpr int32_t kLogSeriesAccurateDigits = 3;
inline constexpr int32_t kLogNewtonAccurateDigits = 5;
inline constexpr int32_t kLogCoreAccurateDigits = 3;
inline constexpr int32_t kLogScaledAccurateDigits = 5;
inline constexpr int32_t kLog10AccurateDigits = 3;
inline constexpr int32_t kPowerAccurateDigits = 15;
inline constexpr int32_t kPowerFastAccurateDigits = 5;
// The fast logarithm: it is to vouch for p + kLogFastWantedExtraDigits significant digits (the
// reference's budgets vouch for p + 3 to p + 5, and a few more make the boundary retry rarer); the
// mean's working digits carry kLogFastWorkingSlackDigits on top of their estimate, a second try
// kLogFastSecondTrySlackDigits more than the first fell short by; the path by one exponential
// works with kLogByExpSlackDigits digits above those wanted. s = x 10^k gets Exponent
// ceil(W / 2) + kLogAgmScaleExtraExponent (the AGM formula's own error shrinks with it). Pi is
// taken rounded to W + kLogFastPiExtraDigits digits, from the slot when it records
// kLogFastPiSlotMargin more.
inline constexpr int32_t kLogFastWantedExtraDigits = 6;
inline constexpr int64_t kLogFastWorkingSlackDigits = 3;
inline constexpr int64_t kLogFastSecondTrySlackDigits = 4;
inline constexpr int64_t kLogByExpSlackDigits = 5;
inline constexpr int64_t kLogAgmScaleExtraExponent = 4;
inline constexpr int32_t kLogFastPiExtraDigits = 2;
inline constexpr int32_t kLogFastPiSlotMargin = 2;

// ---- (end of logarithms) ---------------------------------------------------------------------

// ---- The short logarithm ---------------------------------------------------------------------

// Log's dispatcher tries the short logarithm (float/log_short.cpp: fixed point of up to thirteen 64-bit
// fraction words, two table steps and a series of at most 64 F / 13 terms) up to this precision,
// before the fast logarithm, wherever that one is tried; Log10 and Power reach it through Log's
// dispatcher at their working digits. Its words hold about 250 digits after the point, so it declines
// by itself from about 235 digits on (fewer for huge exponents). Measured on x86-64 (ln of a in [1, 10)
// with every digit set, against the fast logarithm by one exponential): 1.1 against 11.7 us at 16
// digits, 1.5 / 13 at 34, 3.8 / 18.1 at 100, 8.7 / 31.2 at 200, 10.1 / 33.6 at 220.
inline constexpr int32_t kLogShortMaxDigits = 220;
// Up to this many working digits (plus two) the path by one exponential may leave the 18-digit y0 of
// an x in [1, sqrt 2) for its result, whose length the short logarithm cannot foresee: it declines
// those x there.
inline constexpr int32_t kLogShortByExpShortY0Digits = 21;

// ---- (end of the short logarithm) ------------------------------------------------------------

// ---- x^y's exponential below kPowerFastMinDigits ----------------------------------------------

// Power below kPowerFastMinDigits digits (log_detail::ShortPowerApproximation, with the guard that
// follows y ln |x|) takes e^(y ln |x|) from the exponential's word path (exp_word::Approximate at the
// working digits, at most 59 + 31 < kExpWordMaxDigits) wherever that serves, from the fast algorithm
// where it declines; no switch of its own. Measured a^y, a in [1, 10) and y in [1.5, 1.6) with every
// digit set (us per call, one core, fast exponential / word path): 16 digits 8.9 / 2.4, 34: 11.1 / 3.7.

// ---- (end of x^y's exponential) --------------------------------------------------------------

// ---- Roots and integer powers ----------------------------------------------------------------

// Sqrt's fast algorithm forms the root with a relative error below 10^-f, f = p + kSqrtExtraDigits
// but at least kSqrtLeastDigits, so that a short root carries far more digits than it shows; the
// error is below 10^-(f - p - 1) units of digit p + 1, the last one the scientific form shows.
// NRoot's fast algorithm starts from the same f.
inline constexpr int64_t kSqrtExtraDigits = 16;
inline constexpr int64_t kSqrtLeastDigits = 40;
// Sqrt's switch-over sizes in working digits f: up to kSqrtIntegerDigits the root comes from the
// exact integer square root of the scaled mantissa (where its limbs allow); below
// kSqrtCoupledDigits from the inverse root's Newton passes and one Karp-Markstein step; from it on
// in two levels, the inverse root's passes stopping at a quarter of the digits.
inline constexpr int64_t kSqrtIntegerDigits = 4000;
inline constexpr int64_t kSqrtCoupledDigits = 300;
// The 80-bit start value of the inverse roots has a relative error below 10^-kRootStartDigits
// (below 5 * 10^-17; 10^-15 leaves a wide margin).
inline constexpr int64_t kRootStartDigits = 15;

// The Newton roots (the fallback of the fast ones) iterate with p + kRootGuardDigits digits, and
// the stopping rule ends one round after the change is below about 10^(-(p + kRootStopDigits)/4).
inline constexpr int64_t kRootGuardDigits = 16;
inline constexpr int64_t kRootStopDigits = 4;
// Error bounds of the Newton roots in units of digit p + 1, as powers of ten: the square root's
// stop leaves at most 3.4 * 10^-(p + 3) relative, under 10^-1 units; NRoot's stricter stop leaves
// below 10^-(p + 3) relative, under 10^-2 units.
inline constexpr int32_t kSqrtErrorDigits = 1;
inline constexpr int32_t kNRootErrorDigits = 2;
// NRoot's cut-boundary check forms c^n exactly when it has at most kExactRootPowerDigits digits,
// or when it could equal the radicand at all; otherwise it compares at rising precision
// kRootCompareTries times.
inline constexpr int64_t kExactRootPowerDigits = 20000;
inline constexpr int32_t kRootCompareTries = 3;

// IntPower's cut power: each pass cuts to p + D + guard digits (D the digits of the order) and
// hands a power within 10^-check units of digit p of a boundary on to the next pass, the last one
// to the exact running product. Each pass's bound (2.02 * 10^-15 and 4.04 * 10^-28 units) lies at
// least three decades below its check.
struct TPowerPass {
    int64_t guard;
    int32_t check;
};
inline constexpr TPowerPass kPowerPasses[] = {{16, 11}, {32, 24}};
// IntPower's exact running product cuts the repeated squares of the base at p +
// kPowerSquareExtraDigits. A negative power is the reciprocal, rounded to p + 4 digits and then to
// p: its error (half a unit of digit p + 4) is below 10^-kPowerReciprocalErrorDigits units of
// digit p + 1. The cut squares leave a relative error below 4 |n| 10^-(2p + 37), under
// 10^-(2p + 27) for every 32-bit n; a difference 10^-(2p + kPowerErrorDigits) or more has a certain sign.
inline constexpr int64_t kPowerSquareExtraDigits = 8;
inline constexpr int32_t kPowerReciprocalErrorDigits = 1;
inline constexpr int64_t kPowerErrorDigits = 25;

// ---- (end of roots) --------------------------------------------------------------------------

// ---- Word paths for short quotients and roots ------------------------------------------------

// Divide forms the quotient by a divisor longer than kShortDivisorMaxDigits in local limb arrays
// (float/short_quotient.cpp: the operands cut to p + kFusedCutExtraDigits digits and divided on
// the stack by the long division's kernel, the limbs written once) while p is at most
// kShortQuotientMaxPrecision and both mantissas hold at most kShortQuotientMaxLimbs limbs: the
// cut operands then have at most 35 limbs, the quotient at most 38. What it saves is the general
// path's copies and scratch vectors, not arithmetic, so it pays at every size it takes. Measured
// on x86-64 (one core, old and new in one run, us per call): 16 digits 0.29 -> 0.103, 34 digits
// 0.31 -> 0.131, 100 digits 0.60 -> 0.32, 200 digits 0.81 -> 0.53; 1000-digit operands are
// longer than the path takes.
inline constexpr int32_t kShortQuotientMaxPrecision = 200;
inline constexpr std::size_t kShortQuotientMaxLimbs = 40;

// Sqrt forms the root in local limb arrays (float/short_root.cpp: the integer root of the scaled
// mantissa by the schoolbook root, one or two limbs a step, the limbs written once) while p is
// at most kShortSqrtMaxPrecision and the mantissa holds at most kShortSqrtMaxLimbs limbs (and no
// more digits than the scaled mantissa has): the scaled mantissa then has at most 40 limbs and
// the root at most 21. The schoolbook root's work grows with the square of the root's limbs, the
// general integer root's more slowly; at 100 digits it is still twice as fast. Measured on x86-64
// (one core, old and new in one run, us per call): 16 digits 0.89 -> 0.21, 34 digits 1.19 -> 0.31,
// 100 digits 1.75 -> 0.89; 200 digits by the general path as before.
inline constexpr int32_t kShortSqrtMaxPrecision = 100;
inline constexpr std::size_t kShortSqrtMaxLimbs = 17;

// ---- (end of word paths) ---------------------------------------------------------------------

// ---- Pi and the log constants in the cache ---------------------------------------------------

// Pi(n) is served from the slot CachedPi when it records at least n + kPiCacheMargin digits;
// otherwise it refills it by ComputePi(n + kPiCacheMargin + kPiRefillExtra).
inline constexpr int32_t kPiCacheMargin = 2;
inline constexpr int32_t kPiRefillExtra = 5;
// ComputePi(m) works with W = m + kPiGuardDigits digits: the SigDigits of its result and of the
// slot it leaves.
inline constexpr int32_t kPiGuardDigits = 16;
// Chudnovsky's series for W digits is summed to P = W + kChudnovskyGuardDigits digits and is right
// to P - 1 (error below 1.8 units of digit P); the slot is then right to 9 digits past any n it
// serves, which pi's first 10^7 digits need (their longest near tie: 4 then six 9s, after digit
// 761).
inline constexpr int32_t kChudnovskyGuardDigits = 8;

// A refill of the logarithm constants for n digits records n + kLogConstantsRecordedExtra in the
// SigDigits of CachedLn2 and CachedLn10.
inline constexpr int32_t kLogConstantsRecordedExtra = 4;
// It sums the atanh series to P = n + floor(log10 n) + kLogConstantGuardDigits digits and keeps
// them all: ln 2 right to P digits (error below 0.79 units of digit P), ln 10 to P - 1 (below 2.6
// units of digit P). Exp, Log and Power read the slots' whole mantissas, so P stays as it was.
inline constexpr int32_t kLogConstantGuardDigits = 12;
// The series' integers are cut to P + kLogSeriesOperandExtra digits before their division.
inline constexpr int32_t kLogSeriesOperandExtra = 3;

// AGMRatio(a0, b0, n) works with W = n + kAgmGuardDigits digits; its Legendre sum stops once
// 2 * (-Exponent) of a term exceeds n + kAgmStopMargin (the next term, about the square of this
// one, then lies below 10^-(n + 8)).
inline constexpr int32_t kAgmGuardDigits = 16;
inline constexpr int64_t kAgmStopMargin = 8;

// ---- Series quotients at a million digits --------------------------------------------------------
// exp_fast::ApproximateQuotient (the one division of e^x's and the atanh series' binary splitting)
// takes from kSeriesQuotientHalfMinDigits digits on a reciprocal of half the length and one
// correction (Karp and Markstein) in place of the full-length reciprocal and product. Measured,
// one core, e = Exp(1) with / without it (microseconds): 2000 digits 274-281 / 277-283 (alike),
// 5000: 629-644 / 654-668, 20000: 3172-3200 / 3363-3417, 10^5: 30464-30641 / 33382-33525, 10^6:
// 433000 / 462000 (the quotient was 35% of e there); the ln 2 refill at 10^6 4.05 s / 4.15 s.
inline constexpr int32_t kSeriesQuotientHalfMinDigits = 2000;

// ---- (end of constants) ----------------------------------------------------------------------

// ---- Short integer powers and pi's table ---------------------------------------------------

// IntPower's short power (float/power_short.h) serves p up to kShortPowerMaxDigits: square-and-
// multiply in N base-10^9 words, 9 N >= p + D + kShortPowerGuardDigits (D the digits of the order),
// N at most kShortPowerMaxWords (the bound of its columns). It follows its cuts' error bound and
// hands powers within that bound of a tie on to the cut power, and all where the bound leaves
// fewer than kShortPowerMinCheck digits past p (the guard of 12 digits leaves at least 2).
// a^12345 (us, one core, cut power -> short power): 16 digits 2.14 -> 0.45, 34: 2.70 -> 0.78,
// 100: 5.50 -> 1.55, 120: 5.51 -> 2.11, 150: 6.61 -> 4.55, 200: 8.10 -> 6.64, 210 (cut power on
// both sides): 8.12 / 8.15; beyond 25 words the columns would need a third sum, and the cut power's
// products gain on it.
inline constexpr int32_t kShortPowerMaxWords = 25;
inline constexpr int32_t kShortPowerGuardDigits = 12;
inline constexpr int32_t kShortPowerMinCheck = 2;
inline constexpr int32_t kShortPowerMaxDigits = 200;

// ComputePi(m) takes the slot's P = m + kPiGuardDigits + kChudnovskyGuardDigits digits from a table
// of pi's first kPiTableDigits digits (P up to it, m up to 200), otherwise from Chudnovsky's series.
// The series' value cut to P digits is pi cut to P digits for every P up to 761 (the first where it
// is not: P = 762, before pi's digits 4999999 8), so the table gives the same slot; the tests
// compare the two at every P up to the table's end. ComputePi(16) took 3.3 us by the series (its
// division and square root at 40 digits, 4 terms), 0.11 us from the table; ComputePi(200) 11.9 us
// and 0.32 us.
inline constexpr int32_t kPiTableDigits = 224;

// ---- (end of short integer powers and pi's table) ----------------------------------------

}  // namespace zorvan
