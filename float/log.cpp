// Logarithms and real powers: Log, Log10, Power, with LogOnePlusSeries, LogNewton and LogCore.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "float/algorithms.h"
#include "float/boundary_retry.h"
#include "float/engine.h"
#include "float/invariant_check.h"
#include "float/log_fast.h"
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
// Significant digits beyond the working precision n (p for Log10 and Power) that the results
// before their final rounding are good to, by path. A unit of digit c of a number v with leading
// digits 0.d... is 10^-c |v| / 0.d..., so at least 10^-c |v|.
// Series near 1, n = p: x + 2 is exact, or x is left out of it (then the count drops to -ex - 1:
//   z = x / 2 misses x^2 / 4, half of |x| relative). z's only sizable error is that of the
//   reciprocal of (x + 2) / 10, about 5, rounded to n + 4 digits: 5e-(n+4) / 5 = 1e-(n+4)
//   relative; 2 artanh z passes it on times 1 + z^2. The rounded z^2 and powers weigh below
//   z^2 / 3 < 1e-7 of the sum, the terms stop below 10^(ex-n-6) and the sum keeps n + 8 digits:
//   together < 1e-(n+6). Total 1.01e-(n+4), at most 0.11 units of digit n + 3:
//   kSeriesAccurateDigits = 3 has one digit of slack (measured 1.1).
// Newton (shown cut), m = n + the leading zeros of ln x after the point: y - 2 tanh((y - ln x) / 2)
//   leaves (y - ln x)^3 / 12 and the correction equals y - ln x to that order; the stop
//   (3 Exponent < -m - 4, so 3 Exponent <= -m - 5) leaves < 10^-(m+5) / 12; the last round at
//   m + 16 digits adds 5e-(m+16) through e^y. Total < 0.09e-(m+5) after the point, 0.09 units of
//   digit n + 5 of ln x (0.9 where the start value's Exponent is one above that of ln x):
//   kNewtonAccurateDigits = 5 holds; the cubic step leaves far less in practice (measured 6 digits).
// LogCore from 360 digits: y0 = Newton at 110 digits, |y0 - ln x| < 1e-115; e^(-y0) and x e^(-y0)
//   rounded to n + 8 digits: delta = x e^(-y0) - 1 (exact) is off by < 1.01e-(n+7); its series at
//   n - 104 digits and its rounding weigh < 1e-(n+12) against |delta| < 1e-115; y0 + it is exact.
//   Total 1.02e-(n+7) after the point; |ln x| > 0.0009995 (|x - 1| >= 0.001), so a unit of digit
//   n + 3 is at least 1e-(n+6): kLogCoreAccurateDigits = 3, one digit of slack (4 for |ln x| >= 0.1).
// Scaled path, q = p + 8: ln m for m in [10, 100) by LogCore(q), within half a unit of digit q of
//   a number below 4.61 (5.01e-(p+8)); (e - 2) ln 10 takes the cached ln 10 (asked for p + 33
//   digits, within about 1e-(p+44)) times |e - 2| < 2.2e9, a product kept to 2q + 22 digits, and
//   an exact sum. |ln x| >= ln 1000 > 1 makes a unit of digit p + 5 at least 1e-(p+4):
//   kLogScaledAccurateDigits = 5 holds with 3.3 digits of slack.
// Log10, q = p + 4: ln x rounded to q is within half a unit of its digit q (the approximation's own
//   error adds a thousandth of that), 1/ln 10 from the cache within 1.2e-(q+8) relative, the
//   product kept to 2s + 22 digits. ln x and log10 x differ by 0.4343 or, across a power of ten,
//   4.343 in their leading digits, so the error is at most 0.05 * 4.343 = 0.22 units of digit
//   p + 3 of log10 x: kLog10AccurateDigits = 3 has 0.66 digits of slack (measured 0.67).
// Power, w = p + 32: ln |x| within 5.01e-w relative (rounded) or 1e-(w+3) (Newton); y ln |x|
//   exact; e^z then carries |z| 5.01e-w, |z| < 2^31 ln 2 < 1.489e9 where Exp succeeds, plus its
//   own rounding to w: < 7.5e-(p+23) relative, 7.5e-8 units of digit p + 15:
//   kPowerAccurateDigits = 15 holds with 7 digits of slack (measured 8.1).
constexpr int32_t kSeriesAccurateDigits = 3;
constexpr int32_t kNewtonAccurateDigits = 5;
constexpr int32_t kLogCoreAccurateDigits = 3;
constexpr int32_t kLogScaledAccurateDigits = 5;
constexpr int32_t kLog10AccurateDigits = 3;
constexpr int32_t kPowerAccurateDigits = 15;
// Power with the fast algorithms from kPowerFastMinDigits digits on: the guard follows the size of
// z = y ln |x| instead of covering every z Exp accepts. Same steps as above at w = p + g, relative
// errors: ln |x| within 5.01e-w (every Log path, rounded or not), so y ln |x| (exact) is off by
// |z| 5.01e-w absolute, which e^z turns into a relative e^(|z| 5.01e-w) - 1 < 1.0001 |z| 5.01e-w
// while that is below 1e-3; Exp's own rounding to w adds 5e-w and its approximation 1e-(w+3).
// In all below 5.02 (|z| + 1) 10^-w <= 10.04 max(|z|, 1) 10^-w. With L an upper bound of
// log10 |z| and g = kPowerFastAccurateDigits + 2 + ceil(max(L, 0)), 10^(g - c) >= 100 max(|z|, 1)
// for c = kPowerFastAccurateDigits: the error is below 10^-(p+c) (one digit of slack), so the
// approximation counts p + c significant digits. L = log10 |y| + log10 |ln |x|| from the
// Exponents: |y| < 10^Ey, and |ln |x|| <= (|e| + 1) ln 10 for |x| = f 10^e, 0.1 <= f < 1.
// The path is kept to L <= kPowerFastMaxLog10 (|z| < 10^9 < 2^31 ln 2: Exp never refuses it, so
// the messages are the reference's) and to x not within 10^-9 of 1 (kPowerFastNearOneExponent; where ln |x| is
// tiny, the logarithm's cache request grows with its leading zeros; elsewhere the request below,
// the one the guard of 32 makes, covers every later one, so the cache ends as it does there).
constexpr int32_t kPowerFastMinDigits = 60;
constexpr int32_t kPowerFastAccurateDigits = 5;
constexpr long double kPowerFastMaxLog10 = 9.0L;
constexpr int32_t kPowerFastNearOneExponent = -8;  // |x - 1| < 10^-9 keeps the guard of 32

