// The doubling Newton reciprocal of the fast division, shared with the series' approximate quotients.
#pragma once

#include <cstdint>

#include "float/zorvan.h"

namespace zorvan::reciprocal_detail {

// estimate := 1/d for 0.1 <= d < 1 (Exponent 0, Sign +1) with |estimate - 1/d| < 2 * 10^-finalDigits,
// SigDigits kExactSigDigits: Newton passes at doubling precision from a 15-digit start, the last
// one aiming at finalDigits (the bound is derived beside the code). A finalDigits of 12 or less
// runs no pass (the start meets it).
void DoublingNewton(const TZorvan& d, int64_t finalDigits, TZorvan& estimate);

}  // namespace zorvan::reciprocal_detail
