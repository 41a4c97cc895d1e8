// The fast paths of Sqrt, NRoot and IntPower: Newton iterations at doubling precision, cut products.
//
// Each fast path shows what the algorithm in float/roots.cpp or float/powers.cpp shows on the same
// input (the same texts at SigDigits p; IntPower the same rounded mantissa). A fast path that
// cannot vouch for that on some input returns false, and the caller runs its reference algorithm.
#pragma once

#include <cstdint>

namespace zorvan {

class TZorvan;

namespace roots_fast {

// result := sqrt(x) cut, SigDigits p, for x > 0 and p accepted by the caller. False: use the
// reference algorithm (result untouched).
bool Sqrt(const TZorvan& x, int32_t p, TZorvan& result);

// result := the n-th root of |x| (sign applied by the caller), SigDigits p, for x non-zero and
// n >= 2. False: use the reference algorithm.
bool NRoot(const TZorvan& x, int32_t n, int32_t p, TZorvan& result);

// r := the rounded power of the fraction b (b = 0.d1d2..., Exponent 0, positive or negative, no
// trailing zeros) to m >= 1, rounded to p, as the square-and-multiply of IntPower gives it. False:
// the approximation lies too near a rounding boundary; use the reference.
bool FractionPower(const TZorvan& b, int64_t m, int32_t p, TZorvan& r);

}  // namespace roots_fast
}  // namespace zorvan
