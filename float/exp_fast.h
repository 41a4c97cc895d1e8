// The fast exponential of a reduced argument: halvings, a rectangularly split Taylor series, squarings;
// binary splitting.
//
// Exp's fast algorithm (exp_detail::FastApproximation) shares the argument reduction, k and its
// message with the reduction algorithm; e^r of the reduced argument (and e^x itself for |x| below
// 0.01 or a short x) comes from here. Each error bound is derived beside the code, so that the
// boundary retry gives the correctly rounded value.
#pragma once

#include <cstdint>

namespace zorvan {

class TZorvan;

namespace exp_fast {

// y := e^a for a non-zero a with |a| < 1 (Exponent at most 0), with a relative error below
// 10^-target; y's mantissa carries a few more digits than target, SigDigits those digits. For a
// target from kExpLongSplitMinDigits to kExpLongSplitMaxDigits and a not below
// 10^kExpLongMinExponent, ExpOfPieces; otherwise ExpOfHalvings. y may not be a.
void ExpOfReduced(TZorvan& y, const TZorvan& a, int32_t target);
// The same by halvings, a rectangularly split Taylor series and squarings (any target).
void ExpOfHalvings(TZorvan& y, const TZorvan& a, int32_t target);
// The same with a cut into pieces of doubling length, each summed by binary splitting (targets up
// to kExpLongSplitMaxDigits).
void ExpOfPieces(TZorvan& y, const TZorvan& a, int32_t target);

// y := e^x with a relative error below 10^-target, by binary splitting of the series, for an x
// with at most 12 mantissa digits and 12 digits after the point, |x| < 10, and a target of at least
// kExpShortSplitMinDigits; false (y untouched) for any other x or target. SigDigits target + 1.
bool ExpOfShort(TZorvan& y, const TZorvan& x, int32_t target);
// True when ExpOfShort serves x and target.
bool ServesShort(const TZorvan& x, int32_t target);

// v := v / d for a non-zero v and 1 <= d <= 10^12, cut toward zero with a relative error below
// 2 10^-(W+2); SigDigits W. One pass over at most W / 6 + 4 limbs: far cheaper than a Divide.
void DivideBySmall(TZorvan& v, int64_t d, int32_t W);

// q := num / den for non-zero num and den, with a relative error below 0.02 10^-digits; q's
// mantissa holds digits + 3 digits, SigDigits those. Newton passes at doubling precision: no
// correctly rounded reciprocal, so no exact check near a rounding boundary. The quotient's
// Exponent must lie in range (quotients of series integers).
// From kSeriesQuotientHalfMinDigits digits on a reciprocal of half the length and one correction
// (Karp and Markstein); below, and in ApproximateQuotientByReciprocal at every length, the
// reciprocal to the full length times num.
void ApproximateQuotient(TZorvan& q, const TZorvan& num, const TZorvan& den, int32_t digits);
void ApproximateQuotientByReciprocal(TZorvan& q, const TZorvan& num, const TZorvan& den, int32_t digits);

}  // namespace exp_fast
}  // namespace zorvan
