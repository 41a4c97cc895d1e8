// Text to a 32-bit signed integer, failing with the platform's conversion error.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zorvan {

// The platform's conversion error; its message is "'<text>' is not a valid integer value".
// Message() holds the whole text; what() ends at a NUL byte the refused text may contain.
class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(const std::string& message) : std::runtime_error(message), message_(message) {}
    const std::string& Message() const { return message_; }

private:
    std::string message_;
};

// Reads a signed 32-bit decimal integer: leading blanks, then an optional '+' or '-', then one or
// more digits and nothing else. Anything else, or a value outside the 32-bit range, throws
// EConvertError naming the whole text.
int32_t StrToInt(std::string_view text);

}  // namespace zorvan
