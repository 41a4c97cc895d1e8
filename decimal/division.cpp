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

// The quotient x / y truncated toward zero, exact, and the remainder x - q y, exact (its sign is
// x's, |r| < |y|).
//
// Read as fractions in [0.1, 1), the mantissas divide to a quotient in (0.1, 10): the quotient's
// leading digit stands at Exponent Ex - Ey or Ex - Ey + 1, so it has at most n = Ex - Ey + 1
// integer digits, none when n <= 0 (then |x| < 10^Ex <= 10^(Ey - 1) <= |y|). Divide(y, n) gives
// the true quotient cut toward zero at n + 1 digits or more, which keeps every integer digit:
// cutting right of the point does not change the integer part, so Trunc(0) leaves q exactly.
struct TIntegerDivision {
    Decimal quotient;
    Decimal remainder;
};

TIntegerDivision DivideToInteger(const Decimal& x, const Decimal& y) {
    const TZorvan& a = V(x);
    const TZorvan& b = V(y);
    if (b.IsZero()) throw DomainError(std::string(kMsgDivideByZero));
    TIntegerDivision out;
    const int64_t n = a.IsZero() ? 0 : int64_t{a.Exponent} - b.Exponent + 1;
    if (n <= 0) {
        out.remainder = x;
        return out;
    }
    if (n > kMaxPrecision) throw RangeError(std::string(kMsgIntegerQuotientTooLong));
    EngineCall call;
    TZorvan& q = V(out.quotient);
    q = a;
    q.Divide(b, static_cast<int32_t>(n));
    q.Trunc(0);
    // r = x - q y: the product and the sum carry every digit.
    TZorvan& r = V(out.remainder);
    r = q;
    r.MultiplyExact(b);
    r.ChangeSign();
    r.SigDigits = kExactSigDigits;
    r.Add(a);
    call.ThrowIfFailed();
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
    const int64_t units = q.Exponent;  // digits before the point
    const int64_t digits = q.Mantissa.DigitCount();
    if (units > digits) return false;
    // Digit number `units` from the top is digits - units from the bottom.
    const int64_t fromBottom = digits - units;
    const int32_t g = q.GetBasePower();
    const int64_t limb = q.Mantissa.fDigits[static_cast<std::size_t>(fromBottom / g)];
    int64_t shifted = limb;
    for (int64_t i = 0; i < fromBottom % g; ++i) shifted /= 10;
    return shifted % 2 != 0;
}

}  // namespace decimal_detail

Decimal div_integer(const Decimal& x, const Decimal& y) { return DivideToInteger(x, y).quotient; }

Decimal operator%(const Decimal& x, const Decimal& y) { return DivideToInteger(x, y).remainder; }

Decimal fmod(const Decimal& x, const Decimal& y) { return x % y; }

// From the truncated quotient q and r0 = x - q y: with n = q + s (s the quotient's sign) the
// remainder becomes r0 - s y, which has the other sign; it is taken when |r0| is more than half
// of |y|, or exactly half and q odd.
Decimal remainder(const Decimal& x, const Decimal& y) {
    TIntegerDivision d = DivideToInteger(x, y);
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
    if (c < 0 || (c == 0 && !decimal_detail::IsOddWhole(V(d.quotient)))) return d.remainder;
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
