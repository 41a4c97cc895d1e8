// Exact integer square root with remainder, by the divide-and-conquer recursion on limbs.
#pragma once

#include "integer/integer.h"

namespace zorvan {

// True when SqrtRem takes limbs of this base (the long division's bases, 10^4 .. 10^6).
bool SqrtRemFits(int64_t base);

// s := floor(sqrt(m)) and, where r is given, *r := m - s^2, for m >= 0 in the engine's current
// base (SqrtRemFits), any length. s and *r are neither m nor each other.
void SqrtRem(const TInteger& m, TInteger& s, TInteger* r);

}  // namespace zorvan
