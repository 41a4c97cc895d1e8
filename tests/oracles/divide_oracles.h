// Test oracles of division: the reciprocal and the quotient without the short-divisor paths.
#pragma once

#include <cstdint>

#include "float/zorvan.h"

namespace zorvan::oracles {

// x := 1/x as TZorvan::Reciprocal leaves it, by the doubling Newton (or Newton's iteration from an
// 80-bit start where it declines) whatever the mantissa's length: the short-divisor long division
// is not used.
void GeneralReciprocal(TZorvan& x, int32_t p);

// For fractions a, b (Exponent 0): q := a times GeneralReciprocal of b, by the full product, cut
// and checked as divide_detail::ReciprocalQuotient: what that quotient leaves without the
// short-divisor paths. Always true.
bool GeneralReciprocalQuotient(const TZorvan& a, const TZorvan& b, int32_t p, TZorvan& q);

// receiver := receiver / x as TZorvan::Divide leaves it, with GeneralReciprocalQuotient.
void GeneralDivide(TZorvan& receiver, const TZorvan& x, int32_t p);

}  // namespace zorvan::oracles
