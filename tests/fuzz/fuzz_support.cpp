// Shared pieces of the fuzz targets: engine start, message capture, separator pairs, byte reading.
#include "fuzz_support.h"

#include <algorithm>

#include "float/engine.h"
#include "platform/message_box.h"
#include "platform/regional.h"

namespace zorvan::fuzz {
namespace {

std::vector<std::string>& MessageStore() {
    static std::vector<std::string> messages;
    return messages;
}

// True when c may serve in its role (decimal or thousands separator) beside some partner, by the
// engine's own rule: a partner that differs from c and is allowed in the other role.
template <bool Decimal>
bool AllowedInRole(char c) {
    const char partner = Decimal ? (c == ',' ? '.' : ',') : (c == '.' ? ',' : '.');
    return Decimal ? RegionalSeparatorsProblem(c, partner).empty()
                   : RegionalSeparatorsProblem(partner, c).empty();
}

// Every allowed character of each role, the customary ones first.
template <bool Decimal>
const std::vector<char>& AllowedCharacters() {
    static const std::vector<char> list = [] {
        std::vector<char> chars;
        const std::string_view preferred = Decimal ? std::string_view(".,") : std::string_view(", .'");
        for (char c : preferred) chars.push_back(c);
        for (int c = 0x20; c < 0x7f; ++c) {
            const char ch = static_cast<char>(c);
            if (!AllowedInRole<Decimal>(ch)) continue;
            if (preferred.find(ch) == std::string_view::npos) chars.push_back(ch);
        }
        return chars;
    }();
    return list;
}

}  // namespace

void Fail(const std::string& what) {
    std::fprintf(stderr, "fuzz property failed: %s\n", what.c_str());
    std::abort();
}

void StartEngineOnce() {
    static const bool started = [] {
        ZorvanEngineStart();
        SetMessageHandler([](std::string_view text) { MessageStore().emplace_back(text); });
        return true;
    }();
    (void)started;
}

const std::vector<std::string>& Messages() { return MessageStore(); }
void ClearMessages() { MessageStore().clear(); }

TSeparators SeparatorsFromBytes(uint8_t decimalByte, uint8_t thousandsByte) {
    const std::vector<char>& decimals = AllowedCharacters<true>();
    const std::vector<char>& thousands = AllowedCharacters<false>();
    TSeparators s;
    s.decimal = decimals[decimalByte % decimals.size()];
    size_t t = thousandsByte % thousands.size();
    if (thousands[t] == s.decimal) t = (t + 1) % thousands.size();
    s.thousands = thousands[t];
    Require(RegionalSeparatorsProblem(s.decimal, s.thousands).empty(),
            "a drawn separator pair is not allowed");
    return s;
}

std::string TByteReader::Text(size_t limit, uint8_t stop) {
    std::string text;
    while (pos_ < size_ && data_[pos_] != stop && text.size() < limit)
        text.push_back(static_cast<char>(data_[pos_++]));
    // Past the limit the text is cut; the rest up to the stop byte is dropped with it.
    while (pos_ < size_ && data_[pos_] != stop) ++pos_;
    if (pos_ < size_) ++pos_;
    return text;
}

std::string TByteReader::Rest(size_t limit) {
    const size_t n = std::min(limit, size_ - pos_);
    std::string text(reinterpret_cast<const char*>(data_) + pos_, n);
    pos_ += n;
    return text;
}

}  // namespace zorvan::fuzz
