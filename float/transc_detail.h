// Internals shared by the exponential, the logarithms and pi: working precisions and checked steps.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace zorvan {

class TZorvan;

namespace transc_detail {

// p + guard, saturated to the 32-bit range, so that an absurd precision cannot overflow.
inline int32_t WorkingPrecision(int64_t p, int64_t guard) {
    return static_cast<int32_t>(std::clamp<int64_t>(p + guard, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// TZorvan::Exp that also tells whether it computed (false: the message was shown, x unchanged).
bool ExpChecked(TZorvan& x, int32_t p);

// TZorvan::LogNewton that also tells whether it found its 80-bit start value (false: x unchanged).
bool LogNewtonChecked(TZorvan& x, int32_t n);

}  // namespace transc_detail
}  // namespace zorvan
