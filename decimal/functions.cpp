// zorvan::Decimal arithmetic: the operators, roots, powers, exp, the logarithms, pi and rounding.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "decimal/engine_call.h"
#include "decimal/wide_range.h"
#include "float/constants.h"
#include "float/engine.h"
#include "float/messages.h"
#include "zorvan/decimal.h"

// The sum's steps are compiled into each call that runs them: at 34 digits the call boundaries
// cost a twentieth of the sum.
#if defined(__GNUC__)
#define ZORVAN_DECIMAL_INLINE inline __attribute__((always_inline))
#else
#define ZORVAN_DECIMAL_INLINE inline
#endif

namespace zorvan {

using decimal_detail::CheckPrecision;
using decimal_detail::EngineCall;

namespace {

TZorvan& V(Decimal& x) { return DecimalAccess::Value(x); }
const TZorvan& V(const Decimal& x) { return DecimalAccess::Value(x); }

bool FitsExponent(int64_t e) {
    return e >= std::numeric_limits<int32_t>::min() && e <= std::numeric_limits<int32_t>::max();
}

// Swaps two engine numbers' contents (TZorvan copies but does not move).
void SwapNumbers(TZorvan& a, TZorvan& b) noexcept {
    std::swap(a.Mantissa, b.Mantissa);
    std::swap(a.Exponent, b.Exponent);
    std::swap(a.SigDigits, b.SigDigits);
}

// r := the last step's result rounded half away from zero to p, SigDigits p; throws for a message
// (call is null only where no message can arise).
void Finish(TZorvan& r, int32_t p, const EngineCall* call) {
    if (call != nullptr) call->ThrowIfFailed();
    r.RoundToPrec(p);
    if (call != nullptr) call->ThrowIfFailed();
    r.SigDigits = p;
}

// True when the exact sum of x and y and its rounding keep every exponent inside the 32-bit range,
// so that Add and RoundToPrec cannot show a message (p is checked where the context is set): the
// sum's Exponent lies between 1 - f (f the larger count of fraction digits) and the larger
// Exponent + 1, and the rounding's carry adds one more.
// The digit count is bounded by 19 a limb (a limb is below 2^63), which is all the test needs.
ZORVAN_DECIMAL_INLINE bool SumStaysInRange(const TZorvan& x, const TZorvan& y) {
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int64_t kLimbDigitsBound = 19;
    const int64_t highest = std::max(int64_t{x.Exponent}, int64_t{y.Exponent}) + 2;
    const int64_t fx = static_cast<int64_t>(x.Mantissa.fDigits.size()) * kLimbDigitsBound - x.Exponent;
    const int64_t fy = static_cast<int64_t>(y.Mantissa.fDigits.size()) * kLimbDigitsBound - y.Exponent;
    return highest <= kMax && std::max(fx, fy) + 2 <= kMax;
}

// r := r + sign * b rounded to p. The engine's sum is exact but drops an operand lying wholly
// below the other's SigDigits, which can move a half-way case; so the sum is formed into the
// number with the larger exponent, carrying every digit (kExactSigDigits). An operand lying more
// than three digits below both the rounding position and the other's last digit cannot change the
// rounded sum except through its sign: it is replaced by one unit just below that point, which
// keeps the exact sum's work bounded by the digits the operands have.
// The message hook is installed only when the sum may leave the exponent range: a sum well inside
// it (nearly every one) cannot show a message, and the hook's swap would cost a tenth of a
// 1000-digit sum.
// With no message possible (SumStaysInRange), every allocation comes before the first change of
// r's digits (the engine's sum allocates before it writes, a far operand's stand-in sum is formed
// aside), so that with AddRounded's SigDigits put back r is as it was after bad_alloc. check is
// the installed hook, or null where no message is possible.
ZORVAN_DECIMAL_INLINE void AddRoundedSteps(TZorvan& r, const TZorvan& b, int32_t sign, int32_t p,
                                           const EngineCall* check) {
    if (b.IsZero()) {
        Finish(r, p, check);
        return;
    }
    if (r.IsZero()) {
        r.Assign(b);
        if (sign < 0) r.ChangeSign();
        Finish(r, p, check);
        return;
    }
    const bool receiverBig = r.Exponent >= b.Exponent;
    const TZorvan& big = receiverBig ? r : b;
    const TZorvan& small = receiverBig ? b : r;
    const int32_t smallSign = receiverBig ? b.Mantissa.Sign * sign : r.Mantissa.Sign;
    const int64_t bigExponent = big.Exponent;
    // floor <= bigExponent - p - 3: most sums are decided before the digit count is needed.
    const bool far = int64_t{small.Exponent} <= bigExponent - int64_t{p} - 4;
    const int64_t floor =
        far ? std::min(bigExponent - big.Mantissa.DigitCount(), bigExponent - int64_t{p} - 3) : 0;
    if (far && int64_t{small.Exponent} <= floor - 1 && FitsExponent(floor - 1)) {
        TZorvan sticky;
        sticky.Mantissa.AssignOne();
        sticky.Mantissa.Sign = smallSign;
        sticky.Exponent = static_cast<int32_t>(floor - 1);
        sticky.SigDigits = 1;
        if (receiverBig) {
            r.SigDigits = kExactSigDigits;
            r.Add(sticky);
        } else {
            // Formed aside: r's digits stay until nothing can fail.
            TZorvan t(b);
            if (sign < 0) t.ChangeSign();
            t.SigDigits = kExactSigDigits;
            t.Add(sticky);
            SwapNumbers(r, t);
        }
    } else if (receiverBig || int64_t{r.Exponent} >= int64_t{b.Exponent} - int64_t{b.SigDigits}) {
        r.SigDigits = kExactSigDigits;
        if (sign > 0) {
            r.Add(b);
        } else {
            r.Subtract(b);
        }
    } else {
        TZorvan t(b);
        if (sign < 0) t.ChangeSign();
        t.SigDigits = kExactSigDigits;
        t.Add(r);
        SwapNumbers(r, t);
    }
    // The unit standing in for a far operand lies above 10^(INT32_MIN) and leaves the sum's
    // Exponent near the larger one: it adds no message either.
    Finish(r, p, check);
}

// AddRoundedSteps under the hook unless inRange (SumStaysInRange(r, b)).
void AddRoundedSum(TZorvan& r, const TZorvan& b, int32_t sign, int32_t p, bool inRange) {
    if (inRange) {
        AddRoundedSteps(r, b, sign, p, nullptr);
        return;
    }
    const EngineCall call;
    AddRoundedSteps(r, b, sign, p, &call);
}

// AddRoundedSum with r's SigDigits put back when it throws.
void AddRounded(TZorvan& r, const TZorvan& b, int32_t sign, int32_t p, bool inRange) {
    const int32_t sigDigits = r.SigDigits;
    try {
        AddRoundedSum(r, b, sign, p, inRange);
    } catch (...) {
        r.SigDigits = sigDigits;
        throw;
    }
}

// True when a product or quotient of exponent sum or difference e stays clear of the range's
// ends by the margin the rvalue forms need.
bool ClearOfRangeEnds(int64_t e) { return FitsExponent(e + 3) && FitsExponent(e - 3); }

// True when the product of r and b, rounded to p, cannot show a message, so that the message hook
// need not be installed (its two swaps of a std::function cost about a tenth of a 34-digit product).
// Multiply's messages: its precision check, which p, the context's, always passes (a Precision
// scope holds only 1 .. kMaxPrecision; the call opens the outermost request); and the exponent
// range, where its exact product takes Exponent sum - 1 or sum (sum = the Exponents' sum, a zero
// factor gives Exponent 1) and the rounding's carry one more, all inside while sum - 3 .. sum + 3
// is. The integer layer's messages belong to operands out of normal form or a base change, which
// a Decimal never has or makes.
bool ProductShowsNoMessage(const TZorvan& r, const TZorvan& b) {
    return ClearOfRangeEnds(int64_t{r.Exponent} + b.Exponent);
}

// As ProductShowsNoMessage for the quotient r / b cut to p + 1 digits and rounded to p. Divide's
// messages besides the precision check: a zero divisor, and the exponent range, which only its
// last step meets: it divides the mantissas read as fractions in [0.1, 1] (the dividend rounded to
// p digits may carry to 1), whose quotient in (0.1, 10], cut, has Exponent -1 .. 2, then adds e =
// the Exponents' difference; the rounding's carry adds one more: e - 1 .. e + 3 in all.
bool QuotientShowsNoMessage(const TZorvan& r, const TZorvan& b) {
    return !b.IsZero() && ClearOfRangeEnds(int64_t{r.Exponent} - b.Exponent);
}

// The engine rounds the product to p itself. With no message possible it is called bare: its
// results and exceptions (std::bad_alloc only) are those it has under the hook.
void MultiplyRounded(TZorvan& r, const TZorvan& b, int32_t p) {
    if (ProductShowsNoMessage(r, b)) {
        r.Multiply(b, p);
    } else {
        EngineCall call;
        r.Multiply(b, p);
        call.ThrowIfFailed();
    }
    r.SigDigits = p;
}

// The engine's quotient is cut with p + 1 true digits; half away from zero needs only digit p + 1,
// so rounding the cut value gives the rounded true quotient. The same holds for the cut roots.
// Bare where no message is possible, as MultiplyRounded.
void DivideRounded(TZorvan& r, const TZorvan& b, int32_t p) {
    if (QuotientShowsNoMessage(r, b)) {
        r.Divide(b, p);
        Finish(r, p, nullptr);
        return;
    }
    EngineCall call;
    r.Divide(b, p);
    Finish(r, p, &call);
}

// The result of `step` on a copy of x (or on a zero when x is null), rounded to p digits. A cache
// refill on the way is undone when the call ends by an exception.
template <class Step>
Decimal Computed(const Decimal* x, int32_t p, Step step) {
    CheckPrecision(p);
    const TCacheScope cacheScope;
    Decimal result = x != nullptr ? *x : Decimal();
    TZorvan& r = V(result);
    EngineCall call;
    step(r);
    Finish(r, p, &call);
    return result;
}

// The rvalue forms compute in a's own storage where no step can fail after a's first change, and
// on a copy otherwise, so that a is as it was after any exception (b may be a itself). The result's
// zero is made first, where running out of memory changes nothing, and takes a's digits at the end
// (not by the move constructor, whose zero must not fail to allocate).
//   + and -: in place when no message is possible (SumStaysInRange, see AddRoundedSteps).
//   * and /: a message leaves the receiver unchanged and the product and the quotient are formed
//   aside, then taken; in place while every exponent of the result and its rounding lies two or
//   more inside the range, where the rounding keeps no copy of the digits.
// RvalueForm runs `step` on a when `inPlace`, else on a copy; its one named result is returned
// without a move.
template <class Step>
Decimal RvalueForm(Decimal& a, bool inPlace, Step step) {
    Decimal r;
    if (inPlace) {
        step(V(a));
        SwapNumbers(V(r), V(a));
    } else {
        r = a;
        step(V(r));
    }
    return r;
}

int32_t OwnDigits(const TZorvan& x) { return std::max(1, x.Mantissa.DigitCount()); }

// x rounded at position a (a digits after the point stay) by mode, every other digit kept.
void RoundAt(TZorvan& r, int32_t a, RoundingMode mode) {
    // Round leaves out a half lying below r's SigDigits: every digit of r must count.
    r.SigDigits = kExactSigDigits;
    switch (mode) {
        case RoundingMode::HalfAwayFromZero:
            // With nothing past the position the value stays; Round would append the zeros up to
            // one fraction digit that the engine's Normal form shows, which this layer drops.
            if (int64_t{r.Mantissa.DigitCount()} > int64_t{r.Exponent} + a) r.Round(a);
            break;
        case RoundingMode::TowardZero:
            r.Trunc(a);
            break;
        case RoundingMode::Floor:
            r.Floor(a);
            break;
        case RoundingMode::Ceiling:
            r.Ceiling(a);
            break;
    }
}

}  // namespace

// r is the result's own: nothing to put back when the sum throws.
Decimal operator+(const Decimal& a, const Decimal& b) {
    Decimal r(a);
    AddRoundedSum(V(r), V(b), 1, precision(), SumStaysInRange(V(a), V(b)));
    return r;
}

Decimal operator-(const Decimal& a, const Decimal& b) {
    Decimal r(a);
    AddRoundedSum(V(r), V(b), -1, precision(), SumStaysInRange(V(a), V(b)));
    return r;
}

Decimal operator*(const Decimal& a, const Decimal& b) {
    Decimal r(a);
    MultiplyRounded(V(r), V(b), precision());
    return r;
}

Decimal operator/(const Decimal& a, const Decimal& b) {
    Decimal r(a);
    DivideRounded(V(r), V(b), precision());
    return r;
}

Decimal operator+(Decimal&& a, const Decimal& b) {
    const int32_t p = precision();
    const bool inRange = SumStaysInRange(V(a), V(b));
    return RvalueForm(a, inRange, [&b, p, inRange](TZorvan& r) { AddRounded(r, V(b), 1, p, inRange); });
}

Decimal operator-(Decimal&& a, const Decimal& b) {
    const int32_t p = precision();
    const bool inRange = SumStaysInRange(V(a), V(b));
    return RvalueForm(a, inRange, [&b, p, inRange](TZorvan& r) { AddRounded(r, V(b), -1, p, inRange); });
}

Decimal operator*(Decimal&& a, const Decimal& b) {
    const int32_t p = precision();
    const bool inPlace = ClearOfRangeEnds(int64_t{V(a).Exponent} + V(b).Exponent);
    return RvalueForm(a, inPlace, [&b, p](TZorvan& r) { MultiplyRounded(r, V(b), p); });
}

Decimal operator/(Decimal&& a, const Decimal& b) {
    const int32_t p = precision();
    const bool inPlace = ClearOfRangeEnds(int64_t{V(a).Exponent} - V(b).Exponent);
    return RvalueForm(a, inPlace, [&b, p](TZorvan& r) { DivideRounded(r, V(b), p); });
}

// Each compound form computes in the receiver's own storage where the rvalue form does (see
// RvalueForm: there no step can fail after the receiver's first change), and otherwise into a copy
// that it takes only when no error was thrown; so the receiver is unchanged after an exception. x
// may be the receiver.
namespace {

template <class Step>
Decimal& CompoundForm(Decimal& receiver, bool inPlace, Step step) {
    if (inPlace) {
        step(V(receiver));
        return receiver;
    }
    Decimal r(receiver);
    step(V(r));
    return receiver = std::move(r);
}

}  // namespace

Decimal& Decimal::operator+=(const Decimal& x) {
    const int32_t p = precision();
    const bool inRange = SumStaysInRange(value_, V(x));
    return CompoundForm(*this, inRange, [&x, p, inRange](TZorvan& r) { AddRounded(r, V(x), 1, p, inRange); });
}

Decimal& Decimal::operator-=(const Decimal& x) {
    const int32_t p = precision();
    const bool inRange = SumStaysInRange(value_, V(x));
    return CompoundForm(*this, inRange,
                        [&x, p, inRange](TZorvan& r) { AddRounded(r, V(x), -1, p, inRange); });
}

Decimal& Decimal::operator*=(const Decimal& x) {
    const int32_t p = precision();
    const bool inPlace = ClearOfRangeEnds(int64_t{value_.Exponent} + V(x).Exponent);
    return CompoundForm(*this, inPlace, [&x, p](TZorvan& r) { MultiplyRounded(r, V(x), p); });
}

Decimal& Decimal::operator/=(const Decimal& x) {
    const int32_t p = precision();
    const bool inPlace = ClearOfRangeEnds(int64_t{value_.Exponent} - V(x).Exponent);
    return CompoundForm(*this, inPlace, [&x, p](TZorvan& r) { DivideRounded(r, V(x), p); });
}

Decimal sqrt(const Decimal& x) { return sqrt(x, precision()); }
Decimal sqrt(const Decimal& x, int32_t digits) {
    return Computed(&x, digits, [digits](TZorvan& r) { r.Sqrt(digits); });
}

Decimal root(const Decimal& x, int32_t n) { return root(x, n, precision()); }
Decimal root(const Decimal& x, int32_t n, int32_t digits) {
    return Computed(&x, digits, [n, digits](TZorvan& r) { r.NRoot(n, digits); });
}

Decimal pow(const Decimal& x, int32_t n) { return pow(x, n, precision()); }
Decimal pow(const Decimal& x, int32_t n, int32_t digits) {
    return Computed(&x, digits, [n, digits](TZorvan& r) { r.IntPower(n, digits); });
}

Decimal pow(const Decimal& x, const Decimal& y) { return pow(x, y, precision()); }
Decimal pow(const Decimal& x, const Decimal& y, int32_t digits) {
    return Computed(&x, digits,
                    [&y, digits](TZorvan& r) { decimal_detail::PowerOverWholeRange(r, V(y), digits); });
}

Decimal exp(const Decimal& x) { return exp(x, precision()); }
Decimal exp(const Decimal& x, int32_t digits) {
    return Computed(&x, digits, [digits](TZorvan& r) { decimal_detail::ExpOverWholeRange(r, digits); });
}

Decimal log(const Decimal& x) { return log(x, precision()); }
Decimal log(const Decimal& x, int32_t digits) {
    return Computed(&x, digits, [digits](TZorvan& r) { r.Log(digits); });
}

Decimal log10(const Decimal& x) { return log10(x, precision()); }
Decimal log10(const Decimal& x, int32_t digits) {
    return Computed(&x, digits, [digits](TZorvan& r) { r.Log10(digits); });
}

Decimal pi() { return pi(precision()); }
Decimal pi(int32_t digits) {
    return Computed(nullptr, digits, [digits](TZorvan& r) { r.Pi(digits); });
}

Decimal round_to_digits(const Decimal& x, int32_t digits, RoundingMode mode) {
    CheckPrecision(digits);
    Decimal result(x);
    TZorvan& r = V(result);
    if (r.IsZero()) return result;
    EngineCall call;
    if (mode == RoundingMode::HalfAwayFromZero) {
        r.RoundToPrec(digits);
    } else {
        // A cut to significant digits does not depend on the scale: it is made with the leading
        // digit just after the point (Exponent 0, where digits places stay), and the exponent is
        // put back after it, one higher where a carry made a new leading digit (Exponent 1). No
        // position is formed from the exponent, which near -2^31 would leave the 32-bit range.
        const int64_t exponent = r.Exponent;
        r.Exponent = 0;
        RoundAt(r, digits, mode);
        const int64_t rounded = exponent + r.Exponent;
        if (!FitsExponent(rounded)) throw RangeError(std::string(kMsgExponentRange));
        r.Exponent = static_cast<int32_t>(rounded);
    }
    call.ThrowIfFailed();
    r.SigDigits = OwnDigits(r);
    return result;
}

Decimal round_to_places(const Decimal& x, int32_t places, RoundingMode mode) {
    Decimal result(x);
    TZorvan& r = V(result);
    EngineCall call;
    RoundAt(r, places, mode);
    call.ThrowIfFailed();
    r.SigDigits = OwnDigits(r);
    return result;
}

}  // namespace zorvan
