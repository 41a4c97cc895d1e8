// zorvan::Decimal: text, integers, the four operations, comparison and the precision context.
#include "zorvan/decimal.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <istream>
#include <limits>
#include <ostream>
#include <string>
#include <system_error>
#include <utility>

#include "decimal/engine_call.h"
#include "decimal/format.h"
#include "float/constants.h"
#include "float/messages.h"
#include "float/precision.h"
#include "platform/regional.h"
#include "platform/str_to_int.h"

namespace zorvan {

using decimal_detail::CheckPrecision;
using decimal_detail::EngineCall;
using decimal_detail::kMsgNoDigits;
using decimal_detail::kMsgNoExponentDigits;
using decimal_detail::kPositionalExponentLimit;

namespace {

int32_t& CurrentPrecision() noexcept { return decimal_detail::Context().precision; }

// The shown text of a ParseError: the text cut to its first kShownTextLimit characters.
constexpr std::size_t kShownTextLimit = 60;

// The position counts from 0 in the full text, not in the shown part, so for a long text it may
// lie beyond the 60 characters quoted. A text of exactly 60 characters is shown whole, one of 61
// is cut and gets the dots.
std::string ParseWhat(std::string_view message, std::string_view text, std::size_t position) {
    std::string what(message);
    what += " at position ";
    what += std::to_string(position);
    what += " in \"";
    if (text.size() > kShownTextLimit) {
        what.append(text.substr(0, kShownTextLimit));
        what += "...";
    } else {
        what.append(text);
    }
    what += '"';
    return what;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The parts of a valid Decimal text.
struct ParsedText {
    bool negative = false;
    std::string digits;    // the significant digits: no leading zero, trailing zeros kept
    int64_t exponent = 0;  // value = 0.digits * 10^exponent (when digits is not empty)
    bool exponentFits = true;
};

// Reads Decimal text by the grammar in zorvan/decimal.h; throws ParseError at the first fault.
ParsedText ReadText(std::string_view text) {
    ParsedText out;
    std::size_t i = 0;
    const std::size_t n = text.size();
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        out.negative = text[i] == '-';
        ++i;
    }
    bool point = false;
    bool anyDigit = false;
    // Counts every digit after the point, including zeros that are not stored. For "-0.0120e3" the
    // digits are "120", the count is 4 and the written exponent 3, so the exponent becomes 3 + 3 -
    // 4 = 2 and the value is -0.120 * 10^2 = -12.
    int64_t fractionDigits = 0;
    for (; i < n; ++i) {
        const char c = text[i];
        if (IsDigit(c)) {
            anyDigit = true;
            if (point) ++fractionDigits;
            // Zeros are skipped only until the first nonzero digit. Later ones stay, since the
            // constructor takes its SigDigits from the length of this string.
            if (!out.digits.empty() || c != '0') out.digits.push_back(c);
        } else if (c == '.' && !point) {
            point = true;
        } else if (c == '+' || c == '-') {
            throw ParseError(kMsgMisplacedSign, text, i);
        } else {
            // A second point also ends up here and is then refused as an invalid character by the
            // exponent part below.
            break;
        }
    }
    if (!anyDigit) {
        // An exponent mark without a mantissa, as in "e5", is reported as missing digits, and so
        // are "", "-" and "."; "abc" is reported as an invalid character.
        const bool mark = i < n && (text[i] == 'e' || text[i] == 'E');
        throw ParseError(i < n && !mark ? kMsgInvalidCharacter : kMsgNoDigits, text, i);
    }

    int64_t written = 0;  // the exponent the text writes, saturated far outside the 32-bit range
    if (i < n) {
        std::size_t mark = i;
        while (mark < n && text[mark] == ' ') ++mark;
        if (mark == n || (text[mark] != 'e' && text[mark] != 'E')) {
            // Reports i, the first character after the mantissa, not the place where the search
            // for the mark stopped: a trailing blank in "1.5 " is faulted at position 3.
            throw ParseError(kMsgInvalidCharacter, text, i);
        }
        i = mark + 1;
        while (i < n && text[i] == ' ') ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            ++i;
        }
        if (i == n) throw ParseError(kMsgNoExponentDigits, text, i);
        if (!IsDigit(text[i])) {
            const bool sign = text[i] == '+' || text[i] == '-';
            throw ParseError(sign ? kMsgMisplacedSign : kMsgInvalidCharacter, text, i);
        }
        // 2^40 is about 1.1 * 10^12. One more step from there stays near 1.1 * 10^13, far from
        // overflow, and the digit counts added later could bring the sum back into 32 bits only
        // for a text of about 10^12 characters. The loop runs on after saturation so that a bad
        // character is still found.
        constexpr int64_t kSaturated = int64_t{1} << 40;
        for (; i < n; ++i) {
            const char c = text[i];
            if (!IsDigit(c)) {
                throw ParseError(c == '+' || c == '-' ? kMsgMisplacedSign : kMsgInvalidCharacter, text, i);
            }
            written = std::min(kSaturated, written * 10 + (c - '0'));
        }
        if (negativeExponent) written = -written;
    }
    // 0.digits * 10^exponent: the digits before the point, less the leading zeros, move it right.
    out.exponent = written + static_cast<int64_t>(out.digits.size()) - fractionDigits;
    // Recorded, not thrown, because the range does not matter for zero: "0e99999999999" is valid,
    // and the constructor returns zero before it looks at this flag.
    out.exponentFits = out.exponent >= std::numeric_limits<int32_t>::min() &&
                       out.exponent <= std::numeric_limits<int32_t>::max();
    return out;
}

// The decimal digits of x's magnitude, no leading zero, trailing zeros dropped ("" for zero):
// x = sign * 0.<digits> * 10^Exponent.
std::string MagnitudeDigits(const TZorvan& x) {
    if (x.Mantissa.Sign == 0) return std::string();
    // Works on a copy so that the sign can be set to 1 and no minus gets into the digits. Dropping
    // the trailing zeros makes the string depend on the value alone: 1200 and 1.2e3 both give
    // "12".
    TInteger magnitude(x.Mantissa);
    magnitude.Sign = 1;
    std::string digits = magnitude.ConvertToDecimalString(false);
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    return digits;
}

// The complaint of to_int64 for an integer part beyond int64_t.
constexpr std::string_view kMsgInt64Range = "Number out of range for a 64-bit integer";

// More digits than any double's exact value has (767): text cut here, with a nonzero digit
// appended when the cut dropped something, reads to the same nearest double.
constexpr std::size_t kDoubleTextDigits = 800;

// Only collects candidates for operator>>: a sequence such as "1-2" passes here, and the Decimal
// constructor refuses it afterwards.
bool MayContinueNumber(char c) {
    return IsDigit(c) || c == '.' || c == '+' || c == '-' || c == 'e' || c == 'E';
}

// x's count of mantissa digits, at least 1: the SigDigits of an exact value.
int32_t OwnDigits(const TZorvan& x) { return std::max(1, x.Mantissa.DigitCount()); }

}  // namespace

