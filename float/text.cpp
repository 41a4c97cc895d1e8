// TZorvan text forms: reading decimal text, the 80-bit float by way of text, Normal and Scientific output.
#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "float/exponent.h"
#include "float/invariant_check.h"
#include "float/messages.h"
#include "float/zorvan.h"
#include "platform/extended_text.h"
#include "platform/message_box.h"
#include "platform/regional.h"
#include "platform/str_to_int.h"

namespace zorvan {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Removes trailing '0' characters while at least one character stays after the separator at
// position `separator`.
void StripTrailingFractionZeros(std::string& text, size_t separator) {
    size_t end = text.size();
    while (end > separator + 2 && text[end - 1] == '0') --end;
    text.resize(end);
}

// The first `limit` decimal digits of the magnitude of `mantissa` ("0" for zero), straight from
// its limbs: the top limb without leading zeros, each lower limb with exactly bp digits. Zero
// limbs at the top (outside normal form) are passed over as Trim would drop them.
std::string LeadingMagnitudeDigits(const TFloatInt& mantissa, int32_t bp, size_t limit) {
    const TDigits& limbs = mantissa.fDigits;
    size_t top = limbs.size();
    while (top > 0 && limbs[top - 1] == 0) --top;
    if (top == 0) return limit > 0 ? "0" : "";

    std::string digits;
    const std::string lead = std::to_string(limbs[top - 1]);
    digits.append(lead, 0, std::min(lead.size(), limit));
    char limb_text[24];
    for (size_t i = top - 1; i > 0 && digits.size() < limit; --i) {
        int64_t v = limbs[i - 1];
        for (int32_t k = bp - 1; k >= 0; --k) {
            limb_text[k] = static_cast<char>('0' + v % 10);
            v /= 10;
        }
        digits.append(limb_text, std::min(static_cast<size_t>(bp), limit - digits.size()));
    }
    return digits;
}

}  // namespace

// Grammar: an optional sign; digits, the first decimal separator marking the fraction (later ones
// are ignored); an optional exponent part from the first E or e, with an optional sign right
// after it, taking every digit that follows. Spaces and thousands separators are skipped anywhere.
// A misplaced sign or another character stops the reading with its message; what was read before
// it is kept. The exponent is counted in 64 bits: a final value outside the 32-bit range shows
// "Exponent out of range" and leaves the number zero. An exponent text that is not a 32-bit
// integer (a lone "-", too many digits) throws EConvertError from StrToInt, with Exponent holding
// the count of fraction digits and the mantissa its earlier value.
bool TZorvan::ParseNumber(std::string_view s) {
    return ParseNumber(s, DecimalSeparator(), ThousandSeparator());
}

bool TZorvan::ParseNumber(std::string_view s, char decimal_separator, char thousand_separator) {
    ZORVAN_PUBLIC_OP(*this, "ParseNumber");
    Exponent = 0;

    std::string text;
    text.reserve(s.size());
    for (char c : s) {
        if (c != ' ') text.push_back(c);
    }

    std::string digits;
    digits.reserve(text.size() + 1);
    std::string exponent_text;
    bool after_separator = false;
    bool in_exponent = false;
    bool negative = false;
    bool result = true;
    int64_t exponent = 0;

    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        std::optional<TMessageId> complaint;
        if (IsDigit(c)) {
            if (in_exponent) {
                exponent_text.push_back(c);
            } else {
                digits.push_back(c);
                if (after_separator) --exponent;
            }
        } else if (c == 'E' || c == 'e') {
            in_exponent = true;
        } else if (c == '+' || c == '-') {
            if (i == 0) {
                if (c == '-') negative = true;
            } else if (text[i - 1] == 'E' || text[i - 1] == 'e') {
                if (c == '-') exponent_text.assign(1, '-');
            } else {
                complaint = TMessageId::MisplacedSign;
            }
        } else if (c == decimal_separator) {
            after_separator = true;
        } else if (c == thousand_separator) {
            // skipped wherever it stands
        } else {
            complaint = TMessageId::InvalidCharacter;
        }
        if (complaint) {
            ShowMessage(*complaint);
            result = false;
            break;
        }
    }

    // The fraction count is at most the text's length; it fits unless the text is over 2^31 long.
    Exponent = ExponentFits(exponent) ? static_cast<int32_t>(exponent) : 0;
    if (!exponent_text.empty()) exponent += StrToInt(exponent_text);

    size_t first = 0;
    while (first < digits.size() && digits[first] == '0') ++first;
    exponent += static_cast<int64_t>(digits.size() - first);

    if (!CheckExponentRange(exponent)) {
        AssignZero();
        return false;
    }
    Exponent = static_cast<int32_t>(exponent);

    if (negative && first > 0) {
        digits[first - 1] = '-';
        --first;
    } else if (negative) {
        digits.insert(digits.begin(), '-');
    }
    Mantissa.Assign(std::string_view(digits).substr(first));
    return result;
}

