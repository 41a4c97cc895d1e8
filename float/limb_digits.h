// Single mantissa digits for the float kernels; powers of ten and digit counts come from the integer engine.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "integer/decimal_digits.h"
#include "integer/integer.h"

namespace zorvan {

// Decimal digit number i (1 = leading) of a mantissa m of n digits (its DigitCount); 0 outside
// 1 .. n, so digits past the last one read as zeros.
inline int32_t MantissaDigit(const TInteger& m, int64_t n, int64_t i) {
    if (i < 1 || i > n) return 0;
    const int64_t fromBottom = n - i;
    const int32_t g = m.GetBasePower();
    int64_t limb = m.fDigits[static_cast<size_t>(fromBottom / g)];
    for (int64_t k = fromBottom % g; k > 0; --k) limb /= 10;
    return static_cast<int32_t>(limb % 10);
}

}  // namespace zorvan