namespace decimal_detail {

ThreadContext& Context() noexcept {
    thread_local ThreadContext context;
    return context;
}

void ThrowInexact() { throw InexactError(std::string(kMsgInexact)); }

void CheckPrecision(int64_t digits) {
    if (digits < 1) throw RangeError(std::string(kMsgPrecision));
    if (digits > kMaxPrecision) throw RangeError(PrecisionTooLargeMessage());
}

namespace {

enum class TErrorKind { Domain, Range };

struct TErrorKindOf {
    TMessageId id;
    TErrorKind kind;
};

// The exception each engine message becomes, one entry per identifier in their order: Domain for
// an argument outside the operation's domain, Range for a result, exponent or precision beyond
// the number's range. The text complaints never reach here from this layer, which reads text
// itself (ParseError) before the engine does; they keep the Range of any other engine message.
constexpr std::array<TErrorKindOf, kMessageIdCount> kErrorKinds{{
    {TMessageId::MisplacedSign, TErrorKind::Range},
    {TMessageId::InvalidCharacter, TErrorKind::Range},
    {TMessageId::ConvertToExtended, TErrorKind::Range},
    {TMessageId::DivideByZero, TErrorKind::Domain},
    {TMessageId::ExpTooBig, TErrorKind::Range},
    {TMessageId::ExponentRange, TErrorKind::Range},
    {TMessageId::SqrtNegative, TErrorKind::Domain},
    {TMessageId::EvenRootNegative, TErrorKind::Domain},
    {TMessageId::RootOrder, TErrorKind::Domain},
    {TMessageId::Precision, TErrorKind::Range},
    {TMessageId::PrecisionTooLarge, TErrorKind::Range},
    {TMessageId::LogNonPositive, TErrorKind::Domain},
    {TMessageId::NegativePower, TErrorKind::Domain},
}};

// An identifier added without its entry leaves a trailing entry of identifier 0.
constexpr bool EveryIdHasItsKind() {
    for (std::size_t i = 0; i < kErrorKinds.size(); ++i) {
        if (static_cast<std::size_t>(kErrorKinds[i].id) != i + 1) return false;
    }
    return true;
}
static_assert(EveryIdHasItsKind(), "kErrorKinds holds one entry per identifier, in their order");

// The kind of the message with this code; Range for 0 (no identifier) and unknown codes.
TErrorKind ErrorKind(int code) {
    if (code < 1 || static_cast<std::size_t>(code) > kMessageIdCount) return TErrorKind::Range;
    return kErrorKinds[static_cast<std::size_t>(code) - 1].kind;
}

}  // namespace

EngineCall::EngineCall()
    : previous_(SetMessageHandler([this](const TMessage& m) {
          if (message_.empty()) {
              message_.assign(m.text);
              code_ = m.code;
          }
      })) {}

EngineCall::~EngineCall() { SetMessageHandler(std::move(previous_)); }

void EngineCall::ThrowIfFailed() const {
    if (message_.empty()) return;
    if (ErrorKind(code_) == TErrorKind::Domain) throw DomainError(message_);
    throw RangeError(message_);
}

}  // namespace decimal_detail

