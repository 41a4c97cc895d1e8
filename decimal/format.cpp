// zorvan::format: Decimal text by a format string, and the text of operator<< under the stream's flags.
#include "decimal/format.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "decimal/engine_call.h"
#include "zorvan/decimal.h"

namespace zorvan {

namespace decimal_detail {

namespace {

// The largest width and precision a spec may ask for, as large as the largest precision.
constexpr int64_t kMaxSpecNumber = kMaxPrecision;

// A number as digits and the exponent of the last one: value = (negative ? -1 : 1) * digits *
// 10^exponent. digits has no leading zero, "0" for zero; trailing zeros are kept, they are the
// number's own. The sign is kept apart so that a value rounded to zero may still show its '-'.
struct Coefficient {
    bool negative = false;
    std::string digits = "0";
    int64_t exponent = 0;

    bool IsZero() const { return digits == "0"; }
    int64_t Length() const { return static_cast<int64_t>(digits.size()); }
    // The exponent of the leading digit.
    int64_t Adjusted() const { return exponent + Length() - 1; }
};

// x's own digits: the mantissa with its trailing zeros ("12.50" is 1250 * 10^-2).
Coefficient CoefficientOf(const Decimal& x) {
    Coefficient c;
    if (x.is_zero()) return c;
    const TZorvan& v = x.engine();
    TInteger magnitude(v.Mantissa);
    magnitude.Sign = 1;
    c.negative = x.sign() < 0;
    c.digits = magnitude.ConvertToDecimalString(false);
    // Exponent is the position of the leading digit: the last one stands DigitCount places lower.
    c.exponent = static_cast<int64_t>(v.Exponent) - c.Length();
    return c;
}

// True when c's digits from `keep` on (keep <= length) are to be dropped with one unit added to
// the digits kept, by `mode`.
bool RoundsUp(const Coefficient& c, std::size_t keep, RoundingMode mode) {
    const std::string_view dropped = std::string_view(c.digits).substr(keep);
    if (dropped.empty()) return false;
    const bool rest = dropped.find_first_not_of('0', 1) != std::string_view::npos;
    const char last = keep > 0 ? c.digits[keep - 1] : '0';  // no digit kept: a 0 before the point
    return RoundsAway(mode, c.negative ? -1 : 1, last - '0', dropped.front() - '0', rest);
}

// Adds one unit to a digit string ("199" -> "200", "99" -> "100").
void IncrementDigits(std::string& digits) {
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

// c with its last digit at `exponent`: zeros appended, or digits dropped and rounded by `mode`.
// A zero only takes the exponent. A number wholly below the new last place stands for a digit
// below half there (nonzero, so that the directed modes still see it).
void Rescale(Coefficient& c, int64_t exponent, RoundingMode mode) {
    if (c.IsZero()) {
        c.exponent = exponent;
        return;
    }
    if (c.exponent >= exponent) {
        c.digits.append(static_cast<std::size_t>(c.exponent - exponent), '0');
        c.exponent = exponent;
        return;
    }
    int64_t keep = c.Length() + c.exponent - exponent;
    if (keep < 0) {
        c.digits = "1";
        c.exponent = exponent - 1;
        keep = 0;
    }
    const bool up = RoundsUp(c, static_cast<std::size_t>(keep), mode);
    c.digits.resize(static_cast<std::size_t>(keep));
    if (c.digits.empty()) c.digits = "0";
    if (up) IncrementDigits(c.digits);
    c.exponent = exponent;
}

// c rounded by `mode` to exactly `places` >= 1 significant digits (zeros appended to a shorter
// one); a zero stays as it is. A carry that adds a digit (9.99 -> 10.0) drops one more zero.
void RoundToDigits(Coefficient& c, int64_t places, RoundingMode mode) {
    if (c.IsZero()) return;
    const int64_t adjusted = c.Adjusted();
    Rescale(c, adjusted + 1 - places, mode);
    if (c.Adjusted() != adjusted) Rescale(c, c.Adjusted() + 1 - places, mode);
}

// One parsed format spec: [[fill]align][sign][z][#][0][width][grouping][.precision][type].
struct FormatSpec {
    std::string fill = " ";
    char align = '>';
    char sign = '-';
    bool noNegativeZero = false;
    bool alternate = false;
    bool zeroPad = false;
    int64_t width = 0;
    char separator = 0;      // ',' or '_'; 0 for none
    int64_t precision = -1;  // -1 for none
    char type = 0;           // e E f F g G %, or 0 for none
};

[[noreturn]] void ThrowBadSpec(std::string_view spec, std::size_t position, std::string_view what) {
    std::string message(what);
    message += " at position ";
    message += std::to_string(position);
    message += " in format spec \"";
    message.append(spec);
    message += '"';
    throw std::invalid_argument(message);
}

bool IsAlign(char c) { return c == '<' || c == '>' || c == '=' || c == '^'; }
bool IsDigitChar(char c) { return c >= '0' && c <= '9'; }

// The byte length of the UTF-8 character that starts with `lead` (1 for ASCII and stray bytes).
std::size_t Utf8Length(unsigned char lead) {
    if (lead >= 0xF0 && lead <= 0xF7) return 4;
    if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

// The whole (UTF-8) character at spec[i], for a message.
std::string CharacterAt(std::string_view spec, std::size_t i) {
    return std::string(spec.substr(i, Utf8Length(static_cast<unsigned char>(spec[i]))));
}

// Reads a run of digits from i on (at least one is there) into a count, or throws when it exceeds
// kMaxSpecNumber.
int64_t ReadSpecNumber(std::string_view spec, std::size_t& i, std::string_view tooLarge) {
    const std::size_t start = i;
    int64_t value = 0;
    for (; i < spec.size() && IsDigitChar(spec[i]); ++i) {
        value = value * 10 + (spec[i] - '0');
        if (value > kMaxSpecNumber) ThrowBadSpec(spec, start, tooLarge);
    }
    return value;
}

FormatSpec ParseSpec(std::string_view spec) {
    FormatSpec f;
    std::size_t i = 0;
    const std::size_t n = spec.size();
    bool alignGiven = false;
    const std::size_t fillLength = n > 0 ? std::min(n, Utf8Length(static_cast<unsigned char>(spec[0]))) : 0;
    if (fillLength < n && IsAlign(spec[fillLength])) {
        f.fill.assign(spec.substr(0, fillLength));
        f.align = spec[fillLength];
        i = fillLength + 1;
        alignGiven = true;
    } else if (n > 0 && IsAlign(spec[0])) {
        f.align = spec[0];
        i = 1;
        alignGiven = true;
    }
    if (i < n && (spec[i] == '+' || spec[i] == '-' || spec[i] == ' ')) f.sign = spec[i++];
    if (i < n && spec[i] == 'z') {
        f.noNegativeZero = true;
        ++i;
    }
    if (i < n && spec[i] == '#') {
        f.alternate = true;
        ++i;
    }
    if (i < n && spec[i] == '0') {
        if (alignGiven) ThrowBadSpec(spec, i, "Zero padding '0' conflicts with the alignment");
        f.zeroPad = true;
        ++i;
    }
    if (i < n && IsDigitChar(spec[i])) {
        if (spec[i] == '0') ThrowBadSpec(spec, i, "Width must not start with 0");
        f.width = ReadSpecNumber(spec, i, "Width must be at most 10000000");
    }
    if (i < n && (spec[i] == ',' || spec[i] == '_')) f.separator = spec[i++];
    if (i < n && spec[i] == '.') {
        ++i;
        if (i == n || !IsDigitChar(spec[i])) ThrowBadSpec(spec, i, "Precision has no digits");
        f.precision = ReadSpecNumber(spec, i, "Precision must be at most 10000000");
    }
    if (i < n) {
        const char c = spec[i];
        if (c == 'e' || c == 'E' || c == 'f' || c == 'F' || c == 'g' || c == 'G' || c == '%') {
            f.type = c;
            ++i;
        } else if (c == 'n') {
            ThrowBadSpec(spec, i, "Type 'n' follows the locale, which Decimal text never does");
        } else if (IsAlign(c) || c == '+' || c == '-' || c == ' ' || c == 'z' || c == '#' || c == ',' ||
                   c == '_' || c == '.' || IsDigitChar(c)) {
            ThrowBadSpec(spec, i, "Misplaced '" + std::string(1, c) + "'");
        } else {
            ThrowBadSpec(spec, i, "Unknown format type '" + CharacterAt(spec, i) + "'");
        }
    }
    if (i < n) ThrowBadSpec(spec, i, "Unexpected '" + CharacterAt(spec, i) + "' after the type");
    // A precision 0 means 1 significant digit for g, G and none.
    if (f.precision == 0 && (f.type == 0 || f.type == 'g' || f.type == 'G')) f.precision = 1;
    return f;
}

// digits grouped by threes from the right with `separator` (0: none), zero-padded on the left to
// at least minWidth characters counting the separators; a separator never stands first.
std::string GroupDigits(std::string_view digits, char separator, int64_t minWidth) {
    const auto padded = [](std::string_view part, int64_t length) {
        std::string s(static_cast<std::size_t>(length - static_cast<int64_t>(part.size())), '0');
        s.append(part);
        return s;
    };
    if (separator == 0) {
        const int64_t length = std::max<int64_t>({static_cast<int64_t>(digits.size()), minWidth, 1});
        return padded(digits, length);
    }
    std::string out;  // built right to left, reversed at the end
    for (;;) {
        const int64_t left = static_cast<int64_t>(digits.size());
        const int64_t length = std::min<int64_t>(std::max<int64_t>({left, minWidth, 1}), 3);
        const std::size_t take = static_cast<std::size_t>(std::min(left, length));
        std::string group = padded(digits.substr(digits.size() - take), length);
        out.append(group.rbegin(), group.rend());
        digits.remove_suffix(take);
        minWidth -= length;
        if (digits.empty() && minWidth <= 0) break;
        out.push_back(separator);
        minWidth -= 1;
    }
    std::reverse(out.begin(), out.end());
    return out;
}

// The exponent as a signed count: "+3", "-10", "+0".
std::string SignedExponent(int64_t e) { return (e < 0 ? "-" : "+") + std::to_string(e < 0 ? -e : e); }

std::string FormatSpecified(const Decimal& x, std::string_view specText, RoundingMode mode) {
    const FormatSpec spec = ParseSpec(specText);
    Coefficient c = CoefficientOf(x);
    // No type: 'G' (the exponent in capitals) without and with a precision.
    const char type = spec.type == 0 ? 'G' : spec.type;
    const bool fixedType = type == 'f' || type == 'F' || type == '%';
    const bool expType = type == 'e' || type == 'E';
    if (type == '%') c.exponent += 2;
    const int64_t precision = spec.precision;
    if (precision >= 0) {
        if (expType) {
            RoundToDigits(c, precision + 1, mode);
        } else if (fixedType) {
            Rescale(c, -precision, mode);
        } else if (c.Length() > precision) {
            RoundToDigits(c, precision, mode);
        }
    }
    // A zero with a positive exponent has no fixed-point form: it becomes 0 with exponent 0.
    if (c.IsZero() && c.exponent > 0 && fixedType) Rescale(c, 0, mode);
    const bool negative = c.negative && !(c.IsZero() && spec.noNegativeZero);

    // Where the point goes, counted in digits from the left.
    const int64_t leftDigits = c.exponent + c.Length();
    int64_t dotPlace = 1;
    if (expType) {
        if (c.IsZero() && precision >= 0) dotPlace = 1 - precision;
    } else if (fixedType) {
        dotPlace = leftDigits;
    } else if (c.exponent <= 0 && leftDigits > -6) {
        dotPlace = leftDigits;
    }
    std::string intPart;
    std::string fracPart;
    if (dotPlace < 0) {
        intPart = "0";
        fracPart.assign(static_cast<std::size_t>(-dotPlace), '0');
        fracPart += c.digits;
    } else if (dotPlace > c.Length()) {
        intPart = c.digits;
        intPart.append(static_cast<std::size_t>(dotPlace - c.Length()), '0');
    } else {
        intPart = c.digits.substr(0, static_cast<std::size_t>(dotPlace));
        if (intPart.empty()) intPart = "0";
        fracPart = c.digits.substr(static_cast<std::size_t>(dotPlace));
    }
    const int64_t exponent = leftDigits - dotPlace;

    const std::string sign = negative                                 ? "-"
                             : (spec.sign == '+' || spec.sign == ' ') ? std::string(1, spec.sign)
                                                                      : "";
    std::string tail;
    if (!fracPart.empty() || spec.alternate) {
        tail = ".";
        tail += fracPart;
    }
    if (exponent != 0 || expType) {
        tail += (type == 'E' || type == 'G') ? 'E' : 'e';
        tail += SignedExponent(exponent);
    }
    if (type == '%') tail += '%';
    const int64_t minWidth = spec.zeroPad ? spec.width - static_cast<int64_t>(tail.size() + sign.size()) : 0;
    const std::string body = GroupDigits(intPart, spec.separator, minWidth) + tail;

    const int64_t padCount = spec.width - static_cast<int64_t>(sign.size() + body.size());
    std::string padding;
    if (padCount > 0) {
        padding.reserve(static_cast<std::size_t>(padCount) * spec.fill.size());
        for (int64_t k = 0; k < padCount; ++k) padding += spec.fill;
    }
    const std::size_t half = static_cast<std::size_t>(std::max<int64_t>(padCount, 0) / 2) * spec.fill.size();
    switch (spec.align) {
        case '<':
            return sign + body + padding;
        case '=':
            return sign + padding + body;
        case '^':
            return padding.substr(0, half) + sign + body + padding.substr(half);
        default:
            return padding + sign + body;
    }
}

}  // namespace

RoundingMode TextRounding() noexcept { return rounding(); }

std::string FormatRounded(const Decimal& x, std::string_view spec, RoundingMode mode) {
    return FormatSpecified(x, spec, mode);
}

std::string StreamText(const Decimal& x, std::ios_base::fmtflags flags, std::streamsize precision,
                       RoundingMode mode) {
    const std::ios_base::fmtflags field = flags & std::ios_base::floatfield;
    const bool fixed = field == std::ios_base::fixed;
    const bool scientific = field == std::ios_base::scientific;
    const bool showPoint = (flags & std::ios_base::showpoint) != 0;
    std::string text;
    if (x.sign() < 0) {
        text = "-";
    } else if ((flags & std::ios_base::showpos) != 0) {
        text = "+";
    }
    if (!fixed && !scientific) {
        // defaultfloat (and hexfloat): every digit, as before any flag was honoured.
        const std::string all = x.to_string();
        text.append(all, x.sign() < 0 ? 1 : 0);
        return text;
    }
    // A negative precision counts as 6, as printf takes it; a larger one than a spec's is capped.
    const int64_t places = std::min<int64_t>(precision < 0 ? 6 : precision, kMaxSpecNumber);
    Coefficient c = CoefficientOf(x);
    int64_t e = 0;
    if (fixed) {
        Rescale(c, -places, mode);
        if (c.IsZero()) c.digits.assign(static_cast<std::size_t>(places + 1), '0');
    } else {
        // d.ddd: exactly places + 1 digits, the point after the first, then the exponent.
        RoundToDigits(c, places + 1, mode);
        if (c.IsZero()) {
            c.digits.assign(static_cast<std::size_t>(places + 1), '0');
        } else {
            e = c.Adjusted();
        }
    }
    // Now the digits stand for digits * 10^-places: zeros in front of a number below 1.
    if (c.Length() <= places) c.digits.insert(0, static_cast<std::size_t>(places + 1 - c.Length()), '0');
    const std::size_t point = c.digits.size() - static_cast<std::size_t>(places);
    text.append(c.digits, 0, point);
    if (places > 0 || showPoint) text += '.';
    text.append(c.digits, point);
    if (scientific) {
        text += (flags & std::ios_base::uppercase) != 0 ? 'E' : 'e';
        text += e < 0 ? '-' : '+';
        const std::string digits = std::to_string(e < 0 ? -e : e);
        if (digits.size() < 2) text += '0';  // at least two exponent digits, as printf writes them
        text += digits;
    }
    return text;
}

}  // namespace decimal_detail

std::string format(const Decimal& x, std::string_view spec) {
    return decimal_detail::FormatRounded(x, spec, decimal_detail::TextRounding());
}

}  // namespace zorvan
