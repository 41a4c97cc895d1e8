// zorvan::Decimal: a decimal number value type with a per-thread precision context and exceptions.
//
// Decimal is a thin layer over the in-place engine number TZorvan (float/zorvan.h): every result
// is computed by the engine and then rounded; the layer has no arithmetic of its own.
//
// The rules that hold for every call are stated with the class Decimal below.
#pragma once

#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "float/constants.h"
#include "float/zorvan.h"

namespace zorvan {

/// The precision of a thread that has no Precision scope: 34 significant digits.
inline constexpr int32_t kDefaultDecimalPrecision = 34;

/// The exponent range, as powers of ten: every nonzero Decimal x has 10^kMinExponent10 <= |x| <
/// 10^(kMaxExponent10 + 1). "1e-2147483649" is the smallest power of ten read, "9.9e2147483646"
/// lies below the top, "1e2147483647" is out of range (RangeError "Exponent out of range").
inline constexpr int64_t kMinExponent10 = -2147483649LL;
inline constexpr int64_t kMaxExponent10 = 2147483646LL;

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

/// A result or an exponent outside the number's range ("Exponent out of range"), a precision outside 1 to
/// 10,000,000 ("Precision must be at least 1", "Precision must be at most 10000000"), or an integer part
/// beyond int64_t in to_int64 ("Number out of range for a 64-bit integer"). what() is that text.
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
/// unchanged) for digits outside 1 to 10,000,000.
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
///
/// Rules that hold for every call of this header:
/// - Precision. Each thread has a current precision, a count of significant digits: 34 until a
///   zorvan::Precision scope on that thread sets another. Operators and functions without an
///   explicit digits argument use it; an overload with a digits argument uses that instead.
///   A precision lies in 1 to 10,000,000 (kMaxPrecision); outside it the call throws RangeError
///   with "Precision must be at least 1" or "Precision must be at most 10000000".
/// - Rounding. Each thread also has a current rounding mode (RoundingMode below): HalfAwayFromZero
///   until a zorvan::Rounding scope on that thread sets another. A computed result (+ - * / and
///   their compound forms, sqrt, root, both pow, exp, log, log10, pi) is the true result correctly
///   rounded in that mode to the precision: ties, near-ties and exact results alike (an exact result
///   that fits is never moved, by any mode: sqrt(4) = 2, 1/4 = 0.25, log10(1000) = 3, exp(0) = 1).
///   The functions that take a digits argument have an overload that also takes a mode, which
///   serves instead of the thread's (sqrt(x, digits, mode), pow(x, y, digits, mode), ...).
///   Exact operations are not rounded: construction from an integer or from text (unless a digits
///   argument asks for rounding, always half away from zero), unary minus, abs, comparison, and
///   the explicit rounding functions, which give exactly the value they describe in the mode they
///   are given (their default is HalfAwayFromZero whatever the thread's mode).
/// - Status flags. Each thread has sticky flags (StatusFlags, flags(), clear_flags()). A computed
///   result sets `rounded` when digits of the true result were dropped to fit the precision (zeros
///   too: the exact sum or product counts the operands' trailing zeros, 2.50 * 2.0 = 5.000 has four
///   digits; an exact quotient, root or power counts only its own digits, 1 / 4 = 0.25 two), and
///   `inexact` as well when a dropped digit was not zero (the result differs from the true result).
///   An operation that throws sets no flag: division by zero and the domain errors throw
///   DomainError as before, so `division_by_zero` and `invalid` are never set by this layer; they
///   stay in the struct for code written against the full set. Inside an ExactScope an inexact
///   result throws InexactError instead and leaves every Decimal involved unchanged.
/// - Errors. Nothing is shown or written to standard error: a bad argument throws DomainError,
///   RangeError or ParseError (below) and leaves every Decimal involved unchanged. Exhausted memory
///   throws std::bad_alloc and leaves every Decimal involved, and the thread's engine (its constant
///   cache included), as they were. While a call runs, the engine's message hook (SetMessageHandler,
///   platform/message_box.h) is this layer's own; the caller's handler is put back when the call
///   returns or throws, and never sees the messages of Decimal calls.
/// - Aliasing. Arguments are taken by value or const reference and never changed; a compound
///   assignment may be given its own receiver (x += x, x /= x).
/// - Text. Decimal text always uses '.' as the decimal point and has no thousands separator (but
///   the ones a format spec asks for), whatever the process's locale or the engine's separator
///   override says. format() and operator<< round the digits they drop in the thread's mode.
/// - Threads. A Decimal is a plain value: distinct Decimals may be used on distinct threads as far as
///   the engine allows it (see the README's library rules); the precision context is per thread.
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
    /// above, and RangeError for digits outside 1 to 10,000,000.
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
    /// -(m + 1) to m - 1 with m = max(shown digits, 40); beyond it the Scientific form instead.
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
    /// -2^63 to 2^63 - 1; the Decimal is unchanged.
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
    /// Receiver := receiver + 1 (- 1), rounded to the current precision as `x + 1` is; the postfix
    /// forms return the old value.
    Decimal& operator++();
    Decimal operator++(int);
    Decimal& operator--();
    Decimal operator--(int);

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

/// The integer quotient x / y truncated toward zero (7 / 2 -> 3, -7 / 2 -> -3), exact however
/// many digits it has, not rounded to the precision. y = 0: DomainError ("Can't divide by 0");
/// a quotient of more than 10,000,000 integer digits: RangeError ("Integer quotient has more than
/// 10000000 digits").
Decimal div_integer(const Decimal& x, const Decimal& y);
/// The remainder x - trunc(x / y) * y, exact (not rounded) however long the quotient (1e10000001 %
/// 7 = 5): it has x's sign and |r| < |y|, as C++'s % and std::fmod give (7 % 2 = 1, -7 % 2 = -1,
/// 7.5 % -2 = 1.5). y = 0: DomainError ("Can't divide by 0").
Decimal operator%(const Decimal& x, const Decimal& y);
Decimal fmod(const Decimal& x, const Decimal& y);
/// The remainder x - n * y with n the integer nearest x / y, a tie to the even n, as
/// std::remainder gives: |r| <= |y| / 2 (7 rem 2 = -1, 5 rem 2 = 1). Exact however long the
/// quotient; y = 0: DomainError ("Can't divide by 0").
Decimal remainder(const Decimal& x, const Decimal& y);

/// Comparison by value (2.0 == 2.00, -0 does not exist).
inline bool operator==(const Decimal& a, const Decimal& b) noexcept { return a.compare(b) == 0; }
inline std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) noexcept {
    return a.compare(b) <=> 0;
}

