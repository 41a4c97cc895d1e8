// zorvan::Decimal: a decimal number value type with a per-thread precision context and exceptions.
//
// Decimal is a thin layer over the in-place engine number TZorvan (float/zorvan.h): every result
// is computed by the engine and then rounded; the layer has no arithmetic of its own.
//
// Rules that hold for every call below:
// - Precision. Each thread has a current precision, a count of significant digits: 34 until a
//   zorvan::Precision scope on that thread sets another. Operators and functions without an
//   explicit digits argument use it; an overload with a digits argument uses that instead.
//   A precision lies in 1 .. 10,000,000 (kMaxPrecision); outside it the call throws RangeError
//   with "Precision must be at least 1" or "Precision must be at most 10000000".
// - Rounding. Each thread also has a current rounding mode (RoundingMode below): HalfAwayFromZero
//   until a zorvan::Rounding scope on that thread sets another. A computed result (+ - * / and
//   their compound forms, sqrt, root, both pow, exp, log, log10, pi) is the true result correctly
//   rounded in that mode to the precision: ties, near-ties and exact results alike (an exact result
//   that fits is never moved, by any mode: sqrt(4) = 2, 1/4 = 0.25, log10(1000) = 3, exp(0) = 1).
//   The functions that take a digits argument have an overload that also takes a mode, which
//   serves instead of the thread's (sqrt(x, digits, mode), pow(x, y, digits, mode), ...).
//   Exact operations are not rounded: construction from an integer or from text (unless a digits
//   argument asks for rounding, always half away from zero), unary minus, abs, comparison, and
//   the explicit rounding functions, which give exactly the value they describe in the mode they
//   are given (their default is HalfAwayFromZero whatever the thread's mode).
// - Status flags. Each thread has sticky flags (StatusFlags, flags(), clear_flags()). A computed
//   result sets `rounded` when digits of the true result were dropped to fit the precision (zeros
//   too: the exact sum or product counts the operands' trailing zeros, 2.50 * 2.0 = 5.000 has four
//   digits; an exact quotient, root or power counts only its own digits, 1 / 4 = 0.25 two), and
//   `inexact` as well when a dropped digit was not zero (the result differs from the true result).
//   An operation that throws sets no flag: division by zero and the domain errors throw
//   DomainError as before, so `division_by_zero` and `invalid` are never set by this layer; they
//   stay in the struct for code written against the full set. Inside an ExactScope an inexact
//   result throws InexactError instead and leaves every Decimal involved unchanged.
// - Errors. Nothing is shown or written to standard error: a bad argument throws DomainError,
//   RangeError or ParseError (below) and leaves every Decimal involved unchanged. Exhausted memory
//   throws std::bad_alloc and leaves every Decimal involved, and the thread's engine (its constant
//   cache included), as they were. While a call runs, the engine's message hook (SetMessageHandler,
//   platform/message_box.h) is this layer's own; the caller's handler is put back when the call
//   returns or throws, and never sees the messages of Decimal calls.
// - Aliasing. Arguments are taken by value or const reference and never changed; a compound
//   assignment may be given its own receiver (x += x, x /= x).
// - Text. Decimal text always uses '.' as the decimal point and has no thousands separator,
//   whatever the process's locale or the engine's separator override says.
// - Threads. A Decimal is a plain value: distinct Decimals may be used on distinct threads as far as
//   the engine allows it (see the README's library rules); the precision context is per thread.
#pragma once

#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>

#include "float/constants.h"
#include "float/zorvan.h"