void TZorvan::Assign(std::string_view s) {
    ZORVAN_PUBLIC_OP(*this, "Assign");
    ParseNumber(s);
}

void TZorvan::Assign(std::string_view s, int32_t sigDigits) {
    ZORVAN_PUBLIC_OP(*this, "Assign");
    ParseNumber(s);
    SigDigits = sigDigits;
}

// By way of the 18-digit scientific text: a finite non-zero v gives an 18-digit mantissa (trailing
// zeros kept), 0 gives a zero with Exponent -17, INF and NAN give "Invalid character in number"
// and zero. The text is written and read with '.' whatever the regional settings: an internal
// conversion.
void TZorvan::Assign(long double v) {
    ZORVAN_PUBLIC_OP(*this, "Assign");
    ParseNumber(ExtendedToText(v, '.'), '.', ',');
}

// Scientific: up to SigDigits + 1 digits, cut not rounded, one before the separator; trailing
// fraction zeros dropped down to one; " E " and Exponent - 1. Normal: up to SigDigits digits, cut,
// placed by Exponent, or "****" when |Exponent| exceeds SigDigits.
std::string TZorvan::ConvertToString(TViewFormat format) const {
    const char separator = DecimalSeparator();
    const bool negative = Mantissa.Sign < 0;
    const int32_t bp = GetBasePower();
    const int64_t shown = std::max<int32_t>(SigDigits, 0);  // a negative SigDigits shows as 0

    if (format == TViewFormat::Scientific) {
        if (IsZero()) return std::string("0") + separator + "0 E 0";
        const std::string d = LeadingMagnitudeDigits(Mantissa, bp, static_cast<size_t>(shown) + 1);
        std::string text = negative ? "-" : "";
        text.push_back(d[0]);
        const size_t separator_at = text.size();
        text.push_back(separator);
        if (d.size() > 1) {
            text.append(d, 1, std::string::npos);
        } else {
            text.push_back('0');
        }
        StripTrailingFractionZeros(text, separator_at);
        text += " E ";
        text += std::to_string(static_cast<int64_t>(Exponent) - 1);
        return text;
    }

    std::string d = LeadingMagnitudeDigits(Mantissa, bp, static_cast<size_t>(shown));
    const int64_t e = Exponent;
    const int64_t magnitude = e < 0 ? -e : e;
    if (std::max<int64_t>(static_cast<int64_t>(d.size()), magnitude) > shown) return "****";

    const int64_t length = static_cast<int64_t>(d.size());
    std::string text = negative ? "-" : "";
    size_t separator_at = std::string::npos;
    if (e > 0 && e < length) {
        text.append(d, 0, static_cast<size_t>(e));
        separator_at = text.size();
        text.push_back(separator);
        text.append(d, static_cast<size_t>(e), std::string::npos);
    } else if (e > 0) {
        text += d;
        text.append(static_cast<size_t>(e - length), '0');
    } else {
        text += '0';
        separator_at = text.size();
        text.push_back(separator);
        text.append(static_cast<size_t>(-e), '0');
        text += d;
    }
    if (separator_at != std::string::npos) StripTrailingFractionZeros(text, separator_at);
    return text;
}

std::string TZorvan::ConvertToString(int32_t format) const {
    return ConvertToString(format == 1 ? TViewFormat::Scientific : TViewFormat::Normal);
}

}  // namespace zorvan