/// x as text by a format spec, the mini-language of Python's decimal module:
///   [[fill]align][sign][z][#][0][width][grouping][.precision][type]
/// fill any one character (a whole UTF-8 sequence), align '<' '>' (the default) '^' or '=' (the
/// padding after the sign); sign '-' (the default: only a negative shows one), '+' or ' '; 'z'
/// shows a value rounded to zero without its '-'; '#' always writes the point; '0' pads with
/// zeros after the sign (grouped like the digits when a grouping is given; not with an align);
/// width the least count of characters; grouping ',' or '_' between every three integer digits;
/// precision digits after the point for e E f F %, significant digits for g G and none (0 counts
/// as 1 there). Types: 'e'/'E' one digit before the point and the exponent ("1.250e+1", every own
/// digit without a precision); 'f'/'F' fixed point (the number's own digits without a precision);
/// '%' fixed point of 100x with '%'; 'g'/'G' and none: positional while the last digit's exponent
/// is <= 0 and the leading digit's is >= -6, else 'e'/'E' form; none writes 'E' like 'G' and,
/// without a precision, is exactly Python's str() of the number ("12.50", "1E+10", "1E-7").
/// The number keeps its own digits, trailing zeros included, as Python's Decimal does
/// (Decimal("12.50") gives "12.50"); a precision rounds half away from zero (the rounding of the
/// other calls); a value rounded to zero keeps its sign ("-0.00") unless 'z' is given.
/// Differences from Python: a zero has no digits of its own here (Decimal("0.00") is 0, so it
/// shows "0" where Python shows "0.00"), and there is no -0; width and precision are at most
/// 10,000,000; type 'n' is refused. Otherwise the text is Python's; '#' writes what Python's
/// pure-Python decimal writes and '_' groups as ',' does (as in Python's float formatting), where
/// the C decimal of Python 3.11 refuses both.
/// Throws std::invalid_argument for a bad spec, what() saying what and where:
/// `Precision has no digits at position 1 in format spec ".f"`. Only std::bad_alloc otherwise
/// (the 'f' form of a huge exponent, such as 1E+2000000000, has that many digits).
std::string format(const Decimal& x, std::string_view spec);

