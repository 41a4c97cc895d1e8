// Checked storing of 64-bit exponent arithmetic into the 32-bit Exponent field.
#pragma once

#include <cstdint>
#include <limits>

namespace zorvan {

inline constexpr bool ExponentFits(int64_t e) {
    return e >= std::numeric_limits<int32_t>::min() && e <= std::numeric_limits<int32_t>::max();
}

// True when e fits the Exponent field; otherwise shows "Exponent out of range" and returns false.
// Callers compute e in 64 bits, call this before changing anything, and leave the receiver
// unchanged when it fails.
bool CheckExponentRange(int64_t e);

}  // namespace zorvan
