// The exponential's two algorithms, each callable on its own: the reduction one and the fast one.
//
// TZorvan::Exp picks between them by the working precision alone (kExpFastMinDigits in
// float/thresholds.h), at its first approximation and at each recomputation near a tie. Both meet
// the rule written beside TZorvan::Exp in float/zorvan.h; tests set one against the other at any
// size by calling these directly.
#pragma once

#include <cstdint>

namespace zorvan {

class TZorvan;

namespace exp_detail {

// e^x for a non-zero x, all of Exp(p) but its final RoundToPrec(p), by the reduction algorithm:
// |x| below 0.01 by ExpSeries alone, otherwise the reduction by k ln 2, ExpSeries of r / 512 and
// nine squarings. Returns the count of significant digits the approximation is good to, or -1
// after the message (x unchanged).
int32_t ReductionApproximation(TZorvan& x, int32_t p);

// The same by the fast algorithm: the same reduction, e^r by exp_fast::ExpOfReduced, a short
// argument by exp_fast::ExpOfShort from kExpShortSplitMinDigits on.
int32_t FastApproximation(TZorvan& x, int32_t p);

// The word path (exp_word::Approximate) where it serves, up to kExpWordMaxDigits; where it
// declines the reduction algorithm below kExpFastMinDigits and the fast one from it. Rounded to p,
// its results are those of that algorithm in every digit, the mantissa's length and SigDigits.
int32_t WordApproximation(TZorvan& x, int32_t p);

// x := e^x rounded to p, all of TZorvan::Exp (the recomputations near a tie included) by one
// algorithm at every working precision. p must lie in 1 .. kMaxPrecision.
void ExpByReduction(TZorvan& x, int32_t p);
void ExpFast(TZorvan& x, int32_t p);
void ExpByWord(TZorvan& x, int32_t p);

}  // namespace exp_detail
}  // namespace zorvan
