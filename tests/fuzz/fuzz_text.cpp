// Fuzz target for the text reader and both text forms, checked against a small model of the grammar.
//
// Input bytes: decimal separator choice, thousands separator choice, two bytes of SigDigits
// (2 .. 1000, small values more often), then the text to read.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "float/messages.h"
#include "float/zorvan.h"
#include "fuzz_support.h"
#include "integer/integer.h"
#include "platform/regional.h"
#include "platform/str_to_int.h"

namespace zorvan::fuzz {
namespace {

constexpr size_t kMaxText = 4096;

// What reading `text` must give, worked out from the grammar alone.
struct TExpectedReading {
    std::string complaint;  // the message that stops the reading, empty when none
    bool negative = false;
    std::string digits;          // every mantissa digit read, leading zeros removed
    int64_t fractionDigits = 0;  // digits read after the decimal separator
    std::string exponentText;    // as the reader collects it
};

TExpectedReading ModelReading(const std::string& input, TSeparators s) {
    std::string text;
    for (char c : input) {
        if (c != ' ') text.push_back(c);
    }
    TExpectedReading r;
    bool afterSeparator = false;
    bool inExponent = false;
    std::string allDigits;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            (inExponent ? r.exponentText : allDigits).push_back(c);
            if (!inExponent && afterSeparator) ++r.fractionDigits;
        } else if (c == 'E' || c == 'e') {
            inExponent = true;
        } else if (c == '+' || c == '-') {
            if (i == 0) {
                r.negative = c == '-';
            } else if (text[i - 1] == 'E' || text[i - 1] == 'e') {
                if (c == '-') r.exponentText = "-";
            } else {
                r.complaint = kMsgMisplacedSign;
                break;
            }
        } else if (c == s.decimal) {
            afterSeparator = true;
        } else if (c != s.thousands) {
            r.complaint = kMsgInvalidCharacter;
            break;
        }
    }
    const size_t first = allDigits.find_first_not_of('0');
    r.digits = first == std::string::npos ? "" : allDigits.substr(first);
    return r;
}

// The exponent text as a 32-bit integer, or nothing when the platform conversion refuses it.
std::optional<int64_t> ExponentValue(const std::string& text) {
    const bool minus = !text.empty() && text[0] == '-';
    const size_t start = minus ? 1 : 0;
    if (start == text.size()) return std::nullopt;
    int64_t v = 0;
    for (size_t i = start; i < text.size(); ++i) {
        v = v * 10 + (text[i] - '0');
        if (v > int64_t{1} << 32) return std::nullopt;
    }
    v = minus ? -v : v;
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return v;
}

// One digit, the separator, up to sigDigits more (cut, trailing zeros dropped down to one),
// " E " and the power of ten.
std::string ExpectedScientific(const TExpectedReading& r, int64_t exponent, char separator,
                               uint16_t sigDigits) {
    if (r.digits.empty()) return std::string("0") + separator + "0 E 0";
    std::string fraction = r.digits.substr(1, sigDigits);
    while (fraction.size() > 1 && fraction.back() == '0') fraction.pop_back();
    if (fraction.empty()) fraction = "0";
    return std::string(r.negative ? "-" : "") + r.digits[0] + separator + fraction + " E " +
           std::to_string(exponent - 1);
}

std::string Join(const std::vector<std::string>& messages) {
    std::string text;
    for (const std::string& m : messages) text += "[" + m + "]";
    return text;
}

std::string MantissaDigits(const TZorvan& x) {
    TInteger magnitude = x.Mantissa;
    magnitude.SetSign(magnitude.Sign == 0 ? 0 : 1);
    return magnitude.IsZero() ? "" : magnitude.ConvertToDecimalString(false);
}

// Reads `text` into a number with `sigDigits`; on an unreadable exponent returns the message.
std::optional<std::string> Read(TZorvan& x, const std::string& text, uint16_t sigDigits, bool& ok) {
    try {
        ok = x.ParseNumber(text);
    } catch (const EConvertError& e) {
        return e.Message();
    }
    x.SetSigDigits(sigDigits);
    return std::nullopt;
}