/// Writes x, rounded half away from zero where digits are dropped:
/// - defaultfloat (the start of every stream) and hexfloat: to_string() (Normal form, every digit),
///   whatever the precision: a stream cannot tell a precision someone set from its start value 6,
///   and to_string() is what a Decimal has always shown. For a digit count use fixed/scientific,
///   format(x, ".6") or to_string(format, digits).
/// - fixed: as a double, precision() places after the point ("1234.250000"), showpoint writes
///   the point for 0 places ("2.").
/// - scientific: as a double, one digit, precision() places and an exponent of at least two
///   digits ("1.234250e+03", 'E' with uppercase; zero is "0.000000e+00"); showpoint as for fixed.
///   For both, a negative precision counts as 6 (as printf takes it), one above 10,000,000 as
///   10,000,000.
/// showpos writes '+' before a number that is not negative (zero too); a negative rounded to zero
/// keeps its '-' ("-0.00") as a double does. width and fill apply: left pads after the text,
/// internal between the sign and the digits, right (the default) before; width is reset to 0.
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
/// Any other integer type: the same power, never a narrowed exponent (pow(x, 4294967297L) is x to
/// 4294967297, not to 1); beyond 32 bits as pow(x, Decimal(n)), which gives what pow(x, int)
/// would.
template <std::integral I>
requires(!std::same_as<I, int32_t> && !std::same_as<I, bool>) Decimal
    pow(const Decimal& x, I n, int32_t digits);
template <std::integral I>
requires(!std::same_as<I, int32_t> && !std::same_as<I, bool>) Decimal pow(const Decimal& x, I n) {
    return pow(x, n, precision());
}

template <std::floating_point F>
Decimal pow(const Decimal& x, F n, int32_t digits, RoundingMode mode) = delete;

/// x^y rounded in the current mode to the current precision (or to `digits`, and in `mode` where
/// given); an exact power (4^0.5 = 2, 0.0625^-0.25 = 2, 2^10) is recognised as such. 0^y is 0 for
/// y > 0 and 1 for y = 0; 0 to a negative y: DomainError ("Can't divide by 0"). A negative x needs
/// a whole y (odd y gives a negative result), otherwise DomainError ("Can't raise a negative number
/// to a non-integer power"). A whole y of 32 bits gives exactly pow(x, int); every result inside
/// the exponent range is served, whatever the size of y; beyond it RangeError ("Exponent out of
/// range").
Decimal pow(const Decimal& x, const Decimal& y);
Decimal pow(const Decimal& x, const Decimal& y, int32_t digits);
Decimal pow(const Decimal& x, const Decimal& y, int32_t digits, RoundingMode mode);

template <std::integral I>
requires(!std::same_as<I, int32_t> && !std::same_as<I, bool>) Decimal
    pow(const Decimal& x, I n, int32_t digits) {
    if (std::in_range<int32_t>(n)) return pow(x, static_cast<int32_t>(n), digits);
    return pow(x, Decimal(n), digits);
}

/// e^x rounded in the current mode to the current precision (or to `digits`, and in `mode` where
/// given), for every x whose result lies in the exponent range (|x| up to about 4944763800, e^x
/// up to about 10^2147483632); beyond it RangeError ("Exponent out of range"). Outside the default
/// mode a tiny x costs digits: e^x is found at a precision passing -log10 |x| (up to 5p + 1000
/// digits, beyond which the last approximation's rounding is taken).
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
/// current precision). Zero stays zero. digits outside 1 to 10,000,000: RangeError; a carry beyond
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

