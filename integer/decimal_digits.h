// Decimal digits of limbs and magnitudes, and the powers of ten, for the integer and the float engine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "integer/digit_count.h"
#include "integer/integer.h"

namespace zorvan {

// Decimal text of x's value as ConvertToDecimalString gives it, for an x that may not be trimmed
// (zero limbs at the top are skipped; a magnitude of zero gives "0"). Leaves x as it is.
std::string DecimalTextOf(const TInteger& x, bool withSeparators);

}  // namespace zorvan