void CheckText(const std::string& text, TSeparators s, uint16_t sigDigits) {
    const TExpectedReading want = ModelReading(text, s);
    std::vector<std::string> wantMessages;
    if (!want.complaint.empty()) wantMessages.push_back(want.complaint);

    ClearMessages();
    TZorvan x(sigDigits);
    bool ok = false;
    const std::optional<std::string> error = Read(x, text, sigDigits, ok);
    Require(x.CheckInvariants(), "the mantissa left normal form");

    const std::optional<int64_t> exponentValue =
        want.exponentText.empty() ? std::optional<int64_t>(0) : ExponentValue(want.exponentText);
    if (!exponentValue) {
        Require(error.has_value(), "an unreadable exponent text was accepted");
        Require(*error == "'" + want.exponentText + "' is not a valid integer value",
                "conversion message: " + *error);
        Require(Messages() == wantMessages, "messages before the conversion error: " + Join(Messages()));
        Require(x.IsZero(), "the mantissa changed before the conversion error");
        return;
    }
    Require(!error.has_value(), "a readable exponent text was refused: " + error.value_or(""));

    const int64_t exponent = *exponentValue - want.fractionDigits + static_cast<int64_t>(want.digits.size());
    const bool inRange =
        exponent >= std::numeric_limits<int32_t>::min() && exponent <= std::numeric_limits<int32_t>::max();
    if (!inRange) wantMessages.emplace_back(kMsgExponentRange);
    Require(Messages() == wantMessages, "messages " + Join(Messages()) + " instead of " + Join(wantMessages));
    Require(ok == wantMessages.empty(), "the result does not match the messages");
    if (!inRange) {
        Require(x.IsZero(), "an out-of-range exponent did not leave zero");
        return;
    }
    Require(x.Exponent == exponent,
            "Exponent " + std::to_string(x.Exponent) + " instead of " + std::to_string(exponent));
    Require(MantissaDigits(x) == want.digits, "mantissa digits differ from the digits read");
    Require(x.Mantissa.Sign == (want.digits.empty() ? 0 : (want.negative ? -1 : 1)), "wrong sign");
    Require(x.SigDigits == sigDigits, "SigDigits changed");

    const std::string scientific = x.ConvertToString(TViewFormat::Scientific);
    const std::string normal = x.ConvertToString(TViewFormat::Normal);
    Require(scientific == ExpectedScientific(want, exponent, s.decimal, sigDigits),
            "Scientific form " + scientific);
    const int64_t magnitude = x.Exponent < 0 ? -static_cast<int64_t>(x.Exponent) : x.Exponent;
    Require((normal == "****") == (magnitude > sigDigits), "Normal form: " + normal);

    // The Scientific form reads back to itself. Not for Exponent -2^31: its printed exponent,
    // one less, is no 32-bit integer, and the reader refuses it.
    if (x.Exponent != std::numeric_limits<int32_t>::min()) {
        ClearMessages();
        TZorvan y(sigDigits);
        bool again = false;
        const std::optional<std::string> error2 = Read(y, scientific, sigDigits, again);
        Require(!error2 && again && Messages().empty(),
                "the Scientific form does not read back: " + scientific);
        Require(y.ConvertToString(TViewFormat::Scientific) == scientific,
                "Scientific changes on re-reading: " + scientific);
    }
    // So does a Normal form that fits, for a number other than zero (a zero shows its Exponent
    // as a row of zeros that reads back as plain zero).
    if (normal != "****" && !x.IsZero()) {
        ClearMessages();
        TZorvan y;
        y.Assign(normal, sigDigits);
        Require(Messages().empty() && y.ConvertToString(TViewFormat::Normal) == normal,
                "Normal changes on re-reading: " + normal);
    }
}

}  // namespace
}  // namespace zorvan::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zorvan::fuzz;
    StartEngineOnce();
    TByteReader in(data, size);
    const uint8_t decimalByte = in.Byte();
    const TSeparators s = SeparatorsFromBytes(decimalByte, in.Byte());
    const uint8_t low = in.Byte();
    const uint8_t high = in.Byte();
    const int32_t digits = (high & 0x80) != 0 ? 2 + ((high << 8) | low) % 999 : 2 + low % 40;
    zorvan::SetRegionalSeparators(s.decimal, s.thousands);
    CheckText(in.Rest(kMaxText), s, static_cast<uint16_t>(digits));
    Require(zorvan::ScratchPadsInUse() == 0, "a scratch pad was not given back");
    return 0;
}
