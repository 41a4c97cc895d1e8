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

// ---- (end of constants) ----------------------------------------------------------------------

}  // namespace zorvan