namespace zorvan {

/// The precision of a thread that has no Precision scope: 34 significant digits.
inline constexpr int32_t kDefaultDecimalPrecision = 34;

/// How a result's dropped digits move the digits kept. The first four keep their old values.
enum class RoundingMode {
    HalfAwayFromZero,  ///< to the nearest; a tie goes away from zero (2.5 -> 3, -2.5 -> -3)
    TowardZero,        ///< drop the digits (2.7 -> 2, -2.7 -> -2)
    Floor,             ///< toward minus infinity (2.7 -> 2, -2.2 -> -3)
    Ceiling,           ///< toward plus infinity (2.2 -> 3, -2.7 -> -2)
    HalfEven,          ///< to the nearest; a tie goes to the even digit (2.5 -> 2, 3.5 -> 4)
    HalfTowardZero,    ///< to the nearest; a tie goes toward zero (2.5 -> 2, -2.5 -> -2)
    AwayFromZero,      ///< away from zero when anything nonzero is dropped (2.1 -> 3, -2.1 -> -3)
    ZeroFiveUp,        ///< toward zero, but away from zero when the last digit kept would be 0 or 5
                       ///< and anything nonzero is dropped (2.1 -> 2, 5.1 -> 6, 10.1 at 2 digits -> 11)
};

/// A division by zero, the logarithm of a number <= 0, an even root (square root included) of a
/// negative number, a root of order below 1, or a negative number to a non-integer power.
/// what() is the engine's text: "Can't divide by 0", "Can't take the log of a number <= 0",
/// "Can't take the square root of a negative number", "Can't take an even root of a negative
/// number", "Root order must be at least 1", "Can't raise a negative number to a non-integer power".
class DomainError : public std::domain_error {
public:
    using std::domain_error::domain_error;
};

/// A result or an exponent outside the number's range ("Exponent out of range", "EXP ERROR:
/// Number too big for TZorvan!"), a precision outside 1 .. 10,000,000 ("Precision must be at
/// least 1", "Precision must be at most 10000000"), or an integer part beyond int64_t in
/// to_int64 ("Number out of range for a 64-bit integer"). what() is that text.
class RangeError : public std::range_error {
public:
    using std::range_error::range_error;
};

/// Text that is not a Decimal number. message() is the complaint ("Invalid character in number",
/// "Misplaced + or - sign", "Number has no digits", "Exponent has no digits"), text() the whole
/// text and position() the 0-based index of the offending character (the text's length when
/// something is missing at its end). what() reads `<message> at position <n> in "<text>"`, the
/// text shortened to its first 60 characters and "..." when longer.
class ParseError : public std::invalid_argument {
public:
    ParseError(std::string_view message, std::string_view text, std::size_t position);
    const std::string& message() const noexcept { return message_; }
    const std::string& text() const noexcept { return text_; }
    std::size_t position() const noexcept { return position_; }

private:
    std::string message_;
    std::string text_;
    std::size_t position_;
};

/// The current thread's precision in significant digits.
int32_t precision() noexcept;

/// Sets the current thread's precision for the scope's lifetime and puts the previous one back
/// when it ends (scopes nest). `zorvan::Precision scope(500);` Throws RangeError (the precision
/// unchanged) for digits outside 1 .. 10,000,000.
class Precision {
public:
    explicit Precision(int32_t digits);
    ~Precision();
    Precision(const Precision&) = delete;
    Precision& operator=(const Precision&) = delete;
    /// The digits this scope set.
    int32_t digits() const noexcept { return digits_; }

private:
    int32_t digits_;
    int32_t previous_;
};

/// The current thread's rounding mode for arithmetic.
RoundingMode rounding() noexcept;

/// Sets the current thread's rounding mode for the scope's lifetime and puts the previous one back
/// when it ends (scopes nest). `zorvan::Rounding scope(zorvan::RoundingMode::HalfEven);`
class Rounding {
public:
    explicit Rounding(RoundingMode mode) noexcept;
    ~Rounding();
    Rounding(const Rounding&) = delete;
    Rounding& operator=(const Rounding&) = delete;
    /// The mode this scope set.
    RoundingMode mode() const noexcept { return mode_; }

private:
    RoundingMode mode_;
    RoundingMode previous_;
};

/// The current thread's sticky status flags (see "Status flags" above). Only clear_flags() lowers
/// them.
struct StatusFlags {
    bool inexact = false;           ///< a result differs from the true result
    bool rounded = false;           ///< a result dropped digits of the true result (zeros too)
    bool division_by_zero = false;  ///< never set: a division by zero throws DomainError
    bool invalid = false;           ///< never set: an argument outside the domain throws DomainError
};

/// The current thread's flags.
StatusFlags flags() noexcept;
/// Lowers every flag of the current thread.
void clear_flags() noexcept;

/// An inexact result inside an ExactScope. what() is "Inexact result".
class InexactError : public std::range_error {
public:
    using std::range_error::range_error;
};

/// For the scope's lifetime (scopes nest) an operation of the current thread whose result would be
/// inexact throws InexactError instead, leaving the receiver and every argument unchanged and no
/// flag set: `{ zorvan::ExactScope exact; total += price * qty; }`. Exact results pass (1 / 4).
class ExactScope {
public:
    ExactScope() noexcept;
    ~ExactScope();
    ExactScope(const ExactScope&) = delete;
    ExactScope& operator=(const ExactScope&) = delete;
};

/// A decimal floating-point number of any size the engine holds: a sign, significant digits and
/// a 32-bit decimal exponent. Equal values compare equal whatever digits they carry
/// (Decimal("2.0") == Decimal("2.00")).
class Decimal {
public:
    /// Zero.
    Decimal();
    /// Exactly v.
    Decimal(int v);
    Decimal(long v);
    Decimal(long long v);
    Decimal(unsigned v);
    Decimal(unsigned long v);
    Decimal(unsigned long long v);
    /// Binary floating point is refused at compile time: a double rarely holds the decimal value
    /// its literal shows (0.1 is 0.1000000000000000055...). Write Decimal("0.1") instead.
    Decimal(float) = delete;
    Decimal(double) = delete;
    Decimal(long double) = delete;
    /// Exactly the number the text writes, every digit kept (trailing zeros too, though they do
    /// not change the value). Grammar: an optional '+' or '-'; digits with at most one '.'
    /// (at least one digit, before or after it); optionally 'e' or 'E' (any number of blanks may
    /// stand on either side of it, as in the Scientific form "1.5 E -3"), an optional sign and one
    /// or more digits.
    /// Nothing else: no leading or trailing blank, no ',', '_' or other group separator, no
    /// "inf"/"nan".
    /// Throws ParseError for other text, RangeError ("Exponent out of range") when the value's
    /// exponent leaves the 32-bit range, RangeError ("Precision must be at most 10000000") for
    /// more than 10,000,000 significant digits (leading zeros do not count).
    explicit Decimal(std::string_view text);
    explicit Decimal(const char* text) : Decimal(std::string_view(text)) {}
    explicit Decimal(const std::string& text) : Decimal(std::string_view(text)) {}
    /// The text's number rounded half away from zero to `digits` significant digits; errors as
    /// above, and RangeError for digits outside 1 .. 10,000,000.
    Decimal(std::string_view text, int32_t digits);
    /// The value of an engine number, every digit kept.
    explicit Decimal(const TZorvan& x);

