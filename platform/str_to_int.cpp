// Strict text-to-int32 conversion with the platform's error text.
#include "str_to_int.h"

namespace zorvan {

// Parses in one pass with a 64-bit accumulator that is checked after each digit, so text of any
// length cannot overflow it. Every refusal goes through one lambda that quotes the whole text,
// blanks and sign included.
int32_t StrToInt(std::string_view text) {
    auto fail = [&]() -> EConvertError {
        return EConvertError("'" + std::string(text) + "' is not a valid integer value");
    };
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.size()) throw fail();
    int64_t magnitude = 0;  // stays below 2^32 before the range check stops it
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') throw fail();
        magnitude = magnitude * 10 + (c - '0');
        // 2147483648 passes here because the sign decides: "-2147483648" is valid, "2147483648" is
        // refused below.
        if (magnitude > 2147483648LL) throw fail();
    }
    if (!negative && magnitude > 2147483647LL) throw fail();
    return static_cast<int32_t>(negative ? -magnitude : magnitude);
}

}  // namespace zorvan