// The fast logarithm (float/log_fast.cpp) replaces the Newton iteration, LogCore and the scaled
// path from kLogFastFrom digits on, and the series near 1 while -Exponent of x - 1 is at most
// p / kLogFastSeriesRatio: the series takes about p / (2 |Exponent|) terms, each a product at p
// digits, against the AGM's 2 log2 p square roots (measured: even at 700 digits for |x - 1| near
// 10^-3, four times faster at 2000, eighteen at 10000).
constexpr int32_t kLogFastFrom = 100;
constexpr int32_t kLogFastSeriesRatio = 240;

// x := the fast logarithm of x when the fast paths are chosen and p is large enough; a takes the
// path's way of showing it and x the SigDigits the reference path leaves. False: x untouched.
bool FastLog(TZorvan& x, int32_t p, int32_t sigDigits, boundary_retry::TShownDigits shown,
             transc_detail::TLogApproximation& a) {
    if (AlgorithmChoice() != TAlgorithms::Fast || p < kLogFastFrom) return false;
    TZorvan y;
    int32_t accurate = -1;
    if (!log_fast::LogApproximation(x, p, y, accurate)) return false;
    x.Assign(y, sigDigits);
    a.accurateDigits = accurate;
    a.shown = shown;
    a.rounds = shown == boundary_retry::TShownDigits::Rounded;
    return true;
}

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