    Decimal(const Decimal& other) = default;
    /// Takes other's digits; other is left zero. Leaving it zero takes a one-limb allocation: should
    /// even that fail, the program ends (std::terminate), so that containers such as std::vector
    /// move their Decimals when they grow instead of copying them.
    Decimal(Decimal&& other) noexcept;
    Decimal& operator=(const Decimal& other);
    /// Swaps the digits: other is left holding the receiver's old value.
    Decimal& operator=(Decimal&& other) noexcept;
    ~Decimal() = default;

    /// The engine number underneath (to pass to the in-place interface).
    const TZorvan& engine() const noexcept { return value_; }

    /// The value as text, always with '.' and no grouping. digits = 0 shows every significant
    /// digit the value has (trailing zeros dropped); digits >= 1 shows the value rounded half away
    /// from zero to that many significant digits (trailing zeros dropped). Normal: positional,
    /// "123.45", "-0.00012", "1000", "0", while the Scientific form's exponent lies in
    /// -(m + 1) .. m - 1 with m = max(shown digits, 40); beyond it the Scientific form instead.
    /// Scientific: one digit, '.', at least one more digit, " E " and the exponent: "1.2345 E 2",
    /// "-1.0 E -4", "0.0 E 0". Either form reads back through Decimal(text) to the value shown.
    /// Throws RangeError for digits above 10,000,000 or below 0.
    std::string to_string(TViewFormat format = TViewFormat::Normal, int32_t digits = 0) const;

    /// The double nearest to the value (ties to even, as IEEE 754 reads decimal text): exact for
    /// every Decimal that is a double, ±infinity beyond the largest double, ±0.0 or a subnormal
    /// toward zero; zero gives +0.0. Never throws except std::bad_alloc.
    double to_double() const;
    /// The integer part (the digits after the point dropped, toward zero: 2.7 -> 2, -2.7 -> -2).
    /// Throws RangeError ("Number out of range for a 64-bit integer") when it lies outside
    /// -2^63 .. 2^63 - 1; the Decimal is unchanged.
    int64_t to_int64() const;

