// Internal helpers of the integer engine for decimal digits of limbs and magnitudes.
#pragma once

#include <cstdint>
#include <string>

#include "integer/integer.h"

namespace zorvan {

// Number of decimal digits of a limb value v >= 0 (0 for v = 0), exact also for powers of ten.
inline int32_t LimbDecimalDigits(int64_t v) {
    int32_t digits = 0;
    while (v > 0) {
        ++digits;
        v /= 10;
    }
    return digits;
}

// Decimal digits per limb of a power-of-ten base: how often it divides by 10 before reaching 1.
inline int32_t BasePowerOf(int32_t base) {
    int32_t power = 0;
    while (base > 1) {
        ++power;
        base /= 10;
    }
    return power;
}

// Decimal text of x's value as ConvertToDecimalString gives it, for an x that may not be trimmed
// (zero limbs at the top are skipped; a magnitude of zero gives "0"). Leaves x as it is.
std::string DecimalTextOf(const TInteger& x, bool withSeparators);

}  // namespace zorvan