// The series of LogOnePlusSeries(n) without its final rounding; returns the count of significant
// digits the sum is good to, or -1 after the message.
int32_t LogOnePlusSeriesApproximation(TZorvan& x, int32_t n) {
    TZorvan minusOne;
    minusOne.AssignOne();
    minusOne.ChangeSign();
    if (x.Compare(minusOne) <= 0) {
        ShowMessage(TMessageId::LogNonPositive);
        return -1;
    }
    x.SetSigDigits(n);
    const int32_t N = n;
    const int64_t ex = x.Exponent;
    TZorvan den(N), k(N), two(N), z2(N), sum(N), pw(N);
    two.AssignTwo();
    den.Assign(x, N);
    den.Add(two);
    sum.Assign(x, N);
    sum.Divide(den, n);
    sum.SetSigDigits(transc_detail::WorkingPrecision(n, kSeriesSumGuardDigits));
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
    x.Assign(sum, N);
    x.MultiplyExact(two);
    // An x below 10^(1-n) is left out of x + 2 at n digits (Add's early exit), so z = x / 2
    // misses x^2 / 4 and the result is off by up to |x| / 2 of itself.
    const int64_t accurate = int64_t{n} + kSeriesAccurateDigits;
    return transc_detail::WorkingPrecision(ex < 1 - int64_t{n} ? std::min(accurate, -ex - 1) : accurate, 0);
}

// LogCore(n) without the final rounding of its path from 360 digits on.
transc_detail::TLogApproximation LogCoreApproximation(TZorvan& x, int32_t n) {
    transc_detail::TLogApproximation a;
    if (n < kLogCoreSeriesFrom) {
        if (!transc_detail::LogNewtonChecked(x, n)) return a;
        a.accurateDigits = transc_detail::WorkingPrecision(n, kNewtonAccurateDigits);
        return a;
    }
    TZorvan y0(n);
    y0.Assign(x, n);
    if (!transc_detail::LogNewtonChecked(y0, kLogCoreNewtonDigits)) return a;
    const int32_t expDigits = transc_detail::WorkingPrecision(n, kLogCoreExpGuardDigits);
    TZorvan t(expDigits), minusOne;
    t.Assign(y0, expDigits);
    t.ChangeSign();
    transc_detail::ExpChecked(t, expDigits);
    t.Multiply(x, expDigits);
    minusOne.AssignOne();
    minusOne.ChangeSign();
    t.Add(minusOne);
    t.LogOnePlusSeries(transc_detail::WorkingPrecision(n, -kLogCoreSeriesSaving));
    x.Assign(y0, n);
    x.Add(t);
    a.accurateDigits = transc_detail::WorkingPrecision(n, kLogCoreAccurateDigits);
    a.shown = boundary_retry::TShownDigits::Rounded;
    a.rounds = true;
    return a;
}

}  // namespace

// x := ln(1 + x) = 2 artanh(z) = 2 (z + z^3/3 + z^5/5 + ...), z = x / (x + 2); meant for small x.
// Precision: z by Divide at n, z^2 rounded to n + 6, odd powers exact then rounded to n, each
// term divided at max(n + 12 - ex + Exponent of the power, 20) digits (ex = Exponent of x) and
// added to a sum that carries n + 8 digits; stops once a power falls below 10^(ex - n - 6). The
// result is rounded to n digits. Domain x > -1: for x <= -1 (|z| >= 1, the series diverges) it
// shows "Can't take the log of a number <= 0" and leaves x unchanged.
void TZorvan::LogOnePlusSeries(int32_t n) {
    ZORVAN_PUBLIC_OP(*this, "LogOnePlusSeries");
    const TPrecisionRequest request;
    if (!request.Accepts(n)) return;
    if (LogOnePlusSeriesApproximation(*this, n) >= 0) RoundToPrec(n);
}

void TZorvan::LogNewton(int32_t n) {
    ZORVAN_PUBLIC_OP(*this, "LogNewton");
    const TPrecisionRequest request;
    if (request.Accepts(n)) transc_detail::LogNewtonChecked(*this, n);
}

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
    const int32_t D = d;
    TZorvan y(D), corr(D), ex(D), den(D), num(D);
    y.Assign(std::log(s) * kNewtonStartFactor);
    const int64_t leadingZeros = y.IsZero() ? 0 : std::max<int64_t>(0, -int64_t{y.Exponent});
    const int64_t target = int64_t{n} + leadingZeros;
    const int64_t stopExponent = -target - kNewtonStopMargin;
    const int32_t maxDigits = WorkingPrecision(target, kNewtonMaxGuardDigits);
    for (bool first = true;; first = false) {
        const int32_t P = d;
        ex.Assign(y, P);
        ExpChecked(ex, d);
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
        y.Assign(num, d);
        d = static_cast<int32_t>(std::min<int64_t>(3 * int64_t{d}, maxDigits));
    }
    x.Assign(num, n);
    return true;
}