    /// True for zero.
    bool is_zero() const noexcept { return value_.Mantissa.Sign == 0; }
    /// -1, 0 or +1.
    int sign() const noexcept { return value_.Mantissa.Sign; }

    /// Receiver := receiver op x, rounded to the current precision (see the operators below).
    Decimal& operator+=(const Decimal& x);
    Decimal& operator-=(const Decimal& x);
    Decimal& operator*=(const Decimal& x);
    Decimal& operator/=(const Decimal& x);

    /// Exact negation (zero stays zero).
    Decimal operator-() const&;
    Decimal operator-() &&;
    Decimal operator+() const& { return *this; }

    /// By value: -1, 0 or +1 as the receiver is below, equal to or above x.
    int compare(const Decimal& x) const noexcept;

private:
    friend struct DecimalAccess;
    TZorvan value_;
};

/// Sum, difference, product and quotient rounded in the current mode to the current precision.
/// Division by zero throws DomainError ("Can't divide by 0"); a result beyond the exponent range
/// throws RangeError ("Exponent out of range").
Decimal operator+(const Decimal& a, const Decimal& b);
Decimal operator-(const Decimal& a, const Decimal& b);
Decimal operator*(const Decimal& a, const Decimal& b);
Decimal operator/(const Decimal& a, const Decimal& b);
Decimal operator+(Decimal&& a, const Decimal& b);
Decimal operator-(Decimal&& a, const Decimal& b);
Decimal operator*(Decimal&& a, const Decimal& b);
Decimal operator/(Decimal&& a, const Decimal& b);

/// Comparison by value (2.0 == 2.00, -0 does not exist).
inline bool operator==(const Decimal& a, const Decimal& b) noexcept { return a.compare(b) == 0; }
inline std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) noexcept {
    return a.compare(b) <=> 0;
}

/// Writes to_string() (Normal form, every digit). The stream's width and fill apply; its precision
/// and its fixed/scientific flags do not: use to_string(format, digits) for a digit count.
std::ostream& operator<<(std::ostream& out, const Decimal& x);

/// Reads one number like an arithmetic type: skips leading whitespace, then takes the longest run
/// of characters that may belong to Decimal text (digits, '.', signs, 'e'/'E', a run of blanks
/// that an 'e' or 'E' follows and the blanks after that mark, so that the Scientific form
/// "1.5 E -3" and every text the constructor reads come in whole) and reads it as Decimal(text)
/// does, every digit kept; other blanks after the number stay in the stream. Text that is not a
/// number sets failbit and leaves x unchanged (the stream's exceptions() decide whether that
/// throws); so does an exponent out of range or more than 10,000,000 digits.
std::istream& operator>>(std::istream& in, Decimal& x);

/// |x|, exact.
Decimal abs(const Decimal& x);

/// The square root rounded in the current mode to the current precision (or to `digits`, and in
/// `mode` where given). x < 0: DomainError ("Can't take the square root of a negative number");
/// sqrt(0) = 0.
Decimal sqrt(const Decimal& x);
Decimal sqrt(const Decimal& x, int32_t digits);
Decimal sqrt(const Decimal& x, int32_t digits, RoundingMode mode);

/// The n-th root rounded in the current mode to the current precision (or to `digits`, and in
/// `mode` where given); a negative x with odd n gives the negative real root, root(x, 1) = x
/// rounded. n < 1: DomainError ("Root order must be at least 1"); even n of a negative x:
/// DomainError ("Can't take an even root of a negative number").
Decimal root(const Decimal& x, int32_t n);
Decimal root(const Decimal& x, int32_t n, int32_t digits);
Decimal root(const Decimal& x, int32_t n, int32_t digits, RoundingMode mode);
/// A binary floating-point order is refused at compile time rather than cut to an integer
/// (root(x, 2.5) would otherwise be root(x, 2)).
template <std::floating_point F>
Decimal root(const Decimal& x, F n) = delete;
template <std::floating_point F>
Decimal root(const Decimal& x, F n, int32_t digits) = delete;
template <std::floating_point F>
Decimal root(const Decimal& x, F n, int32_t digits, RoundingMode mode) = delete;

