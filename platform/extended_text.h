// Scientific text of an 80-bit float with 18 significant digits.
#pragma once

#include <string>

namespace zorvan {

// `v` rounded to 18 significant digits: an optional '-', one digit, the decimal separator, 17
// digits, 'E', the exponent's sign and its digits ("4.10000000000000000E+01"). Zero gives
// "0<sep>00000000000000000E+00"; infinities and NaN give "INF", "-INF", "NAN". The text never
// depends on the C library's locale; the separator is the regional one unless one is given.
std::string ExtendedToText(long double v);
std::string ExtendedToText(long double v, char decimalSeparator);

}  // namespace zorvan
