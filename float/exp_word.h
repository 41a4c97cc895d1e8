// The exponential's word path: e^x for short precisions in binary fixed point of two or three 64-bit words.
//
// Meant for Exp up to kExpWordMaxDigits working digits (float/thresholds.h). It serves an argument
// only where its result, rounded to p, is that of the algorithm Exp would run without it (the
// reduction algorithm below kExpFastMinDigits, the fast one from it, float/exp_detail.h) in every
// digit, in the mantissa's length (a result next to a power of ten, a tiny x whose approximation
// is 1) and in SigDigits; it declines elsewhere.
#pragma once

#include <cstdint>

namespace zorvan {

class TZorvan;

namespace exp_word {

// x := e^x for a non-zero x, to p + 4 digits, with SigDigits and the cache as the reduction
// algorithm leaves them, and true; false (x and the cache untouched) where the word path cannot
// vouch for the reduction algorithm's rounding: p above kExpWordMaxDigits, |x| of 10^6 or more or
// below 10^-(p+10), e^x within reach of a tie at digit p or of a power of ten, or x within reach
// of a place where the reduction's power of two changes sign. The result's error is below one unit
// of its digit p + 3, and its digits p + 1 .. p + 3 never read 500 or 499.
bool Approximate(TZorvan& x, int32_t p);
// The count of 64-bit words the word path computes in at p digits (0 above kExpWordMaxDigits).
int32_t WordsFor(int32_t p);

}  // namespace exp_word
}  // namespace zorvan
