// Inside the Decimal layer: the digit rounding and the text forms behind format() and operator<<.
#pragma once

#include <cstdint>
#include <ios>
#include <string>
#include <string_view>

#include "zorvan/decimal.h"

namespace zorvan::decimal_detail {

// Every way the text output rounds the digits it drops, named as in RoundingMode. RoundingMode
// holds the first four today; the last four are rounded here already so that the text output
// needs no change when RoundingMode gains them: only DigitRoundingOf gets their cases.
enum class DigitRounding {
    HalfAwayFromZero,  // a tie goes away from zero
    TowardZero,        // drop the digits
    Floor,             // toward minus infinity
    Ceiling,           // toward plus infinity
    HalfEven,          // a tie goes to the even digit
    HalfTowardZero,    // a tie goes toward zero
    AwayFromZero,      // anything dropped but zeros adds one unit
    ZeroFiveUp,        // away from zero when the last digit kept is 0 or 5, else toward zero
};

// The DigitRounding that rounds as `mode` does.
DigitRounding DigitRoundingOf(RoundingMode mode) noexcept;

// The rounding mode of the public text calls (format, operator<<, std::formatter).
DigitRounding TextRounding() noexcept;

// format(x, spec) with the dropped digits rounded by `mode`; throws std::invalid_argument for a
// bad spec, as format() does.
std::string FormatRounded(const Decimal& x, std::string_view spec, DigitRounding mode);

// What operator<< writes for x before any padding under the stream's flags and precision (see
// operator<< in zorvan/decimal.h), the dropped digits rounded by `mode`.
std::string StreamText(const Decimal& x, std::ios_base::fmtflags flags, std::streamsize precision,
                       DigitRounding mode);

}  // namespace zorvan::decimal_detail
