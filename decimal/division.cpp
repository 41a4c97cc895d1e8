// zorvan::Decimal's integer division: the quotient truncated toward zero, the remainders, and the
// steps by one.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "decimal/engine_call.h"
#include "decimal/wide_range.h"
#include "float/constants.h"
#include "float/messages.h"
#include "zorvan/decimal.h"

namespace zorvan {

using decimal_detail::EngineCall;
using decimal_detail::kMsgIntegerQuotientTooLong;

namespace {

TZorvan& V(Decimal& x) { return DecimalAccess::Value(x); }
const TZorvan& V(const Decimal& x) { return DecimalAccess::Value(x); }

// q := a / b truncated toward zero, r := a - q b, both exact (r has a's sign, |r| < |b|); b is not
// zero and n = Ea - Eb + 1 (see below) is at most kMaxPrecision. Messages go to the caller's hook.
//
// Read as fractions in [0.1, 1), the mantissas divide to a quotient in (0.1, 10): the quotient's
// leading digit stands at Exponent Ea - Eb or Ea - Eb + 1, so it has at most n = Ea - Eb + 1
// integer digits, none when n <= 0 (then |a| < 10^Ea <= 10^(Eb - 1) <= |b|). Divide(b, n) gives
// the true quotient cut toward zero at n + 1 digits or more, which keeps every integer digit:
// cutting right of the point does not change the integer part, so Trunc(0) leaves q exactly.
void TruncatedDivision(const TZorvan& a, const TZorvan& b, int64_t n, TZorvan& q, TZorvan& r) {
    if (a.IsZero() || n <= 0) {
        q = TZorvan();
        r = a;
        return;
    }
    q = a;
    q.Divide(b, static_cast<int32_t>(n));
    q.Trunc(0);
    // r = a - q b: the product and the sum carry every digit.
    r = q;
    r.MultiplyExact(b);
    r.ChangeSign();
    r.SigDigits = kExactSigDigits;
    r.Add(a);
}

int64_t QuotientDigits(const TZorvan& a, const TZorvan& b) {
    return a.IsZero() ? 0 : int64_t{a.Exponent} - b.Exponent + 1;
}

// The magnitude of x's mantissa as a whole number M (x = +-M 10^k, k = Exponent - digits).
TZorvan WholeMantissa(const TZorvan& x) {
    TZorvan m(x);
    m.Mantissa.Sign = 1;
    m.Exponent = m.Mantissa.DigitCount();
    return m;
}

// a mod m for whole a >= 0 and m > 0 whose quotient has at most kMaxPrecision digits.
TZorvan Mod(const TZorvan& a, const TZorvan& m) {
    TZorvan q, r;
    TruncatedDivision(a, m, QuotientDigits(a, m), q, r);
    return r;
}

// For a quotient of more than kMaxPrecision digits: x = X 10^kx and y = Y 10^ky with whole X and Y
// (their mantissas), and with kx >= ky, |x| mod 2|y| = 10^ky R2, R2 = (X 10^(kx - ky)) mod 2Y =
// (X mod 2Y)(10^K mod 2Y) mod 2Y, 10^K by squarings mod 2Y: every product has at most twice 2Y's
// digits, so every quotient is short. R2 := that whole number, shift := ky. False when kx < ky
// (then X alone would hold more than kMaxPrecision digits more than Y).
bool HugeQuotientRemainder(const TZorvan& x, const TZorvan& y, TZorvan& r2, int64_t& shift) {
    const int64_t kx = int64_t{x.Exponent} - x.Mantissa.DigitCount();
    const int64_t ky = int64_t{y.Exponent} - y.Mantissa.DigitCount();
    if (kx < ky) return false;
    TZorvan m = WholeMantissa(y);
    TZorvan two;
    two.AssignTwo();
    m.MultiplyExact(two);
    TZorvan power;
    power.AssignOne();
    TZorvan base;
    base.Assign(int64_t{10});
    base = Mod(base, m);
    for (int64_t k = kx - ky; k > 0; k /= 2) {
        if (k % 2 == 1) {
            power.MultiplyExact(base);
            power = Mod(power, m);
        }
        if (k > 1) {
            base.SquareExact();
            base = Mod(base, m);
        }
    }
    TZorvan r = Mod(WholeMantissa(x), m);
    r.MultiplyExact(power);
    r2 = Mod(r, m);
    shift = ky;
    return true;
}

// The remainder x - q y of the truncated quotient q, exact, and whether q is odd, also where q has
// more integer digits than kMaxPrecision (x % y stays exact however long the quotient). The
// quotient itself is formed only where wanted (div_integer) and it is short enough.
struct TIntegerDivision {
    Decimal quotient;
    Decimal remainder;
    bool quotientOdd = false;
};

TIntegerDivision DivideToInteger(const Decimal& x, const Decimal& y, bool wantQuotient) {
    const TZorvan& a = V(x);
    const TZorvan& b = V(y);
    if (b.IsZero()) throw DomainError(std::string(kMsgDivideByZero));
    TIntegerDivision out;
    const int64_t n = QuotientDigits(a, b);
    EngineCall call;
    if (n > kMaxPrecision) {
        // |x| mod 2|y| = (|x| mod |y|) + |y| (q mod 2), here in whole numbers: R2 against Y, and the
        // remainder 10^ky (R2 or R2 - Y), below |y|, so that its Exponent fits as y's does.
        TZorvan r2;
        int64_t shift = 0;
        if (wantQuotient || !HugeQuotientRemainder(a, b, r2, shift)) {
            throw RangeError(std::string(kMsgIntegerQuotientTooLong));
        }
        TZorvan whole = WholeMantissa(b);
        out.quotientOdd = r2.Compare(whole) >= 0;
        if (out.quotientOdd) {
            whole.ChangeSign();
            r2.SigDigits = kExactSigDigits;
            r2.Add(whole);
        }
        if (!r2.IsZero()) {
            r2.Exponent = static_cast<int32_t>(int64_t{r2.Exponent} + shift);
            if (a.Mantissa.Sign < 0) r2.ChangeSign();
        }
        call.ThrowIfFailed();
        out.remainder = Decimal(r2);
        return out;
    }
    TZorvan& q = V(out.quotient);
    TZorvan& r = V(out.remainder);
    TruncatedDivision(a, b, n, q, r);
    call.ThrowIfFailed();
    out.quotientOdd = decimal_detail::IsOddWhole(q);
    q.SigDigits = std::max(1, q.Mantissa.DigitCount());
    r.SigDigits = std::max(1, r.Mantissa.DigitCount());
    return out;
}

}  // namespace

namespace decimal_detail {

// True when the integer q is odd: its units digit is mantissa digit Exponent (counted from the
// top), or an implied 0 when the mantissa is shorter than that.
bool IsOddWhole(const TZorvan& q) {
    if (q.IsZero()) return false;
    return DigitAt(q.Mantissa, q.Mantissa.DigitCount(), int64_t{q.Exponent} - 1) % 2 == 1;
}

}  // namespace decimal_detail

Decimal div_integer(const Decimal& x, const Decimal& y) { return DivideToInteger(x, y, true).quotient; }

Decimal operator%(const Decimal& x, const Decimal& y) { return DivideToInteger(x, y, false).remainder; }

Decimal fmod(const Decimal& x, const Decimal& y) { return x % y; }

// From the truncated quotient q and r0 = x - q y: with n = q + s (s the quotient's sign) the
// remainder becomes r0 - s y, which has the other sign; it is taken when |r0| is more than half
// of |y|, or exactly half and q odd.
Decimal remainder(const Decimal& x, const Decimal& y) {
    TIntegerDivision d = DivideToInteger(x, y, false);
    if (d.remainder.is_zero()) return d.remainder;
    // 2 |r0| against |y|, both exact (the sums carry every digit).
    EngineCall call;
    TZorvan twice = V(d.remainder);
    twice.Mantissa.Sign = 1;
    twice.SigDigits = kExactSigDigits;
    twice.Add(twice);
    TZorvan step = V(y);
    step.Mantissa.Sign = 1;
    const int32_t c = twice.Compare(step);
    if (c < 0 || (c == 0 && !d.quotientOdd)) return d.remainder;
    // r0 - s y = r0 - sign(x) |y|.
    if (x.sign() > 0) step.ChangeSign();
    TZorvan r = V(d.remainder);
    r.SigDigits = kExactSigDigits;
    r.Add(step);
    call.ThrowIfFailed();
    return Decimal(r);
}

Decimal& Decimal::operator++() { return *this += Decimal(1); }
Decimal& Decimal::operator--() { return *this -= Decimal(1); }

Decimal Decimal::operator++(int) {
    Decimal old(*this);
    *this += Decimal(1);
    return old;
}

Decimal Decimal::operator--(int) {
    Decimal old(*this);
    *this -= Decimal(1);
    return old;
}

}  // namespace zorvan
