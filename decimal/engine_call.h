// Inside the Decimal layer: the guard around every engine call and the shared checks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "integer/digit_count.h"
#include "platform/message_box.h"
#include "zorvan/decimal.h"

namespace zorvan::decimal_detail {

// The layer's own complaints about text, beside the engine's.
inline constexpr std::string_view kMsgNoDigits = "Number has no digits";
inline constexpr std::string_view kMsgNoExponentDigits = "Exponent has no digits";
// An integer quotient (div_integer, %, remainder) longer than the largest precision.
inline constexpr std::string_view kMsgIntegerQuotientTooLong =
    "Integer quotient has more than 10000000 digits";

// The Normal form stays positional while |Exponent| is at most max(shown digits, this).
inline constexpr int64_t kPositionalExponentLimit = 40;

// The calling thread's context: precision, rounding mode, exact scopes and sticky flags, in one
// thread-local record so that an operation reaches all of them by one lookup.
struct ThreadContext {
    int32_t precision = kDefaultDecimalPrecision;
    RoundingMode mode = RoundingMode::HalfAwayFromZero;
    int32_t exactScopes = 0;  // the ExactScope objects alive on the thread
    StatusFlags flags;
};
ThreadContext& Context() noexcept;

// The text of InexactError.
inline constexpr std::string_view kMsgInexact = "Inexact result";

// Records a result's flags in the thread's context; inside an ExactScope an inexact result throws
// InexactError instead, before anything is recorded. Called before the result is stored where an
// argument or the receiver could see it.
[[noreturn]] void ThrowInexact();
inline void NoteResult(ThreadContext& context, bool inexact, bool rounded) {
    if (inexact) {
        if (context.exactScopes > 0) ThrowInexact();
        context.flags.inexact = true;
        context.flags.rounded = true;
    } else if (rounded) {
        context.flags.rounded = true;
    }
}

// The hash of x's value: equal values, whatever digits they carry, give equal hashes.
std::size_t HashValue(const Decimal& x);

// Throws RangeError with the engine's text unless digits lies in 1 .. kMaxPrecision.
void CheckPrecision(int64_t digits);

// Installs a handler that records the first engine message for as long as it lives and puts the
// caller's handler back when it ends, also while an exception unwinds it. Engine calls made while
// it lives never throw for an engine message: ThrowIfFailed, called after they return, turns the
// recorded message into DomainError or RangeError by its identifier (float/messages.h), what()
// being its text. A message without an identifier (the integer layer's, which report a broken
// state or limit of the engine, not a bad argument) throws RangeError, as does an identifier
// this layer does not know.
class EngineCall {
public:
    EngineCall();
    ~EngineCall();
    EngineCall(const EngineCall&) = delete;
    EngineCall& operator=(const EngineCall&) = delete;
    bool Failed() const { return !message_.empty(); }
    void ThrowIfFailed() const;

private:
    std::string message_;
    int code_ = 0;
    MessageHandler previous_;
};

// Digit i of m's magnitude (d = DigitCount), 0 past its end.
inline int32_t DigitAt(const TInteger& m, int32_t d, int64_t i) {
    if (i < 0 || i >= d) return 0;
    const int64_t fromBottom = d - 1 - i;
    const int32_t perLimb = m.GetBasePower();
    const int64_t limb = m.fDigits[static_cast<std::size_t>(fromBottom / perLimb)];
    return static_cast<int32_t>(limb / kPowersOfTen[static_cast<std::size_t>(fromBottom % perLimb)] % 10);
}

// Whether a rounding in `mode` moves the kept digits one unit away from zero: `last` is the last
// digit kept, `first` the first dropped, `rest` whether anything nonzero lies past it.
inline bool RoundsAway(RoundingMode mode, int32_t sign, int32_t last, int32_t first, bool rest) {
    const bool any = first != 0 || rest;
    switch (mode) {
        case RoundingMode::HalfAwayFromZero:
            return first >= 5;
        case RoundingMode::HalfEven:
            return first > 5 || (first == 5 && (rest || last % 2 == 1));
        case RoundingMode::HalfTowardZero:
            return first > 5 || (first == 5 && rest);
        case RoundingMode::TowardZero:
            return false;
        case RoundingMode::AwayFromZero:
            return any;
        case RoundingMode::Floor:
            return any && sign < 0;
        case RoundingMode::Ceiling:
            return any && sign > 0;
        case RoundingMode::ZeroFiveUp:
            return any && (last == 0 || last == 5);
    }
    return false;
}

}  // namespace zorvan::decimal_detail

namespace zorvan {

// The layer's way to the engine number inside a Decimal.
struct DecimalAccess {
    static TZorvan& Value(Decimal& x) noexcept { return x.value_; }
    static const TZorvan& Value(const Decimal& x) noexcept { return x.value_; }
};

}  // namespace zorvan
