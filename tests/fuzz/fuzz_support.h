// Shared pieces of the fuzz targets: engine start, message capture, separator pairs, byte reading.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace zorvan::fuzz {

// Stops the fuzzer with a report when a property does not hold; libFuzzer saves the input.
[[noreturn]] void Fail(const std::string& what);
inline void Require(bool ok, const std::string& what) {
    if (!ok) Fail(what);
}

// Starts the engine once and installs a handler that records every engine message (the default
// would print each one to standard error).
void StartEngineOnce();

// The messages recorded since the last ClearMessages.
const std::vector<std::string>& Messages();
void ClearMessages();

struct TSeparators {
    char decimal = '.';
    char thousands = ',';
};

// An allowed pair chosen by two bytes: 0 and 0 gives '.' and ',', 0 and 1 gives '.' and ' ',
// 1 and 2 gives ',' and '.'; other values run through every allowed character (a thousands
// choice equal to the decimal separator moves on to the next character).
TSeparators SeparatorsFromBytes(uint8_t decimalByte, uint8_t thousandsByte);

// Reads the fuzzer's bytes from the front; past the end every byte reads as 0.
class TByteReader {
public:
    TByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    // Up to `limit` bytes, ending before the next `stop` byte (which is consumed) or at the end.
    std::string Text(size_t limit, uint8_t stop);
    // Everything not read yet, at most `limit` bytes.
    std::string Rest(size_t limit);
    size_t Remaining() const { return size_ - pos_; }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

}  // namespace zorvan::fuzz