/// Decimal's limits. The precision is the calling thread's (zorvan::precision()), so digits10 and
/// max_digits10 give the default one, 34, and epsilon(), max() and lowest() are formed at the
/// precision in force when they are called. No infinity or NaN: an operation that has no value
/// throws (traps).
template <>
struct numeric_limits<zorvan::Decimal> {
    static constexpr bool is_specialized = true;
    static constexpr bool is_signed = true;
    static constexpr bool is_integer = false;
    static constexpr bool is_exact = false;
    static constexpr bool has_infinity = false;
    static constexpr bool has_quiet_NaN = false;
    static constexpr bool has_signaling_NaN = false;
    static constexpr float_denorm_style has_denorm = denorm_absent;
    static constexpr bool has_denorm_loss = false;
    static constexpr float_round_style round_style = round_to_nearest;
    static constexpr bool is_iec559 = false;
    static constexpr bool is_bounded = true;
    static constexpr bool is_modulo = false;
    static constexpr int radix = 10;
    static constexpr int digits = zorvan::kDefaultDecimalPrecision;
    static constexpr int digits10 = zorvan::kDefaultDecimalPrecision;
    static constexpr int max_digits10 = zorvan::kDefaultDecimalPrecision;
    /// 10^(e - 1) is a Decimal for every e from min_exponent to max_exponent.
    static constexpr int min_exponent = static_cast<int>(zorvan::kMinExponent10 + 1);
    static constexpr int max_exponent = static_cast<int>(zorvan::kMaxExponent10 + 1);
    /// 10^e is a Decimal for every e from min_exponent10 to max_exponent10 (the range goes one
    /// power below the first: kMinExponent10).
    static constexpr int min_exponent10 = static_cast<int>(zorvan::kMinExponent10 + 1);
    static constexpr int max_exponent10 = static_cast<int>(zorvan::kMaxExponent10);
    static constexpr bool traps = true;
    static constexpr bool tinyness_before = false;

    /// The smallest positive value, 10^kMinExponent10.
    static zorvan::Decimal min();
    /// The largest value at the current precision: that many nines times 10^(kMaxExponent10 + 1 -
    /// digits); lowest() is its negative.
    static zorvan::Decimal max();
    static zorvan::Decimal lowest();
    /// 10^(1 - precision()): the distance from 1 to the next larger Decimal at the current precision.
    static zorvan::Decimal epsilon();
    /// 0.5: a result rounded to nearest is within half a unit in its last place.
    static zorvan::Decimal round_error();
    /// Zero: there is no infinity or NaN.
    static zorvan::Decimal infinity() { return zorvan::Decimal(); }
    static zorvan::Decimal quiet_NaN() { return zorvan::Decimal(); }
    static zorvan::Decimal signaling_NaN() { return zorvan::Decimal(); }
    /// As min(): there are no subnormal values.
    static zorvan::Decimal denorm_min() { return min(); }
};

}  // namespace std

#if __has_include(<format>)
#include <algorithm>
#include <format>
#endif
#if defined(__cpp_lib_format)
/// std::format("{:>12,.2f}", x): the format text after ':' goes to zorvan::format, whose refusal
/// throws std::format_error (with the same message) when the text is made. No nested {} fields.
template <>
struct std::formatter<zorvan::Decimal, char> {
    std::string_view spec;
    constexpr std::format_parse_context::iterator parse(std::format_parse_context& context) {
        auto end = context.begin();
        while (end != context.end() && *end != '}') ++end;
        spec = std::string_view(context.begin(), end);
        return end;
    }
    template <class Context>
    typename Context::iterator format(const zorvan::Decimal& x, Context& context) const {
        std::string text;
        try {
            text = zorvan::format(x, spec);
        } catch (const std::invalid_argument& e) {
            throw std::format_error(e.what());
        }
        return std::copy(text.begin(), text.end(), context.out());
    }
};
#endif
