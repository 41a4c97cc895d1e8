// The Decimal fuzz target's model of values: grammar, exact rounding, text forms, GMP and MPFR references.
//
// The computed operations' results come from GMP integers where they are exact or cut after enough
// digits, and from MPFR intervals (lower and upper bound) elsewhere.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "zorvan/decimal.h"

namespace zorvan::fuzz {

// sign * 0.digits * 10^exponent. digits has neither a leading nor a trailing zero; zero has sign 0,
// no digits and exponent 0. The exponent is held in 64 bits, so a value may lie outside the range
// a Decimal holds (InRange tells).
struct TValue {
    int sign = 0;
    std::string digits;
    int64_t exponent = 0;

    bool IsZero() const { return sign == 0; }
    bool operator==(const TValue&) const = default;
};

// The value of sign * 0.<digits> * 10^exponent for any digit string (leading and trailing zeros
// are dropped, the exponent moved for the leading ones).
TValue MakeValue(int sign, std::string_view digits, int64_t exponent);

// Zero, or a leading digit whose exponent fits in 32 bits.
bool InRange(const TValue& v);
int Compare(const TValue& a, const TValue& b);
TValue Negated(TValue v);
// True for an integer; *odd tells whether it is odd.
bool IsInteger(const TValue& v, bool* odd = nullptr);

// Exactly rounded to `digits` significant digits (digits >= 1), or with `places` digits after the
// point, by mode. The exponent may leave the 32-bit range; the caller checks.
TValue RoundToDigits(const TValue& v, int64_t digits, RoundingMode mode);
TValue RoundToPlaces(const TValue& v, int64_t places, RoundingMode mode);

// The two text forms as the header describes them, and the engine's exact text "0.<digits>e<exp>".
std::string ScientificText(const TValue& v);
std::string NormalText(const TValue& v);
std::string ExactText(const TValue& v);

// A text read by the grammar of Decimal(text).
struct TReading {
    enum class TKind { Number, ParseError, RangeError } kind = TKind::ParseError;
    TValue value;
};
TReading ReadText(std::string_view text);

// The operations whose result is the true value rounded half away from zero.
enum class TComputed { Add, Subtract, Multiply, Divide, Sqrt, Root, PowInt, Pow, Exp, Log, Log10, Pi };

// What a computed operation must give at precision p (1 .. a few hundred).
struct TOutcome {
    enum class TKind {
        Value,        // exactly `value`
        RangeError,   // the rounded result lies outside the exponent range
        DomainError,  // one of `messages`
        Unknown,      // too close to a tie to decide: a value between low and high (or a range error
                      // when either lies outside the range)
    } kind = TKind::Unknown;
    TValue value;
    std::vector<std::string> messages;
    TValue low, high;
};

// x op y (y unused by the unary ones, n the root order or the integer power).
TOutcome Reference(TComputed op, const TValue& x, const TValue& y, int64_t n, int32_t p);

}  // namespace zorvan::fuzz
