// Powers of ten below one limb and limb digit counts, shared by the float alignment kernels.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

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

}  // namespace zorvan
