// The fast algorithms of Sqrt, NRoot and IntPower: Newton iterations at doubling precision, cut products.
//
// Each meets its operation's result rule (float/zorvan.h). Where one cannot vouch for that on some
// input it returns false, and the caller falls back to the algorithm float/roots_detail.h names.
#pragma once

#include <cstdint>

namespace zorvan {

class TZorvan;

namespace roots_fast {

// result := sqrt(x) cut, SigDigits p, for x > 0 and p accepted by the caller. False (result
// untouched): an exact integer root with fewer integer digits than p; use roots_detail::NewtonSqrt.
bool Sqrt(const TZorvan& x, int32_t p, TZorvan& result);

// z := an approximation of v^(1/n) (v > 0 with Exponent strictly between -n and n, n >= 2) whose
// relative error is below 10^-(p + 1 + errorDigits), errorDigits >= 1. False: no such bound could
// be vouched for; use roots_detail::NewtonNRoot.
bool NRootApproximation(const TZorvan& v, int32_t n, int32_t p, TZorvan& z, int32_t& errorDigits);

// IntPower's power of the fraction b (Exponent 0, no trailing zeros) to m >= 1 before its final
// rounding: r such that r.RoundToPrec(p) gives the true power rounded to p digits, with SigDigits
// p (p + kReciprocalGuardDigits for a negative power). For a negative power r is the reciprocal
// and shift (m times the base's Exponent on entry) becomes the Exponent shift of the reciprocal.
// False (r, shift untouched): no cut was needed, or the power lies too near a boundary; use the
// exact running product (roots_detail::ExactProductIntPower's algorithm).
bool FractionPower(const TZorvan& b, int64_t m, bool negative, int32_t p, TZorvan& r, int64_t& shift);

}  // namespace roots_fast
}  // namespace zorvan
