// Decimal and thousands separators: the calling thread's override, else the process's numeric locale.
#include "regional.h"

#include <clocale>
#include <stdexcept>
#if __has_include(<langinfo.h>)
#include <langinfo.h>
#define ZORVAN_HAVE_LANGINFO 1
#endif

namespace zorvan {
namespace {

struct Override {
    bool active = false;
    char decimal = '.';
    char thousands = ',';
};

Override& CurrentOverride() {
    thread_local Override value;
    return value;
}

// The first byte of a locale string, or `fallback` when it is empty or multi-byte.
char SingleByteOr(const char* text, char fallback) {
    if (text == nullptr || text[0] == '\0' || text[1] != '\0') return fallback;
    return text[0];
}

// Characters a number's text is made of: a separator among them could not be told apart.
bool IsNumberCharacter(char c) {
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == 'E' || c == 'e';
}

bool IsControlCharacter(char c) {
    const auto code = static_cast<unsigned char>(c);
    return code < 0x20 || code == 0x7f;
}

// The numeric locale's separators. nl_langinfo reads the locale's own strings; localeconv fills
// one process-wide structure on every call, which threads calling it at once would race on.
const char* LocaleDecimalPoint() {
#ifdef ZORVAN_HAVE_LANGINFO
    return nl_langinfo(RADIXCHAR);
#else
    return std::localeconv()->decimal_point;
#endif
}

const char* LocaleThousandsSeparator() {
#ifdef ZORVAN_HAVE_LANGINFO
    return nl_langinfo(THOUSEP);
#else
    return std::localeconv()->thousands_sep;
#endif
}

}  // namespace

char DecimalSeparator() {
    const Override& o = CurrentOverride();
    if (o.active) return o.decimal;
    return SingleByteOr(LocaleDecimalPoint(), '.');
}

char ThousandSeparator() {
    const Override& o = CurrentOverride();
    if (o.active) return o.thousands;
    return SingleByteOr(LocaleThousandsSeparator(), ',');
}

std::string RegionalSeparatorsProblem(char decimal, char thousands) {
    // A blank may group digits, as real locales do, since the parser drops it; a blank decimal point
    // would be dropped with it.
    if (IsNumberCharacter(decimal) || IsControlCharacter(decimal) || decimal == ' ') {
        return "the decimal separator cannot be a digit, '+', '-', 'E', 'e', a blank or a control character";
    }
    if (IsNumberCharacter(thousands) || IsControlCharacter(thousands)) {
        return "the thousands separator cannot be a digit, '+', '-', 'E', 'e' or a control character";
    }
    if (decimal == thousands) return "the decimal and the thousands separator cannot be the same character";
    return {};
}

void SetRegionalSeparators(char decimal, char thousands) {
    std::string problem = RegionalSeparatorsProblem(decimal, thousands);
    if (!problem.empty()) throw std::invalid_argument(problem);
    CurrentOverride() = Override{true, decimal, thousands};
}

void ResetRegionalSeparators() { CurrentOverride() = Override{}; }

}  // namespace zorvan