// x := ln x for x above zero. Below 360 digits LogNewton(n) alone (not rounded); from 360 on
// y0 := LogNewton at 110 digits, delta := x e^(-y0) - 1 at n + 8, and
// x := y0 + ln(1 + delta) by the series at n - 104, rounded to n.
void TZorvan::LogCore(int32_t n) {
    ZORVAN_PUBLIC_OP(*this, "LogCore");
    const TPrecisionRequest request;
    if (!request.Accepts(n)) return;
    const transc_detail::TLogApproximation a = LogCoreApproximation(*this, n);
    if (a.accurateDigits >= 0 && a.rounds) RoundToPrec(n);
}

// x := ln x for x above zero, all of Log(p) but its final rounding.
// 1: exactly 0. |x - 1| below 0.001: the series at p. x below 1000 (down to the 80-bit float's
// range): LogCore at p. Otherwise x = m 10^(e-2) with m in [10, 100): ln m by LogCore at p + 8 plus
// (e - 2) ln 10.
transc_detail::TLogApproximation transc_detail::LogApproximation(TZorvan& x, int32_t p) {
    TLogApproximation a;
    const int32_t q = WorkingPrecision(p, kLogGuardDigits);
    const int32_t Q = q;
    const int32_t e = x.Exponent;
    if (e == 0 || e == 1) {
        TZorvan t(Q);
        t.AssignOne();
        t.ChangeSign();
        t.Add(x);
        if (t.IsZero()) {
            x.AssignZero();
            a.accurateDigits = std::numeric_limits<int32_t>::max();
            return a;
        }
        if (t.Exponent <= kLogSeriesMaxExponent) {
            if (-int64_t{t.Exponent} <= p / kLogFastSeriesRatio &&
                FastLog(x, p, p, boundary_retry::TShownDigits::Rounded, a)) {
                return a;
            }
            x.Assign(t);
            a.accurateDigits = LogOnePlusSeriesApproximation(x, p);
            a.shown = boundary_retry::TShownDigits::Rounded;
            a.rounds = true;
            return a;
        }
    }
    const bool direct = e <= kLogDirectMaxExponent && e >= kLogDirectMinExponent;
    // The reference leaves SigDigits p on the direct paths (shown cut below 360 digits), q on the
    // scaled one.
    const boundary_retry::TShownDigits shown = direct && p < kLogCoreSeriesFrom ? boundary_retry::TShownDigits::Cut
                                                                                : boundary_retry::TShownDigits::Rounded;
    if (FastLog(x, p, direct ? p : q, shown, a)) return a;
    x.ComputeLogConstants(WorkingPrecision(p, kLogCacheGuardDigits));
    if (direct) return LogCoreApproximation(x, p);
    x.SetSigDigits(Q);
    x.Exponent = kLogScaledExponent;
    x.LogCore(q);
    TZorvan k(Q);
    k.Assign(int64_t{e} - kLogScaledExponent, Q);
    k.Multiply(CachedLn10());
    x.Add(k);
    a.accurateDigits = WorkingPrecision(p, kLogScaledAccurateDigits);
    a.shown = boundary_retry::TShownDigits::Rounded;
    a.rounds = true;
    return a;
}

// Log(p) as it is computed without the recomputation: for Log10 and Power, whose own guard digits
// cover its error.
void transc_detail::LogUnsettled(TZorvan& x, int32_t p) {
    if (x.Mantissa.Sign <= 0) {
        ShowMessage(TMessageId::LogNonPositive);
        return;
    }
    const TLogApproximation a = LogApproximation(x, p);
    if (a.accurateDigits >= 0 && a.rounds) x.RoundToPrec(p);
}

