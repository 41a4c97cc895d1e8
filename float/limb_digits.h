// Powers of ten below one limb, limb digit counts and single mantissa digits, shared by the float kernels.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "integer/integer.h"

namespace zorvan {

// 10^0 .. 10^6: the factors of a decimal shift by less than one limb. A limb holds at most 6
// digits, so every factor an alignment uses is below Base.
inline constexpr std::array<int64_t, 7> kSubLimbPowersOfTen = {1, 10, 100, 1000, 10000, 100000, 1000000};

// Decimal digits of a limb value below 10^6, counting 0 as one digit.
inline int32_t LimbDigits(int64_t v) {
    int32_t digits = 1;
    while (digits < 6 && v >= kSubLimbPowersOfTen[static_cast<size_t>(digits)]) ++digits;
    return digits;
}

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
