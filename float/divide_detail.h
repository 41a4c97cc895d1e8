// Divide's three quotients, callable one by one; TZorvan::Divide picks among them by the divisor's length.
#pragma once

#include <cstdint>

#include "float/zorvan.h"

namespace zorvan::divide_detail {

// Each forms q := a / b for fractions a, b (Exponent 0, any signs, b non-zero), p >= 1, with the
// Sign of a / b and SigDigits p, such that q cut at p + 1 digits, and at every shorter length, is
// the true quotient cut there (the error bounds are derived beside the code). They return false,
// q untouched, where they decline.
using TQuotient = bool (*)(const TZorvan& a, const TZorvan& b, int32_t p, TZorvan& q);

// The exact quotient of a and b cut to p + 6 digits (integer/divide.cpp's long division), at least
// p + 6 digits. Declines where the divisor, so cut, has more than kLongDivisionMaxLimbs limbs or
// its limbs are not in the base in force.
bool LongDivisionQuotient(const TZorvan& a, const TZorvan& b, int32_t p, TZorvan& q);

// By a reciprocal to about half the digits, whose last Newton step is fused with the product by the
// dividend; at least p + 1 digits. Declines only where an exponent of a cut would not fit 32 bits.
bool FusedQuotient(const TZorvan& a, const TZorvan& b, int32_t p, TZorvan& q);

// a times b's reciprocal (Reciprocal(p)), cut as Multiply with s = p. Never declines. Its mantissa
// holds the product's digits: fewer than p + 1 only where both a's mantissa and the reciprocal's
// are short.
bool ReciprocalQuotient(const TZorvan& a, const TZorvan& b, int32_t p, TZorvan& q);

// receiver := receiver / x exactly as the general dispatcher leaves it (limbs, Exponent, SigDigits),
// formed in stack limbs and written once, for a divisor longer than kShortDivisorMaxDigits, p up to
// kShortQuotientMaxPrecision and mantissas of at most kShortQuotientMaxLimbs limbs (the long
// division's quotient). Returns false, receiver untouched, for every other input and where the
// general path would correct the quotient near a cut boundary, hand it to the quotient by the
// reciprocal or show a message: TZorvan::Divide then runs GeneralDivide.
bool WordQuotient(TZorvan& receiver, const TZorvan& x, int32_t p);

// TZorvan::Divide without its word path: the checks and messages, then the quotient by the
// divisor's length (the reciprocal, the long division or the fused Newton quotient).
void GeneralDivide(TZorvan& receiver, const TZorvan& x, int32_t p);

// receiver := receiver / x as TZorvan::Divide leaves it (checks, messages, exponents), with the
// quotient of the fractions formed by `quotient` (ReciprocalQuotient where it declines).
void DivideBy(TZorvan& receiver, const TZorvan& x, int32_t p, TQuotient quotient);

}  // namespace zorvan::divide_detail
