// The algorithms behind Sqrt, NRoot and IntPower one by one, for their dispatchers and for tests.
//
// Each one meets the result rule written beside its operation in float/zorvan.h. The callers have
// made the operation's checks: p is accepted, and the operand is one the algorithm is stated for.
#pragma once

#include <cstdint>

namespace zorvan {

class TZorvan;

namespace roots_detail {

// x := sqrt(x) by the inverse root's Newton passes at doubling precision (roots_fast::Sqrt), for
// x > 0; false leaves x untouched: an exact integer root with fewer integer digits than p, whose
// length NewtonSqrt decides.
bool FastSqrt(TZorvan& x, int32_t p);

// x := sqrt(x) exactly as the general path leaves it (limbs, Exponent, SigDigits), the integer root
// of the scaled mantissa formed in stack limbs and written once, for p up to kShortSqrtMaxPrecision
// and a mantissa of at most kShortSqrtMaxLimbs limbs, no longer than the scaled one. Returns false,
// x untouched, for every other input (zero and negative ones included) and where the root lies so
// near a cut boundary that the general path would check it (every exact root among them):
// TZorvan::Sqrt then runs GeneralSqrt.
bool WordSqrt(TZorvan& x, int32_t p);

// TZorvan::Sqrt without its word path: the checks and messages, FastSqrt, NewtonSqrt where it declines.
void GeneralSqrt(TZorvan& x, int32_t p);

// x := sqrt(x) by Newton's iteration for 1/sqrt at p + kRootGuardDigits digits, for x > 0.
void NewtonSqrt(TZorvan& x, int32_t p);

// x := the n-th root of x by the inverse root's Newton passes and a residual check, for x != 0,
// n >= 2, x > 0 when n is even; false leaves x untouched: the residual vouches for no error bound
// (where x's scaled Exponent lies beyond the 80-bit range, n above 4932), or an exact integer root
// with fewer integer digits than p, whose length NewtonNRoot decides.
bool FastNRoot(TZorvan& x, int32_t n, int32_t p);

// x := the n-th root of x by Newton's iteration at p + kRootGuardDigits digits, for the x and n
// of FastNRoot.
void NewtonNRoot(TZorvan& x, int32_t n, int32_t p);

// x := x^n rounded to p digits by square-and-multiply with the running product exact and the
// squares cut (the algorithm IntPower falls back to), for x != 0 and n != 0. Messages as IntPower's.
void ExactProductIntPower(TZorvan& x, int32_t n, int32_t p);

// x := x^n rounded to p digits by the cut power (roots_fast::FractionPower), handing what it
// declines to the exact running product: IntPower beyond kShortPowerMaxDigits. For x != 0, n != 0.
void CutIntPower(TZorvan& x, int32_t n, int32_t p);

// x := x^n rounded to p digits by the short power in local words (power_short::FractionPower), for
// x != 0, n != 0 and p up to kShortPowerMaxDigits; false leaves x untouched: the short power
// declined (an exact power, one near a tie or whose rounding carries, or too many words).
bool ShortIntPower(TZorvan& x, int32_t n, int32_t p);

}  // namespace roots_detail
}  // namespace zorvan