// x := ln x to p digits. Zero or negative x: "Can't take the log of a number <= 0", x unchanged.
// 1: exactly 0. |x - 1| below 0.001: LogOnePlusSeries(p), rounded. x below 1000 (down to the
// 80-bit float's range): LogCore(p), not rounded below 360 digits (shown cut). Otherwise
// x = m 10^(e-2) with m in [10, 100): ln m by LogCore at p + 8 plus (e - 2) ln 10, rounded to p.
// An approximation too close to a tie (rounded paths) or to a cut boundary after the SigDigits + 1
// digits the Scientific form shows (the Newton path) is recomputed with more working digits.
void TZorvan::Log(int32_t p) {
    ZORVAN_PUBLIC_OP(*this, "Log");
    const TPrecisionRequest request;
    if (!request.Accepts(p)) return;
    if (Mantissa.Sign <= 0) {
        ShowMessage(TMessageId::LogNonPositive);
        return;
    }
    const TZorvan argument(*this);
    const transc_detail::TLogApproximation a = transc_detail::LogApproximation(*this, p);
    if (a.accurateDigits < 0) return;
    const int32_t position = a.rounds ? p : transc_detail::WorkingPrecision(SigDigits, 1);
    boundary_retry::SettleNearBoundary(*this, p, argument.Mantissa.DigitCount(), position, a.accurateDigits,
                                       a.shown, [&argument](TZorvan& x, int32_t w) {
                                           transc_detail::AssignForRetry(x, argument, w);
                                           return transc_detail::LogApproximation(x, w).accurateDigits;
                                       });
    if (a.rounds) RoundToPrec(p);
}

// log10 x = ln x / ln 10 for x above zero: Log at p + 4 times the cached 1/ln 10, SigDigits p.
// The cache is asked for q = p + 4 after the logarithm: every path of Log that reads the cache
// first asks it for more than q itself (q + 33, or the mean's working digits), and the series near
// 1 reads nothing, so the cache ends as after the request for q made first, without a refill for
// q that the logarithm's own would overwrite (at a million digits, most of the time of a Log).
int32_t transc_detail::Log10Approximation(TZorvan& x, int32_t p) {
    const int32_t q = WorkingPrecision(p, kLog10GuardDigits);
    LogUnsettled(x, q);
    x.ComputeLogConstants(q);
    x.Multiply(CachedInvLn10());
    x.SetSigDigits(p);
    return WorkingPrecision(p, kLog10AccurateDigits);
}

// x := log10 x = ln x / ln 10, rounded to p digits; Log at p + 4 times the cached 1/ln 10,
// recomputed with more working digits near a tie.
// Zero or negative x: "Can't take the log of a number <= 0", x unchanged.
void TZorvan::Log10(int32_t p) {
    ZORVAN_PUBLIC_OP(*this, "Log10");
    const TPrecisionRequest request;
    if (!request.Accepts(p)) return;
    if (Mantissa.Sign <= 0) {
        ShowMessage(TMessageId::LogNonPositive);
        return;
    }
    const TZorvan argument(*this);
    const int32_t accurate = transc_detail::Log10Approximation(*this, p);
    boundary_retry::SettleNearBoundary(*this, p, argument.Mantissa.DigitCount(), p, accurate,
                                       boundary_retry::TShownDigits::Rounded,
                                       [&argument](TZorvan& x, int32_t w) {
                                           transc_detail::AssignForRetry(x, argument, w);
                                           return transc_detail::Log10Approximation(x, w);
                                       });
    RoundToPrec();
}

namespace {

// The guard digits of the fast Power for |x| (positive) and y (see kPowerFastAccurateDigits), or
// 0 where the guard of 32 stays.
int32_t PowerFastGuardDigits(const TZorvan& x, const TZorvan& y, int32_t p) {
    if (AlgorithmChoice() != TAlgorithms::Fast || p < kPowerFastMinDigits || y.IsZero()) return 0;
    const int64_t e = x.Exponent;
    if (e == 0 || e == 1) {
        const TZorvan d = transc_detail::ExactlyMinusOne(x);
        if (d.IsZero() || d.Exponent < kPowerFastNearOneExponent) return 0;
    }
    const long double lnBound = static_cast<long double>(std::llabs(e) + 1) * std::log(10.0L);
    const long double bound = static_cast<long double>(y.Exponent) + std::log10(lnBound) + 1e-9L;
    if (bound > kPowerFastMaxLog10) return 0;
    return kPowerFastAccurateDigits + 2 + static_cast<int32_t>(std::ceil(std::max(bound, 0.0L)));
}

}  // namespace

