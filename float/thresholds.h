// Switch-over sizes and guard sizes of the float engine's algorithms, in one place: each operation's
// dispatcher picks its algorithm by size from these, and each guard or error bound an algorithm's
// proof rests on is named here, beside the derivation's summary (the derivation itself stays
// beside the code that relies on it).
#pragma once

#include <cstddef>
#include <cstdint>

namespace zorvan {

// ---- Division and the reciprocal -------------------------------------------------------------

// A quotient TZorvan::Divide forms for itself takes the long division while the divisor has at
// most this many limbs, and the fused Newton quotient above.
inline constexpr std::size_t kLongDivisionMaxLimbs = 400;

// ---- (end of division) -----------------------------------------------------------------------



// ---- Sums, differences and comparisons -------------------------------------------------------

// ---- (end of sums) ---------------------------------------------------------------------------



// ---- Products --------------------------------------------------------------------------------

// ---- (end of products) -----------------------------------------------------------------------



// ---- Exponential -----------------------------------------------------------------------------

// ---- (end of exponential) --------------------------------------------------------------------



// ---- Logarithms and x^y ----------------------------------------------------------------------

// Where Log, Log10 and Power switch algorithms.
// The fast logarithm (float/log_fast.cpp) replaces the Newton iteration, LogCore and the scaled
// path from kLogFastFrom digits on, and the series near 1 while -Exponent of x - 1 is at most
// p / kLogFastSeriesRatio: the series takes about p / (2 |Exponent|) terms, each a product at p
// digits, against the AGM's 2 log2 p square roots (measured: even at 700 digits for |x - 1| near
// 10^-3, four times faster at 2000, eighteen at 10000).
inline constexpr int32_t kLogFastFrom = 100;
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



// ---- Roots and integer powers ----------------------------------------------------------------

// ---- (end of roots) --------------------------------------------------------------------------



// ---- Pi and the log constants in the cache ---------------------------------------------------

// ---- (end of constants) ----------------------------------------------------------------------

}  // namespace zorvan
