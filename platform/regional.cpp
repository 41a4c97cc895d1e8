// Decimal and thousands separators: an override, else the process's numeric locale.
#include "regional.h"

#include <clocale>

namespace zorvan {
namespace {

struct Override {
    bool active = false;
    char decimal = '.';
    char thousands = ',';
};

Override& CurrentOverride() {
    static Override value;
    return value;
}

// The first byte of a locale string, or `fallback` when it is empty or multi-byte.
char SingleByteOr(const char* text, char fallback) {
    if (text == nullptr || text[0] == '\0' || text[1] != '\0') return fallback;
    return text[0];
}

}  // namespace

char DecimalSeparator() {
    const Override& o = CurrentOverride();
    if (o.active) return o.decimal;
    return SingleByteOr(std::localeconv()->decimal_point, '.');
}

char ThousandSeparator() {
    const Override& o = CurrentOverride();
    if (o.active) return o.thousands;
    return SingleByteOr(std::localeconv()->thousands_sep, ',');
}

void SetRegionalSeparators(char decimal, char thousands) {
    CurrentOverride() = Override{true, decimal, thousands};
}

void ResetRegionalSeparators() { CurrentOverride() = Override{}; }

}  // namespace zorvan
