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

// ---- (end of logarithms) ---------------------------------------------------------------------



// ---- Roots and integer powers ----------------------------------------------------------------

// ---- (end of roots) --------------------------------------------------------------------------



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

// ---- (end of constants) ----------------------------------------------------------------------

}  // namespace zorvan
