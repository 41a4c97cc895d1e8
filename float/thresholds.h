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

// ---- (end of sums) ---------------------------------------------------------------------------



// ---- Products --------------------------------------------------------------------------------

// ---- (end of products) -----------------------------------------------------------------------



// ---- Exponential -----------------------------------------------------------------------------

// ---- (end of exponential) --------------------------------------------------------------------



// ---- Logarithms and x^y ----------------------------------------------------------------------

// ---- (end of logarithms) ---------------------------------------------------------------------



// ---- Roots and integer powers ----------------------------------------------------------------

// ---- (end of roots) --------------------------------------------------------------------------



// ---- Pi and the log constants in the cache ---------------------------------------------------

// ---- (end of constants) ----------------------------------------------------------------------

}  // namespace zorvan
