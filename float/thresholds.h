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



// ---- Pi and the log constants in the cache ---------------------------------------------------

// ---- (end of constants) ----------------------------------------------------------------------

}  // namespace zorvan
