// Helpers shared by the integer tests: integers from raw limbs and their decimal text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "integer/integer.h"

namespace zorvan::testing {

// An integer of the current BaseVal with exactly these limbs and this Sign, not trimmed.
inline TInteger FromLimbs(std::vector<int64_t> limbs, int32_t sign) {
    TInteger x;
    x.fDigits = std::move(limbs);
    x.Sign = sign;
    return x;
}

inline TInteger FromText(const std::string& text) {
    TInteger x;
    x.Assign(text);
    return x;
}

// Decimal text of a copy, so the integer itself is not trimmed by the conversion.
inline std::string TextOf(const TInteger& x) {
    TInteger copy = x;
    return copy.ConvertToDecimalString(false);
}

}  // namespace zorvan::testing
