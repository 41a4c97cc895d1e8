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



// ---- Exponential -----------------------------------------------------------------------------

// ---- (end of exponential) --------------------------------------------------------------------



// ---- Logarithms and x^y ----------------------------------------------------------------------

// ---- (end of logarithms) ---------------------------------------------------------------------



// ---- Roots and integer powers ----------------------------------------------------------------

// ---- (end of roots) --------------------------------------------------------------------------



// ---- Pi and the log constants in the cache ---------------------------------------------------

// ---- (end of constants) ----------------------------------------------------------------------

}  // namespace zorvan
