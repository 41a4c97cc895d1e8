// Fast paths for divisors with a short mantissa: the reciprocal by long division, the linear-time product.
//
// Both give exactly the representation of the general path (Newton's reciprocal, the full
// product), so they only save time. They apply to mantissas of at most kShortDivisorMaxDigits
// digits (float/thresholds.h).
#pragma once

#include <cstdint>

#include "float/thresholds.h"

namespace zorvan {

class TZorvan;

namespace short_divisor {

// result := 1 / f rounded half away from zero to W = p + 4 digits, f = 0.d1d2... the magnitude
// of x's mantissa read as a fraction, with the limbs, Exponent and SigDigits (W) that Newton's
// reciprocal leaves. Returns false, result untouched, where the path does not apply: a mantissa
// longer than kShortDivisorMaxDigits, a W that does not fit SigDigits, or a rounded value ending
// in zero (whose Newton result may keep fewer digits).
bool ReciprocalOfFraction(const TZorvan& x, int32_t p, TZorvan& result);

// q := q * t with the cutting rule of q.Multiply(t), for a t whose mantissa T has T * m close to a
// power of ten (m = divisor's mantissa magnitude, short): T * m = 10^X + e with |e| < m * 10^2.
// Then q's mantissa D gives D * T = (D * 10^X + D * e) / m exactly, in linear time. Returns false,
// q untouched, where that does not hold (the caller forms the product itself).
bool MultiplyByReciprocal(TZorvan& q, const TZorvan& t, const TZorvan& divisor);

}  // namespace short_divisor
}  // namespace zorvan
