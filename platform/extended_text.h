// Scientific text of an 80-bit float with 18 significant digits.
#pragma once

#include <string>

namespace zorvan {

// `v` rounded to 18 significant digits: an optional '-', one digit, the regional decimal
// separator, 17 digits, 'E', the exponent's sign and its digits ("4.10000000000000000E+01").
// Zero gives "0<sep>00000000000000000E+00"; infinities and NaN give "INF", "-INF", "NAN".
// The text never depends on the C library's locale.
std::string ExtendedToText(long double v);

}  // namespace zorvan