namespace decimal_detail {

// Equal values must hash alike whatever their SigDigits: 1.5 and 1.50 both yield the digits "15"
// and exponent 1.
std::size_t HashValue(const Decimal& x) {
    // Sign, digits without trailing zeros and the exponent of 0.<digits>: one triple per value.
    std::size_t h = std::hash<std::string>{}(MagnitudeDigits(x.engine()));
    const auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    mix(static_cast<std::size_t>(x.sign() + 1));
    // Zero uses a fixed 0, so its hash does not depend on the Exponent the object happens to hold.
    mix(std::hash<int32_t>{}(x.is_zero() ? 0 : x.engine().Exponent));
    return h;
}

}  // namespace decimal_detail

ParseError::ParseError(std::string_view message, std::string_view text, std::size_t position)
    : std::invalid_argument(ParseWhat(message, text, position)),
      message_(message),
      text_(text),
      position_(position) {}

int32_t precision() noexcept { return CurrentPrecision(); }

Precision::Precision(int32_t digits) : digits_(digits), previous_(CurrentPrecision()) {
    // Checked before the thread's value is touched: if this throws, the precision is unchanged,
    // and the destructor of the unfinished object does not run.
    CheckPrecision(digits);
    CurrentPrecision() = digits;
}

// Restores the value saved at construction, so nested scopes must end in reverse order or an outer
// setting is lost.
Precision::~Precision() { CurrentPrecision() = previous_; }

RoundingMode rounding() noexcept { return decimal_detail::Context().mode; }

Rounding::Rounding(RoundingMode mode) noexcept : mode_(mode), previous_(decimal_detail::Context().mode) {
    decimal_detail::Context().mode = mode;
}

Rounding::~Rounding() { decimal_detail::Context().mode = previous_; }

StatusFlags flags() noexcept { return decimal_detail::Context().flags; }

void clear_flags() noexcept { decimal_detail::Context().flags = StatusFlags(); }

ExactScope::ExactScope() noexcept { ++decimal_detail::Context().exactScopes; }

ExactScope::~ExactScope() { --decimal_detail::Context().exactScopes; }

Decimal::Decimal() { value_.SigDigits = 1; }

