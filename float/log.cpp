// Logarithms and real powers: Log, Log10, Power, with LogOnePlusSeries, LogNewton and LogCore.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "float/engine.h"
#include "float/messages.h"
#include "float/transc_detail.h"
#include "float/zorvan.h"
#include "platform/message_box.h"

namespace zorvan {
namespace {

// LogOnePlusSeries: z^2 is rounded to n + 6 digits; the series stops once a power of z has its
// Exponent below ex - n - 6; each term is divided with n + 12 digits relative to the size of x,
// never fewer than 20.
constexpr int32_t kSeriesSquareExtra = 6;
constexpr int64_t kSeriesStopMargin = 6;
constexpr int64_t kSeriesTermDigits = 12;
constexpr int64_t kSeriesMinTermDigits = 20;
// The running sum carries n + kSeriesSumGuardDigits digits, so that Add's early exit keeps the
// terms down to the stopping point (10^(ex - n - 6)) instead of dropping those below 10^(ex - n),
// which can weigh most of a unit in the n-th digit and turn the final rounding.
constexpr int32_t kSeriesSumGuardDigits = 8;
// LogNewton starts at 18 digits (the 80-bit start value), triples them each round up to n + 16,
// and stops once 3 * (Exponent of the correction) is below -n - 4 in a round at the full n + 16
// digits (a round at fewer digits is as good as its precision only, about n + 4 digits after the
// point when the tripling lands there). Both bounds are absolute: for a logarithm below 0.1 in
// magnitude they are taken for n plus its leading zeros (the -Exponent of the start value), so
// that it still carries about n + 4 significant digits.
constexpr int32_t kNewtonStartDigits = 18;
constexpr int32_t kNewtonMaxGuardDigits = 16;
constexpr int64_t kNewtonStopMargin = 4;
// The 80-bit start value is ln(s) times this factor.
constexpr long double kNewtonStartFactor = 1.00001L;
// LogCore: from kLogCoreSeriesFrom digits on, a Newton result at kLogCoreNewtonDigits digits is
// corrected by ln(x e^(-y0)), whose argument is 1 + delta with delta about 10^-110; its series
// needs only n - kLogCoreSeriesSaving digits, the exponential n + kLogCoreExpGuardDigits.
constexpr int32_t kLogCoreSeriesFrom = 360;
constexpr int32_t kLogCoreNewtonDigits = 110;
constexpr int32_t kLogCoreExpGuardDigits = 8;
constexpr int32_t kLogCoreSeriesSaving = 104;
// Log: guard digits of the scaled path, the cache request, the near-1 threshold (|x - 1| below
// 10^-3 goes to the series) and the scaling: arguments of 1000 and more, and those below the 80-bit
// float's range, are scaled to [10, 100) by a power of ten and corrected with ln 10.
constexpr int32_t kLogGuardDigits = 8;
constexpr int32_t kLogCacheGuardDigits = 33;
constexpr int32_t kLogSeriesMaxExponent = -3;
constexpr int32_t kLogDirectMaxExponent = 3;
constexpr int32_t kLogDirectMinExponent = -4932;
constexpr int32_t kLogScaledExponent = 2;
// Log10 computes Log at p + 4 and asks the cache for p + 4.
constexpr int32_t kLog10GuardDigits = 4;
// Power computes Log and Exp at p + 32.
constexpr int32_t kPowerGuardDigits = 32;

// True when y is a whole number.
bool IsWholeNumber(const TZorvan& y) {
    TZorvan whole(y);
    whole.Trunc(0);
    return whole.Compare(y) == 0;
}

// True when x and y hold the same digits, sign and Exponent.
bool SameRepresentation(const TZorvan& x, const TZorvan& y) {
    return x.Exponent == y.Exponent && x.Mantissa.Sign == y.Mantissa.Sign &&
           x.Mantissa.fDigits == y.Mantissa.fDigits;
}

}  // namespace

// x := ln(1 + x) = 2 artanh(z) = 2 (z + z^3/3 + z^5/5 + ...), z = x / (x + 2); meant for small x.
// Precision: z by Divide at n, z^2 rounded to n + 6, odd powers exact then rounded to n, each
// term divided at max(n + 12 - ex + Exponent of the power, 20) digits (ex = Exponent of x) and
// added to a sum that carries n + 8 digits; stops once a power falls below 10^(ex - n - 6). The
// result is rounded to n digits. Domain x > -1: for x <= -1 (|z| >= 1, the series diverges) it
// shows "Can't take the log of a number <= 0" and leaves x unchanged.
void TZorvan::LogOnePlusSeries(int32_t n) {
    TZorvan minusOne;
    minusOne.AssignOne();
    minusOne.ChangeSign();
    if (Compare(minusOne) <= 0) {
        ShowMessage(kMsgLogNonPositive);
        return;
    }
    SetSigDigits(static_cast<uint16_t>(n));
    const auto N = static_cast<uint16_t>(n);
    const int64_t ex = Exponent;
    TZorvan den(N), k(N), two(N), z2(N), sum(N), pw(N);
    two.AssignTwo();
    den.Assign(*this, N);
    den.Add(two);
    sum.Assign(*this, N);
    sum.Divide(den, n);
    sum.SetSigDigits(static_cast<uint16_t>(transc_detail::WorkingPrecision(n, kSeriesSumGuardDigits)));
    z2.Assign(sum, N);
    z2.SquareExact();
    z2.RoundToPrec(transc_detail::WorkingPrecision(n, kSeriesSquareExtra));
    k.AssignThree();
    pw.Assign(sum, N);
    for (;;) {
        // Invariant: pw = z^(2j-1) for the term about to be added, k = 2j + 1.
        pw.MultiplyExact(z2);
        if (pw.Exponent < ex - n - kSeriesStopMargin || pw.IsZero()) break;
        const int64_t digits =
            std::max<int64_t>(int64_t{n} + kSeriesTermDigits - ex + pw.Exponent, kSeriesMinTermDigits);
        pw.RoundToPrec();
        den.Assign(pw);
        den.Divide(k, transc_detail::WorkingPrecision(digits, 0));
        sum.Add(den);
        k.Add(two);
    }
    Assign(sum, N);
    MultiplyExact(two);
    RoundToPrec(n);
}

void TZorvan::LogNewton(int32_t n) { transc_detail::LogNewtonChecked(*this, n); }

// x := ln x for x above zero by y := y - 2 (e^y - x) / (e^y + x), which converges cubically.
// Start: ln of the 80-bit value of x, times 1.00001. Precision: 18 digits, then three times as
// many each round, at most m + 16. Stop (from the second round on): 3 * (Exponent of the
// correction) below -m - 4 in a round at the full m + 16 digits, or a zero correction; the value
// is then good to about m + 4 digits after the point, m being n plus the leading zeros of the
// start value after the point.
// The digits are not rounded; SigDigits becomes n. Without a start value (x zero or negative, or
// |Exponent| above 4932 after ConvertToExtended's message) x is left unchanged and the result is
// false.
bool transc_detail::LogNewtonChecked(TZorvan& x, int32_t n) {
    if (x.Mantissa.Sign < 0) return false;  // no logarithm, and the iteration would not settle
    long double s = 0.0L;
    x.ConvertToExtended(s);
    if (s == 0.0L) return false;
    int32_t d = kNewtonStartDigits;
    const auto D = static_cast<uint16_t>(d);
    TZorvan y(D), corr(D), ex(D), den(D), num(D);
    y.Assign(std::log(s) * kNewtonStartFactor);
    const int64_t leadingZeros = y.IsZero() ? 0 : std::max<int64_t>(0, -int64_t{y.Exponent});
    const int64_t target = int64_t{n} + leadingZeros;
    const int64_t stopExponent = -target - kNewtonStopMargin;
    const int32_t maxDigits = WorkingPrecision(target, kNewtonMaxGuardDigits);
    for (bool first = true;; first = false) {
        const auto P = static_cast<uint16_t>(d);
        ex.Assign(y, P);
        ex.Exp(d);
        num.Assign(ex, P);
        num.Subtract(x);
        den.Assign(ex, P);
        den.Add(x);
        ex.Assign(num, P);
        ex.Divide(den, d);
        corr.AssignTwo();
        corr.SetSigDigits(P);
        corr.Multiply(ex);
        num.Assign(y, P);
        num.Subtract(corr);
        // A small correction ends the rounds only once they run at the full m + 16 digits: a round
        // at fewer digits leaves an error of about 10^-d, which the correction does not show.
        if (!first && ((3 * int64_t{corr.Exponent} < stopExponent && d >= maxDigits) || corr.IsZero())) break;
        y.Assign(num, static_cast<uint16_t>(d));
        d = static_cast<int32_t>(std::min<int64_t>(3 * int64_t{d}, maxDigits));
    }
    x.Assign(num, static_cast<uint16_t>(n));
    return true;
}

// x := ln x for x above zero. Below 360 digits LogNewton(n) alone (not rounded); from 360 on
// y0 := LogNewton at 110 digits, delta := x e^(-y0) - 1 at n + 8, and
// x := y0 + ln(1 + delta) by the series at n - 104, rounded to n.
void TZorvan::LogCore(int32_t n) {
    if (n < kLogCoreSeriesFrom) {
        LogNewton(n);
        return;
    }
    TZorvan y0(static_cast<uint16_t>(n));
    y0.Assign(*this, static_cast<uint16_t>(n));
    if (!transc_detail::LogNewtonChecked(y0, kLogCoreNewtonDigits)) return;
    const int32_t expDigits = transc_detail::WorkingPrecision(n, kLogCoreExpGuardDigits);
    TZorvan t(static_cast<uint16_t>(expDigits)), minusOne;
    t.Assign(y0, static_cast<uint16_t>(expDigits));
    t.ChangeSign();
    t.Exp(expDigits);
    t.Multiply(*this, expDigits);
    minusOne.AssignOne();
    minusOne.ChangeSign();
    t.Add(minusOne);
    t.LogOnePlusSeries(transc_detail::WorkingPrecision(n, -kLogCoreSeriesSaving));
    Assign(y0, static_cast<uint16_t>(n));
    Add(t);
    RoundToPrec(n);
}

// x := ln x to p digits. Zero or negative x: "Can't take the log of a number <= 0", x unchanged.
// 1: exactly 0. |x - 1| below 0.001: LogOnePlusSeries(p), rounded. x below 1000 (down to the
// 80-bit float's range): LogCore(p), not rounded below 360 digits. Otherwise x = m 10^(e-2) with
// m in [10, 100): ln m by LogCore at p + 8 plus (e - 2) ln 10, rounded to p.
void TZorvan::Log(int32_t p) {
    if (Mantissa.Sign <= 0) {
        ShowMessage(kMsgLogNonPositive);
        return;
    }
    const int32_t q = transc_detail::WorkingPrecision(p, kLogGuardDigits);
    const auto Q = static_cast<uint16_t>(q);
    const int32_t e = Exponent;
    if (e == 0 || e == 1) {
        TZorvan t(Q);
        t.AssignOne();
        t.ChangeSign();
        t.Add(*this);
        if (t.IsZero()) {
            AssignZero();
            return;
        }
        if (t.Exponent <= kLogSeriesMaxExponent) {
            Assign(t);
            LogOnePlusSeries(p);
            return;
        }
    }
    ComputeLogConstants(transc_detail::WorkingPrecision(p, kLogCacheGuardDigits));
    if (e <= kLogDirectMaxExponent && e >= kLogDirectMinExponent) {
        LogCore(p);
        return;
    }
    SetSigDigits(Q);
    Exponent = kLogScaledExponent;
    LogCore(q);
    TZorvan k(Q);
    k.Assign(int64_t{e} - kLogScaledExponent, Q);
    k.Multiply(CachedLn10());
    Add(k);
    RoundToPrec(p);
}

// x := log10 x = ln x / ln 10, rounded to p digits; Log at p + 4 times the cached 1/ln 10.
// Zero or negative x: "Can't take the log of a number <= 0", x unchanged.
void TZorvan::Log10(int32_t p) {
    if (Mantissa.Sign <= 0) {
        ShowMessage(kMsgLogNonPositive);
        return;
    }
    const int32_t q = transc_detail::WorkingPrecision(p, kLog10GuardDigits);
    ComputeLogConstants(q);
    Log(q);
    Multiply(CachedInvLn10());
    SetSigDigits(static_cast<uint16_t>(p));
    RoundToPrec();
}

// x := x^y = e^(y ln |x|) rounded to p digits, SigDigits p; Log and Exp at p + 32.
// 0^y: 0 for y > 0, 1 for y = 0, "Can't divide by 0" for y < 0. A negative x needs a whole y
// (the result is negative for odd y); otherwise "Can't raise a negative number to a non-integer
// power". After any message (also that of Exp, or "Exponent out of range" from y ln x) x is
// left unchanged.
void TZorvan::Power(const TZorvan& yArg, int32_t p) {
    const auto P = static_cast<uint16_t>(p);
    const TZorvan y(yArg);  // yArg may be the receiver itself
    if (Mantissa.Sign == 0) {
        if (y.Mantissa.Sign < 0) {
            ShowMessage(kMsgDivideByZero);
            return;
        }
        if (y.Mantissa.Sign == 0) {
            AssignOne();
        } else {
            AssignZero();
        }
        SetSigDigits(P);
        return;
    }
    bool negateResult = false;
    if (Mantissa.Sign < 0) {
        if (!IsWholeNumber(y)) {
            ShowMessage(kMsgNegativePower);
            return;
        }
        TZorvan halfY(y), half;
        half.AssignHalf();
        halfY.MultiplyExact(half);
        negateResult = !IsWholeNumber(halfY);
    }
    const TZorvan saved(*this);
    if (Mantissa.Sign < 0) Mantissa.Sign = 1;
    const int32_t w = transc_detail::WorkingPrecision(p, kPowerGuardDigits);
    Log(w);
    if (!IsZero()) {
        TZorvan one;
        one.AssignOne();
        const TZorvan logX(*this);
        MultiplyExact(y);
        if (y.Compare(one) != 0 && SameRepresentation(*this, logX)) {
            Assign(saved);
            return;
        }
    }
    if (!transc_detail::ExpChecked(*this, w)) {
        Assign(saved);
        return;
    }
    RoundToPrec(p);
    SetSigDigits(P);
    if (negateResult) ChangeSign();
}

}  // namespace zorvan
