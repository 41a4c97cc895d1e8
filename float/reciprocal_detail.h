// The reciprocal's algorithms, callable one by one, and the cuts the quotients and the series share.
#pragma once

#include <cstdint>

#include "float/zorvan.h"

namespace zorvan::reciprocal_detail {

// estimate := 1/d for 0.1 <= d < 1 (Exponent 0, Sign +1) with |estimate - 1/d| < 2 * 10^-finalDigits,
// SigDigits kExactSigDigits: Newton passes at doubling precision from a 15-digit start, the last
// one aiming at finalDigits (the bound is derived beside the code). A finalDigits of 12 or less
// runs no pass (the start meets it).
void DoublingNewton(const TZorvan& d, int64_t finalDigits, TZorvan& estimate);

// result := 1 / f rounded half away from zero to W = p + 4 digits, f = 0.d1d2... the magnitude of
// x's mantissa read as a fraction (x non-zero), positive, Exponent 1 (2 for 1/f = 10), SigDigits W,
// with the mantissa length TZorvan::Reciprocal's rule states. Newton's iteration from an 80-bit
// start: the reciprocal's general algorithm, which takes every case the others decline.
void NewtonReciprocalOfFraction(const TZorvan& x, int32_t p, TZorvan& result);

// The same result as NewtonReciprocalOfFraction by DoublingNewton. Returns false, result
// untouched, where the rounded value ends in a zero digit and the length the rule asks for does
// not follow from the divisor's length (see the code).
bool FastReciprocalOfFraction(const TZorvan& x, int32_t p, TZorvan& result);

// A reciprocal algorithm (short_divisor::ReciprocalOfFraction, FastReciprocalOfFraction): result
// := 1/f as above, false where it declines.
using TReciprocalOfFraction = bool (*)(const TZorvan& x, int32_t p, TZorvan& result);

// x := 1/x as TZorvan::Reciprocal leaves it (checks, messages, exponent), with the reciprocal of
// the fraction formed by `reciprocal` (NewtonReciprocalOfFraction where it declines).
void ReciprocalBy(TZorvan& x, int32_t p, TReciprocalOfFraction reciprocal);

// x (Exponent below k) cut toward zero to at most k >= 1 significant digits, Exponent unchanged,
// SigDigits kExactSigDigits.
TZorvan CutCopy(const TZorvan& x, int64_t k);

// The digits of x after the point (trailing zeros counted; negative when the last one stands left
// of it).
inline int64_t FractionDigitsOf(const TZorvan& x) { return int64_t{x.Mantissa.DigitCount()} - x.Exponent; }

// a mod g in 0 .. g - 1 (g >= 1).
inline int64_t FloorMod(int64_t a, int64_t g) { return ((a % g) + g) % g; }

}  // namespace zorvan::reciprocal_detail
