// IntPower's short algorithm: square-and-multiply on a fixed-point mantissa in a few local words.
//
// It meets IntPower's result rule (float/zorvan.h) or declines: the caller then takes the cut
// power (roots_fast::FractionPower) and the exact running product.
#pragma once

#include <cstdint>

namespace zorvan {

class TZorvan;

namespace power_short {

// The number of base-10^9 words the short power keeps for p digits and an order of `orderDigits`
// decimal digits: the least N with 9 N >= p + orderDigits + kShortPowerGuardDigits.
int32_t WordsFor(int32_t p, int32_t orderDigits);

// IntPower's power of the fraction b (Exponent 0, no trailing zeros) to m >= 1 before its final
// rounding, as roots_fast::FractionPower states it (r, SigDigits, shift), for p up to
// kShortPowerMaxDigits. False (r, shift untouched): no cut was needed (the power is exact in the
// words), the power lies too near a rounding boundary for the error bound its cuts leave, or its
// rounding carries into a new digit.
bool FractionPower(const TZorvan& b, int64_t m, bool negative, int32_t p, TZorvan& r, int64_t& shift);

}  // namespace power_short
}  // namespace zorvan