Decimal::Decimal(long long v) {
    value_.Assign(static_cast<int64_t>(v));
    value_.SigDigits = OwnDigits(value_);
}
Decimal::Decimal(int v) : Decimal(static_cast<long long>(v)) {}
Decimal::Decimal(long v) : Decimal(static_cast<long long>(v)) {}
Decimal::Decimal(unsigned v) : Decimal(static_cast<long long>(v)) {}
// Goes by unsigned long long, unlike the unsigned overload, because unsigned long has 64 bits on
// some platforms and may not fit in long long.
Decimal::Decimal(unsigned long v) : Decimal(static_cast<unsigned long long>(v)) {}
Decimal::Decimal(unsigned long long v) {
    if (v <= static_cast<unsigned long long>(std::numeric_limits<int64_t>::max())) {
        value_.Assign(static_cast<int64_t>(v));
    } else {
        // Above 2^63 - 1: by way of its digits, which the engine's own reader takes exactly.
        value_.ParseNumber(std::to_string(v), '.', ',');
    }
    value_.SigDigits = OwnDigits(value_);
}

Decimal::Decimal(std::string_view text) {
    ParsedText parsed = ReadText(text);
    if (parsed.digits.empty()) {
        value_.AssignZero();
        value_.SigDigits = 1;
        return;
    }
    if (!parsed.exponentFits) throw RangeError(std::string(kMsgExponentRange));
    if (parsed.digits.size() > static_cast<std::size_t>(kMaxPrecision))
        throw RangeError(PrecisionTooLargeMessage());
    // The engine reads "0.<digits>e<exponent>" as exactly 0.digits * 10^exponent.
    std::string engineText;
    engineText.reserve(parsed.digits.size() + 16);
    if (parsed.negative) engineText.push_back('-');
    engineText += "0.";
    engineText += parsed.digits;
    engineText += 'e';
    engineText += std::to_string(parsed.exponent);
    EngineCall call;
    try {
        value_.ParseNumber(engineText, '.', ',');
    } catch (const EConvertError&) {
        throw RangeError(std::string(kMsgExponentRange));
    }
    call.ThrowIfFailed();
    value_.SigDigits = static_cast<int32_t>(std::min<std::size_t>(
        parsed.digits.size(), static_cast<std::size_t>(std::numeric_limits<int32_t>::max())));
}

// The whole text is read first and then rounded once. As the delegated constructor runs before
// CheckPrecision, malformed text is reported ahead of a bad digit count.
Decimal::Decimal(std::string_view text, int32_t digits) : Decimal(text) {
    CheckPrecision(digits);
    EngineCall call;
    value_.RoundToPrec(digits);
    call.ThrowIfFailed();
    value_.SigDigits = digits;
}

Decimal::Decimal(const TZorvan& x) : value_(x) { value_.SigDigits = OwnDigits(value_); }

// Swaps with a freshly made value and then sets SigDigits to 1, so the source ends in the state
// the default constructor builds and can be used again.
Decimal::Decimal(Decimal&& other) noexcept {
    std::swap(value_.Mantissa, other.value_.Mantissa);
    std::swap(value_.Exponent, other.value_.Exponent);
    std::swap(value_.SigDigits, other.value_.SigDigits);
    other.value_.SigDigits = 1;
}

Decimal& Decimal::operator=(const Decimal& other) {
    value_ = other.value_;
    return *this;
}

// Exchanges the two values: the source then holds the target's old value, not zero as after move
// construction.
Decimal& Decimal::operator=(Decimal&& other) noexcept {
    std::swap(value_.Mantissa, other.value_.Mantissa);
    std::swap(value_.Exponent, other.value_.Exponent);
    std::swap(value_.SigDigits, other.value_.SigDigits);
    return *this;
}

std::string Decimal::to_string(TViewFormat format, int32_t digits) const {
    // Zero digits is allowed here, unlike in CheckPrecision, and means the value is shown without
    // rounding.
    if (digits < 0) throw RangeError(std::string(kMsgPrecision));
    if (digits > kMaxPrecision) throw RangeError(PrecisionTooLargeMessage());
    if (is_zero()) return format == TViewFormat::Scientific ? "0.0 E 0" : "0";
    TZorvan shown(value_);
    EngineCall call;
    if (digits > 0) {
        shown.RoundToPrec(digits);
        call.ThrowIfFailed();
    }
    // Comes after the rounding because rounding can create zeros: 1.999 at 3 digits becomes 2.00
    // and is shown as 2.
    shown.StripTrailingZeros();
    const int32_t n = shown.Mantissa.DigitCount();
    const int64_t e = shown.Exponent;
    const int64_t magnitude = e < 0 ? -e : e;
    const int64_t positional = std::max<int64_t>(n, kPositionalExponentLimit);
    if (format == TViewFormat::Normal && magnitude <= positional) {
        // Enough digits must be allowed for the places the exponent spans: 1200 is 0.12 * 10^4
        // after stripping, with n = 2 and magnitude 4, so SigDigits becomes 4. When the magnitude
        // exceeds both n and the limit, the Normal form gives way to Scientific.
        shown.SigDigits = static_cast<int32_t>(std::max<int64_t>(n, magnitude));
    } else {
        format = TViewFormat::Scientific;
        shown.SigDigits = n - 1;
    }
    std::string text = shown.ConvertToString(format);
    // The engine writes the regional decimal separator; this layer always shows '.'.
    const char separator = DecimalSeparator();
    if (separator != '.') std::replace(text.begin(), text.end(), separator, '.');
    return text;
}

