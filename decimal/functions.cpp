// zorvan::Decimal arithmetic: the operators, roots, powers, exp, the logarithms, pi and rounding.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "decimal/engine_call.h"
#include "float/constants.h"
#include "float/messages.h"
#include "zorvan/decimal.h"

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

// r := the last step's result rounded half away from zero to p, SigDigits p; throws for a message.
void Finish(TZorvan& r, int32_t p, EngineCall& call) {
    call.ThrowIfFailed();
    r.RoundToPrec(p);
    call.ThrowIfFailed();
    r.SigDigits = p;
}

// r := r + sign * b rounded to p. The engine's sum is exact but drops an operand lying wholly
// below the other's SigDigits, which can move a half-way case; so the sum is formed into the
// number with the larger exponent, carrying every digit (kExactSigDigits). An operand lying more
// than three digits below both the rounding position and the other's last digit cannot change the
// rounded sum except through its sign: it is replaced by one unit just below that point, which
// keeps the exact sum's work bounded by the digits the operands have.
void AddRounded(TZorvan& r, const TZorvan& b, int32_t sign, int32_t p) {
    EngineCall call;
    if (b.IsZero()) {
        Finish(r, p, call);
        return;
    }
    if (r.IsZero()) {
        r.Assign(b);
        if (sign < 0) r.ChangeSign();
        Finish(r, p, call);
        return;
    }
    const bool receiverBig = r.Exponent >= b.Exponent;
    const TZorvan& big = receiverBig ? r : b;
    const TZorvan& small = receiverBig ? b : r;
    const int32_t smallSign = receiverBig ? b.Mantissa.Sign * sign : r.Mantissa.Sign;
    const int64_t bigExponent = big.Exponent;
    const int64_t floor =
        std::min(bigExponent - big.Mantissa.DigitCount(), bigExponent - int64_t{p} - 3);
    if (int64_t{small.Exponent} <= floor - 1 && FitsExponent(floor - 1)) {
        TZorvan sticky;
        sticky.Mantissa.AssignOne();
        sticky.Mantissa.Sign = smallSign;
        sticky.Exponent = static_cast<int32_t>(floor - 1);
        sticky.SigDigits = 1;
        if (!receiverBig) {
            r.Assign(b);
            if (sign < 0) r.ChangeSign();
        }
        r.SigDigits = kExactSigDigits;
        r.Add(sticky);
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
    Finish(r, p, call);
}

void MultiplyRounded(TZorvan& r, const TZorvan& b, int32_t p) {
    EngineCall call;
    r.Multiply(b, p);
    Finish(r, p, call);
}

// The engine's quotient is cut with p + 1 true digits; half away from zero needs only digit p + 1,
// so rounding the cut value gives the rounded true quotient. The same holds for the cut roots.
void DivideRounded(TZorvan& r, const TZorvan& b, int32_t p) {
    EngineCall call;
    r.Divide(b, p);
    Finish(r, p, call);
}

// The result of `step` on a copy of x (or on a zero when x is null), rounded to p digits.
template <class Step>
Decimal Computed(const Decimal* x, int32_t p, Step step) {
    CheckPrecision(p);
    Decimal result = x != nullptr ? *x : Decimal();
    TZorvan& r = V(result);
    EngineCall call;
    step(r);
    Finish(r, p, call);
    return result;
}

int32_t OwnDigits(const TZorvan& x) { return std::max(1, x.Mantissa.DigitCount()); }

// x rounded at position a (a digits after the point stay) by mode, every other digit kept.
void RoundAt(TZorvan& r, int32_t a, RoundingMode mode) {
    // Round adds half a unit through Add: every digit of r must count.
    r.SigDigits = kExactSigDigits;
    switch (mode) {
        case RoundingMode::HalfAwayFromZero: r.Round(a); break;
        case RoundingMode::TowardZero: r.Trunc(a); break;
        case RoundingMode::Floor: r.Floor(a); break;
        case RoundingMode::Ceiling: r.Ceiling(a); break;
    }
}

}  // namespace

Decimal operator+(const Decimal& a, const Decimal& b) {
    Decimal r(a);
    AddRounded(V(r), V(b), 1, precision());
    return r;
}

Decimal operator-(const Decimal& a, const Decimal& b) {
    Decimal r(a);
    AddRounded(V(r), V(b), -1, precision());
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
    AddRounded(V(a), V(b), 1, precision());
    return std::move(a);
}

Decimal operator-(Decimal&& a, const Decimal& b) {
    AddRounded(V(a), V(b), -1, precision());
    return std::move(a);
}

Decimal operator*(Decimal&& a, const Decimal& b) {
    MultiplyRounded(V(a), V(b), precision());
    return std::move(a);
}

Decimal operator/(Decimal&& a, const Decimal& b) {
    DivideRounded(V(a), V(b), precision());
    return std::move(a);
}

// Each compound form computes into a copy and takes it only when no error was thrown, so the
// receiver is unchanged after an exception; x may be the receiver.
Decimal& Decimal::operator+=(const Decimal& x) {
    Decimal r(*this);
    AddRounded(V(r), V(x), 1, precision());
    return *this = std::move(r);
}

Decimal& Decimal::operator-=(const Decimal& x) {
    Decimal r(*this);
    AddRounded(V(r), V(x), -1, precision());
    return *this = std::move(r);
}

Decimal& Decimal::operator*=(const Decimal& x) {
    Decimal r(*this);
    MultiplyRounded(V(r), V(x), precision());
    return *this = std::move(r);
}

Decimal& Decimal::operator/=(const Decimal& x) {
    Decimal r(*this);
    DivideRounded(V(r), V(x), precision());
    return *this = std::move(r);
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
    return Computed(&x, digits, [&y, digits](TZorvan& r) { r.Power(V(y), digits); });
}

Decimal exp(const Decimal& x) { return exp(x, precision()); }
Decimal exp(const Decimal& x, int32_t digits) {
    return Computed(&x, digits, [digits](TZorvan& r) { r.Exp(digits); });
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
        // digits significant digits stay when digits - Exponent stay after the point.
        const int64_t places = int64_t{digits} - int64_t{r.Exponent};
        if (!FitsExponent(places)) throw RangeError(std::string(kMsgExponentRange));
        RoundAt(r, static_cast<int32_t>(places), mode);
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
