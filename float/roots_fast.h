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

// z := an approximation of v^(1/n) (v > 0 with Exponent strictly between -n and n, n >= 2) whose
// relative error is below 10^-(p + 1 + errorDigits), errorDigits >= 1. False: no such bound could
// be vouched for; use the reference algorithm.
bool NRootApproximation(const TZorvan& v, int32_t n, int32_t p, TZorvan& z, int32_t& errorDigits);

// IntPower's power of the fraction b (Exponent 0, no trailing zeros) to m >= 1 before its final
// rounding: r such that r.RoundToPrec(p) gives the digits IntPower's reference gives, with the
// SigDigits the reference leaves before that rounding. For a negative power r is the reciprocal and
// shift (m times the base's Exponent on entry) becomes the Exponent shift of the reciprocal. False:
// no cut was needed or the power lies too near a boundary; use the reference (r, shift untouched).
bool FractionPower(const TZorvan& b, int64_t m, bool negative, int32_t p, TZorvan& r, int64_t& shift);

}  // namespace roots_fast
}  // namespace zorvan
