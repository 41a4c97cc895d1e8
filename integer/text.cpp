// Decimal text in and out of TInteger: Assign from text and ConvertToDecimalString.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "integer/base_dispatch.h"
#include "integer/decimal_digits.h"
#include "integer/integer.h"
#include "platform/regional.h"

namespace zorvan {

// Walks the text from its last character to its first, collecting digits into limbs of the
// receiver's own Base; a '-' anywhere makes the value negative, every other character is skipped.
void TInteger::Assign(std::string_view s) {
    fDigits.assign(s.size() / static_cast<std::size_t>(std::max(GetBasePower(), 1)) + 1, 0);
    Sign = 1;
    WithLimbBase(Base, [&](auto baseArg) {
        const int64_t base = baseArg;
        int64_t accumulator = 0;
        int64_t place = 1;
        std::size_t index = 0;
        for (std::size_t k = s.size(); k-- > 0;) {
            const char c = s[k];
            if (c >= '0' && c <= '9') {
                accumulator += (c - '0') * place;
                place *= 10;
                if (place > base) {
                    // The accumulator holds one digit more than a limb: store a limb, keep that digit.
                    fDigits[index] = accumulator % base;
                    accumulator /= base;
                    place = 10;
                    ++index;
                }
            } else if (c == '-') {
                Sign = -1;
            }
        }
        fDigits[index] = accumulator;
        if (index == 0 && accumulator == 0) Sign = 0;
    });
    Trim();
}

std::string DecimalTextOf(const TInteger& x, bool withSeparators) {
    std::size_t limbs = x.fDigits.size();
    while (limbs > 0 && x.fDigits[limbs - 1] == 0) --limbs;
    if (limbs == 0 || x.Sign == 0) return "0";

    const int32_t power = BasePowerOf(x.Base);
    const int64_t top = x.fDigits[limbs - 1];
    const std::size_t digits =
        static_cast<std::size_t>(power) * (limbs - 1) + static_cast<std::size_t>(DecimalDigitCount(top));
    const std::size_t separators = withSeparators ? (digits - 1) / 3 : 0;
    const bool negative = x.Sign < 0;
    const char separator = withSeparators ? ThousandSeparator() : ',';

    std::string text(digits + separators + (negative ? 1 : 0), '0');
    std::size_t pos = text.size();
    std::size_t written = 0;
    auto put = [&](char c) {
        if (withSeparators && written > 0 && written % 3 == 0) text[--pos] = separator;
        text[--pos] = c;
        ++written;
    };
    // Every limb below the top gives exactly `power` digits, zeros included.
    for (std::size_t i = 0; i + 1 < limbs; ++i) {
        int64_t limb = x.fDigits[i];
        for (int32_t d = 0; d < power; ++d) {
            put(static_cast<char>('0' + limb % 10));
            limb /= 10;
        }
    }
    for (int64_t limb = top; limb > 0; limb /= 10) put(static_cast<char>('0' + limb % 10));
    if (negative) text[--pos] = '-';
    return text;
}

std::string TInteger::ConvertToDecimalString(bool withSeparators) {
    Trim();
    return DecimalTextOf(*this, withSeparators);
}

}  // namespace zorvan
