// The two algorithms of TZorvan::RoundToPrec(n), for the tests to call directly.
#pragma once

#include <cstdint>

namespace zorvan {

class TZorvan;

namespace round_detail {

// Both leave what RoundToPrec(n) says in float/zorvan.h for an n already accepted: n digits kept
// half away from zero, SigDigits raised to n, and, where the carry would take Exponent out of
// range, the message and z as it was (the general path only: the word path declines there).
//
// The word path (float/word_product.cpp): a base-1000000 mantissa of at most kWordRoundMaxLimbs
// limbs rounded in words of 10^18 and written once. Declines (false, z unchanged) any other
// mantissa and an Exponent at its largest.
bool WordRoundToPrec(TZorvan& z, int32_t n);
// For every z: the low digits dropped in place, then the carry.
void GeneralRoundToPrec(TZorvan& z, int32_t n);

}  // namespace round_detail
}  // namespace zorvan
