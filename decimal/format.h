// Inside the Decimal layer: the digit rounding and the text forms behind format() and operator<<.
#pragma once

#include <cstdint>
#include <ios>
#include <string>
#include <string_view>

#include "zorvan/decimal.h"

namespace zorvan::decimal_detail {

// The rounding mode of the public text calls (format, operator<<, std::formatter): the thread's.
RoundingMode TextRounding() noexcept;

// format(x, spec) with the dropped digits rounded by `mode`; throws std::invalid_argument for a
// bad spec, as format() does.
std::string FormatRounded(const Decimal& x, std::string_view spec, RoundingMode mode);

// What operator<< writes for x before any padding under the stream's flags and precision (see
// operator<< in zorvan/decimal.h), the dropped digits rounded by `mode`.
std::string StreamText(const Decimal& x, std::ios_base::fmtflags flags, std::streamsize precision,
                       RoundingMode mode);

}  // namespace zorvan::decimal_detail
