// Sums and comparisons of TZorvan worked on decimal digit strings, the model the engine's limb kernels are
// checked against.
#pragma once

#include <cstdint>

#include "float/zorvan.h"

namespace zorvan::oracles {

// s := s + sign * x (sign +1 or -1) by the rule of TZorvan::Add in float/zorvan.h: the early exits
// as stated there, otherwise the digits of both mantissas written out, padded with zeros to one
// point and added or subtracted digit by digit, and the result's limbs cut from the digit string
// in s's Base. x may be s. Returns false, s unchanged and no message shown, where the sum's
// Exponent would leave the 32-bit range.
bool SumByDigits(TZorvan& s, const TZorvan& x, int32_t sign);

// -1, 0 or +1 as a is below, equal to or above b: the signs, then the Exponents of the non-zero
// magnitudes, then their digit strings padded with zeros to one length.
int32_t CompareByDigits(const TZorvan& a, const TZorvan& b);

}  // namespace zorvan::oracles
