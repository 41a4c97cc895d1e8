// The powers of ten below 2^63, the decimal digits of a value and the digits per limb of a base.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace zorvan {

// 10^0 .. 10^18: every power of ten below 2^63, the one table of them in the engine.
inline constexpr std::array<int64_t, 19> kPowersOfTen = {
    1,
    10,
    100,
    1000,
    10000,
    100000,
    1000000,
    10000000,
    100000000,
    1000000000,
    10000000000,
    100000000000,
    1000000000000,
    10000000000000,
    100000000000000,
    1000000000000000,
    10000000000000000,
    100000000000000000,
    1000000000000000000,
};

// The number of decimal digits of v >= 0, exact also for powers of ten; 0 for v = 0 (no digit
// is needed to write a zero limb, so a top limb 0 adds nothing to a digit count). The one digit
// counter of the engine: limbs, mantissa tops and small counts alike.
inline int32_t DecimalDigitCount(int64_t v) {
    // Limbs and most counts lie below 10^6: a short compare chain decides those.
    if (v < 1000000) {
        if (v < 1000) return v < 10 ? (v > 0 ? 1 : 0) : (v < 100 ? 2 : 3);
        return v < 10000 ? 4 : (v < 100000 ? 5 : 6);
    }
    int32_t digits = 7;
    while (digits < static_cast<int32_t>(kPowersOfTen.size()) &&
           v >= kPowersOfTen[static_cast<std::size_t>(digits)])
        ++digits;
    return digits;
}

// Decimal digits per limb of a power-of-ten base: how often it divides by 10 before reaching 1.
inline int32_t BasePowerOf(int32_t base) {
    switch (base) {
        case 10:
            return 1;
        case 100:
            return 2;
        case 1000:
            return 3;
        case 10000:
            return 4;
        case 100000:
            return 5;
        case 1000000:
            return 6;
        default:
            break;
    }
    int32_t power = 0;
    while (base > 1) {
        ++power;
        base /= 10;
    }
    return power;
}

}  // namespace zorvan
