// Locale-independent scientific text of a long double, 18 significant digits.
#include "extended_text.h"

#include <charconv>
#include <cmath>

#include "regional.h"

namespace zorvan {

std::string ExtendedToText(long double v) { return ExtendedToText(v, DecimalSeparator()); }

std::string ExtendedToText(long double v, char decimalSeparator) {
    if (std::isnan(v)) return std::signbit(v) ? "-NAN" : "NAN";
    if (std::isinf(v)) return v < 0 ? "-INF" : "INF";
    char buffer[64];
    // std::to_chars never consults the C locale: the separator it writes is always '.'.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific, 17);
    std::string text(buffer, result.ptr);
    if (text[0] == '-' && v == 0) text.erase(0, 1);  // -0 reads as 0
    for (char& c : text) {
        if (c == '.')
            c = decimalSeparator;
        else if (c == 'e')
            c = 'E';
    }
    return text;
}

}  // namespace zorvan