/// x^n for any 32-bit n, rounded in the current mode to the current precision (or to `digits`, and
/// in `mode` where given); x^0 = 1 (0^0 too). 0 to a negative n: DomainError ("Can't divide by 0");
/// beyond the exponent range: RangeError.
Decimal pow(const Decimal& x, int32_t n);
Decimal pow(const Decimal& x, int32_t n, int32_t digits);
Decimal pow(const Decimal& x, int32_t n, int32_t digits, RoundingMode mode);
/// A binary floating-point exponent is refused at compile time rather than cut to an integer
/// (pow(x, 2.5) would otherwise be pow(x, 2)): write pow(x, Decimal("2.5")).
template <std::floating_point F>
Decimal pow(const Decimal& x, F n) = delete;
template <std::floating_point F>
Decimal pow(const Decimal& x, F n, int32_t digits) = delete;
template <std::floating_point F>
Decimal pow(const Decimal& x, F n, int32_t digits, RoundingMode mode) = delete;

/// x^y rounded in the current mode to the current precision (or to `digits`, and in `mode` where
/// given); an exact power (4^0.5 = 2, 0.0625^-0.25 = 2, 2^10) is recognised as such. 0^y is 0 for
/// y > 0 and 1 for y = 0; 0 to a negative y: DomainError ("Can't divide by 0"). A negative x needs
/// a whole y (odd y gives a negative result), otherwise DomainError ("Can't raise a negative number
/// to a non-integer power"). A result too large, or |y ln x| beyond exp's limit (below): RangeError
/// ("EXP ERROR:  Number too big for TZorvan!" or "Exponent out of range").
Decimal pow(const Decimal& x, const Decimal& y);
Decimal pow(const Decimal& x, const Decimal& y, int32_t digits);
Decimal pow(const Decimal& x, const Decimal& y, int32_t digits, RoundingMode mode);

/// e^x rounded in the current mode to the current precision (or to `digits`, and in `mode` where
/// given). The engine reduces x by a whole multiple k of ln 2 with |k| below 2^31 - 1: from |x| of
/// about 1488522234.87 on (e^x beyond about 10^646456992 or below its reciprocal) it throws
/// RangeError ("EXP ERROR:  Number too big for TZorvan!"), as it does for a result beyond the
/// exponent range. Outside the default mode a tiny x costs digits: e^x is found at a precision
/// passing -log10 |x| (up to 5p + 1000 digits, beyond which the last approximation's rounding is
/// taken).
Decimal exp(const Decimal& x);
Decimal exp(const Decimal& x, int32_t digits);
Decimal exp(const Decimal& x, int32_t digits, RoundingMode mode);

/// The natural and the decimal logarithm, rounded in the current mode to the current precision (or
/// to `digits`, and in `mode` where given); log(1) = 0, log10(10^k) = k. x <= 0: DomainError
/// ("Can't take the log of a number <= 0").
Decimal log(const Decimal& x);
Decimal log(const Decimal& x, int32_t digits);
Decimal log(const Decimal& x, int32_t digits, RoundingMode mode);
Decimal log10(const Decimal& x);
Decimal log10(const Decimal& x, int32_t digits);
Decimal log10(const Decimal& x, int32_t digits, RoundingMode mode);

/// Pi rounded in the current mode to the current precision (or to `digits`, and in `mode` where
/// given), e.g. pi(10000).
Decimal pi();
Decimal pi(int32_t digits);
Decimal pi(int32_t digits, RoundingMode mode);

/// x rounded to `digits` significant digits by `mode`, exact otherwise (not rounded again to the
/// current precision). Zero stays zero. digits outside 1 .. 10,000,000: RangeError; a carry beyond
/// the exponent range: RangeError ("Exponent out of range").
Decimal round_to_digits(const Decimal& x, int32_t digits, RoundingMode mode = RoundingMode::HalfAwayFromZero);

/// x rounded at a decimal position by `mode`: `places` digits stay after the point (a negative
/// count rounds left of it: places = -2 rounds to hundreds). Exact otherwise, not rounded again
/// to the current precision. A carry beyond the exponent range: RangeError.
Decimal round_to_places(const Decimal& x, int32_t places, RoundingMode mode = RoundingMode::HalfAwayFromZero);

}  // namespace zorvan

namespace std {

/// Hashes by value: equal Decimals (2.0 and 2.00) hash alike, so Decimal can key an unordered_map.
/// Takes time in proportion to the digit count.
template <>
struct hash<zorvan::Decimal> {
    /// The hash of x's value.
    size_t operator()(const zorvan::Decimal& x) const;
};

}  // namespace std