double Decimal::to_double() const {
    std::string digits = MagnitudeDigits(value_);
    if (digits.empty()) return 0.0;
    const bool negative = sign() < 0;
    if (digits.size() > kDoubleTextDigits) {
        digits.resize(kDoubleTextDigits);
        digits.push_back('1');  // digits.back() was not '0' before the cut: something nonzero went
    }
    std::string text = "0.";
    text += digits;
    text += 'e';
    text += std::to_string(value_.Exponent);
    double v = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
    static_cast<void>(end);
    if (error == std::errc::result_out_of_range) {
        // from_chars leaves v unchanged when the result is out of range, so the exponent tells
        // overflow from underflow. A negative value that underflows becomes -0.0 in the return
        // below.
        v = value_.Exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative ? -v : v;
}

int64_t Decimal::to_int64() const {
    const int32_t e = value_.Exponent;
    // With the value as 0.digits * 10^e, an exponent of 0 or less means a magnitude below 1, which
    // truncates to 0.
    if (is_zero() || e <= 0) return 0;
    // digits10 is 18, so up to 19 integer digits pass. This bounds the resize below, and 19 digits
    // always fit in uint64_t, leaving the exact limit to the later comparison. For -12.7 the
    // digits "127" are cut to "12"; for 5000 the "5" is padded to "5000".
    if (e > std::numeric_limits<int64_t>::digits10 + 1) throw RangeError(std::string(kMsgInt64Range));
    std::string digits = MagnitudeDigits(value_);
    digits.resize(static_cast<std::size_t>(e), '0');  // the integer part: cut or padded with zeros
    uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
    static_cast<void>(end);
    constexpr uint64_t kMax = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    // The negative side reaches one further, since the int64_t minimum is -2^63 while the maximum
    // is 2^63 - 1.
    if (error != std::errc() || magnitude > kMax + (sign() < 0 ? 1u : 0u)) {
        throw RangeError(std::string(kMsgInt64Range));
    }
    if (sign() > 0) return static_cast<int64_t>(magnitude);
    // -magnitude without overflow: -2^63 itself comes from -(2^63 - 1) - 1.
    return magnitude == kMax + 1 ? std::numeric_limits<int64_t>::min() : -static_cast<int64_t>(magnitude);
}

int Decimal::compare(const Decimal& x) const noexcept { return value_.Compare(x.value_); }

Decimal Decimal::operator-() const& {
    Decimal r(*this);
    // Negation is exact and ignores the context precision; zero keeps Sign 0.
    r.value_.Mantissa.Sign = -r.value_.Mantissa.Sign;
    return r;
}

// Not by the move constructor, whose zero takes an allocation that must not fail: the result's
// zero is made first, where running out of memory changes nothing, then takes the digits.
Decimal Decimal::operator-() && {
    Decimal r;
    std::swap(r.value_.Mantissa, value_.Mantissa);
    std::swap(r.value_.Exponent, value_.Exponent);
    std::swap(r.value_.SigDigits, value_.SigDigits);
    r.value_.Mantissa.Sign = -r.value_.Mantissa.Sign;
    return r;
}

std::ostream& operator<<(std::ostream& out, const Decimal& x) {
    const std::ostream::sentry sentry(out);
    if (!sentry) return out;
    const std::ios_base::fmtflags flags = out.flags();
    const std::string text =
        decimal_detail::StreamText(x, flags, out.precision(), decimal_detail::TextRounding());
    const std::streamsize width = out.width();
    out.width(0);
    const std::size_t pad = width > 0 && static_cast<std::size_t>(width) > text.size()
                                ? static_cast<std::size_t>(width) - text.size()
                                : 0;
    // The fill goes after the text (left), after a sign (internal) or before the text (right).
    const std::ios_base::fmtflags adjust = flags & std::ios_base::adjustfield;
    std::size_t at = adjust == std::ios_base::left ? text.size() : 0;
    if (adjust == std::ios_base::internal && !text.empty() && (text[0] == '-' || text[0] == '+')) at = 1;
    std::string shown = text.substr(0, at);
    shown.append(pad, out.fill());
    shown.append(text, at);
    if (out.rdbuf()->sputn(shown.data(), static_cast<std::streamsize>(shown.size())) !=
        static_cast<std::streamsize>(shown.size())) {
        out.setstate(std::ios_base::badbit);
    }
    return out;
}

std::istream& operator>>(std::istream& in, Decimal& x) {
    using Traits = std::istream::traits_type;
    const std::istream::sentry sentry(in);
    if (!sentry) return in;
    std::string text;
    std::streambuf* buffer = in.rdbuf();
    std::ios_base::iostate state = std::ios_base::goodbit;
    const auto isMark = [](Traits::int_type c) {
        return !Traits::eq_int_type(c, Traits::eof()) &&
               (Traits::to_char_type(c) == 'e' || Traits::to_char_type(c) == 'E');
    };
    bool afterMark = false;  // the last character taken other than a blank is an exponent mark
    for (;;) {
        const auto next = buffer->sgetc();
        if (Traits::eq_int_type(next, Traits::eof())) {
            state |= std::ios_base::eofbit;
            break;
        }
        const char c = Traits::to_char_type(next);
        if (MayContinueNumber(c)) {
            text.push_back(c);
            buffer->sbumpc();
            afterMark = isMark(next);
            continue;
        }
        if (c != ' ' || text.empty()) break;
        // Blanks after a mark belong to the number, and so does a run of blanks before one
        // ("1.5 E -3", "1  e5"); any other run is given back. A buffer that cannot take every blank
        // back keeps the rest consumed: they are whitespace that the next extraction would skip.
        if (afterMark) {
            text.push_back(' ');
            buffer->sbumpc();
            continue;
        }
        std::size_t blanks = 0;
        auto after = next;
        while (!Traits::eq_int_type(after, Traits::eof()) && Traits::to_char_type(after) == ' ') {
            buffer->sbumpc();
            ++blanks;
            after = buffer->sgetc();
        }
        if (isMark(after)) {
            text.append(blanks, ' ');
            continue;
        }
        while (blanks > 0 && !Traits::eq_int_type(buffer->sungetc(), Traits::eof())) --blanks;
        break;
    }
    try {
        x = Decimal(text);
    } catch (const ParseError&) {
        state |= std::ios_base::failbit;
    } catch (const RangeError&) {
        state |= std::ios_base::failbit;
    }
    in.setstate(state);
    return in;
}

Decimal abs(const Decimal& x) { return x.sign() < 0 ? -x : x; }

}  // namespace zorvan

std::size_t std::hash<zorvan::Decimal>::operator()(const zorvan::Decimal& x) const {
    return zorvan::decimal_detail::HashValue(x);
}

zorvan::Decimal std::numeric_limits<zorvan::Decimal>::min() {
    return zorvan::Decimal("1e" + std::to_string(zorvan::kMinExponent10));
}

zorvan::Decimal std::numeric_limits<zorvan::Decimal>::max() {
    const int32_t p = zorvan::precision();
    return zorvan::Decimal(std::string(static_cast<std::size_t>(p), '9') + "e" +
                           std::to_string(zorvan::kMaxExponent10 + 1 - p));
}

zorvan::Decimal std::numeric_limits<zorvan::Decimal>::lowest() { return -max(); }

zorvan::Decimal std::numeric_limits<zorvan::Decimal>::epsilon() {
    return zorvan::Decimal("1e" + std::to_string(1 - int64_t{zorvan::precision()}));
}

zorvan::Decimal std::numeric_limits<zorvan::Decimal>::round_error() { return zorvan::Decimal("0.5"); }