// |x|^y = e^(y ln |x|) with Log and Exp at p + 32 (p + g on the fast path), before the final
// rounding to p.
int32_t transc_detail::PowerApproximation(TZorvan& x, const TZorvan& y, int32_t p) {
    if (x.Mantissa.Sign < 0) x.Mantissa.Sign = 1;
    const int32_t fastGuard = PowerFastGuardDigits(x, y, p);
    if (fastGuard > 0) {
        // The constants the guard of 32 would have Log ask for (the receiver plays no part).
        TZorvan cache;
        cache.ComputeLogConstants(WorkingPrecision(WorkingPrecision(p, kPowerGuardDigits), kLogCacheGuardDigits));
    }
    const int32_t w = WorkingPrecision(p, fastGuard > 0 ? fastGuard : kPowerGuardDigits);
    LogUnsettled(x, w);
    if (!x.IsZero()) {
        TZorvan one;
        one.AssignOne();
        const TZorvan logX(x);
        x.MultiplyExact(y);
        if (y.Compare(one) != 0 && SameRepresentation(x, logX)) return -1;
    }
    if (!ExpChecked(x, w)) return -1;
    return WorkingPrecision(p, fastGuard > 0 ? kPowerFastAccurateDigits : kPowerAccurateDigits);
}

// x := x^y = e^(y ln |x|) rounded to p digits, SigDigits p; Log and Exp at p + 32 (on the fast
// path from 60 digits at p + 7 + ceil(log10 of a bound of |y ln x|)), recomputed with
// more working digits near a tie (an exact result on a tie, 38025^0.5 = 195 at 2 digits, rounds
// half away from zero).
// 0^y: 0 for y > 0, 1 for y = 0, "Can't divide by 0" for y < 0. A negative x needs a whole y
// (the result is negative for odd y); otherwise "Can't raise a negative number to a non-integer
// power". A y so small that the power rounds to 1 gives 1, also where y ln x lies below the
// exponent range. After any message (also that of Exp, or "Exponent out of range" from y ln x) x
// is left unchanged.
void TZorvan::Power(const TZorvan& yArg, int32_t p) {
    ZORVAN_PUBLIC_OP(*this, "Power");
    const TPrecisionRequest request;
    if (!request.Accepts(p)) return;
    const int32_t P = p;
    const TZorvan y(yArg);  // yArg may be the receiver itself
    if (Mantissa.Sign == 0) {
        if (y.Mantissa.Sign < 0) {
            ShowMessage(TMessageId::DivideByZero);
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
    // |y ln |x|| < 10^(y.Exponent + 10), since |ln |x|| <= (2^31 + 1) ln 10 < 10^10. At or below
    // 10^-(p + 1) the power lies within 1.01 |y ln |x|| < 0.2 10^-p of 1, nearer than half the
    // distance to either p-digit neighbour (10^-p below, 10^(1-p) above): it rounds to 1, which also
    // holds where y ln x itself lies below the exponent range. Such a y is no whole number but 0.
    if (int64_t{y.Exponent} + 10 <= -int64_t{p} - 1) {
        if (Mantissa.Sign < 0 && !y.IsZero()) {
            ShowMessage(TMessageId::NegativePower);
            return;
        }
        AssignOne();
        SetSigDigits(P);
        return;
    }
    bool negateResult = false;
    if (Mantissa.Sign < 0) {
        if (!IsWholeNumber(y)) {
            ShowMessage(TMessageId::NegativePower);
            return;
        }
        TZorvan halfY(y), half;
        half.AssignHalf();
        halfY.MultiplyExact(half);
        negateResult = !IsWholeNumber(halfY);
    }
    const TZorvan saved(*this);
    const int32_t accurate = transc_detail::PowerApproximation(*this, y, p);
    if (accurate < 0) {
        Assign(saved);
        return;
    }
    const int64_t argumentDigits = int64_t{saved.Mantissa.DigitCount()} + y.Mantissa.DigitCount();
    boundary_retry::SettleNearBoundary(*this, p, argumentDigits, p, accurate,
                                       boundary_retry::TShownDigits::Rounded,
                                       [&saved, &y](TZorvan& x, int32_t w) {
                                           transc_detail::AssignForRetry(x, saved, w);
                                           return transc_detail::PowerApproximation(x, y, w);
                                       });
    RoundToPrec(p);
    SetSigDigits(P);
    if (negateResult) ChangeSign();
}

}  // namespace zorvan
