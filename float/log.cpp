// Logarithms and real powers: Log, Log10, Power, with LogOnePlusSeries, LogNewton and LogCore.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "float/boundary_retry.h"
#include "float/engine.h"
#include "float/exp_detail.h"
#include "float/exp_word.h"
#include "float/invariant_check.h"
#include "float/log_detail.h"
#include "float/log_fast.h"
#include "float/log_short.h"
#include "float/messages.h"
#include "float/thresholds.h"
#include "float/transc_detail.h"
#include "float/zorvan.h"
#include "platform/message_box.h"

namespace zorvan {
namespace {

// The switch-over sizes, guard digits and error bounds of this file are in float/thresholds.h.
// LogNewton starts at kNewtonStartDigits digits (the 80-bit start value, ln(s) times
// kNewtonStartFactor) and triples them each round up to n + kLogNewtonGuardDigits.
constexpr int32_t kNewtonStartDigits = 18;
constexpr long double kNewtonStartFactor = 1.00001L;
// Log's scaled path takes x to [10, 100): Exponent kLogScaledExponent.
constexpr int32_t kLogScaledExponent = 2;
// Significant digits beyond the working precision n (p for Log10 and Power) that the results
// before their final rounding are good to, by path. A unit of digit c of a number v with leading
// digits 0.d... is 10^-c |v| / 0.d..., so at least 10^-c |v|.
// Series near 1, n = p: x + 2 is exact, or x is left out of it (then the count drops to -ex - 1:
//   z = x / 2 misses x^2 / 4, half of |x| relative). z's only sizable error is that of the
//   reciprocal of (x + 2) / 10, about 5, rounded to n + 4 digits: 5e-(n+4) / 5 = 1e-(n+4)
//   relative; 2 artanh z passes it on times 1 + z^2. The rounded z^2 and powers weigh below
//   z^2 / 3 < 1e-7 of the sum, the terms stop below 10^(ex-n-6) and the sum keeps n + 8 digits:
//   together < 1e-(n+6). Total 1.01e-(n+4), at most 0.11 units of digit n + 3:
//   kLogSeriesAccurateDigits = 3 has one digit of slack (measured 1.1).
// Newton (shown cut), m = n + the leading zeros of ln x after the point: y - 2 tanh((y - ln x) / 2)
//   leaves (y - ln x)^3 / 12 and the correction equals y - ln x to that order; the stop
//   (3 Exponent < -m - 4, so 3 Exponent <= -m - 5) leaves < 10^-(m+5) / 12; the last round at
//   m + 16 digits adds 5e-(m+16) through e^y. Total < 0.09e-(m+5) after the point, 0.09 units of
//   digit n + 5 of ln x (0.9 where the start value's Exponent is one above that of ln x):
//   kLogNewtonAccurateDigits = 5 holds; the cubic step leaves far less in practice (measured 6 digits).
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
// Power with the guard that follows y ln |x| (from kPowerFastMinDigits digits on): the guard follows the size
// of z = y ln |x| instead of covering every z Exp accepts. Same steps as above at w = p + g, relative errors:
// ln |x| within 5.01e-w (every Log path, rounded or not), so y ln |x| (exact) is off by |z| 5.01e-w absolute,
// which e^z turns into a relative e^(|z| 5.01e-w) - 1 < 1.0001 |z| 5.01e-w while that is below 1e-3; Exp's
// own rounding to w adds 5e-w and its approximation 1e-(w+3). In all below 5.02 (|z| + 1) 10^-w <= 10.04
// max(|z|, 1) 10^-w. With L an upper bound of log10 |z| and g = kPowerFastAccurateDigits + 2 + ceil(max(L,
// 0)), 10^(g - c) >= 100 max(|z|, 1) for c = kPowerFastAccurateDigits: the error is below 10^-(p+c) (one
// digit of slack), so the approximation counts p + c significant digits. L = log10 |y| + log10 |ln |x|| from
// the Exponents: |y| < 10^Ey, and |ln |x|| <= (|e| + 1) ln 10 for |x| = f 10^e, 0.1 <= f < 1. The path is
// kept to L <= kPowerFastMaxLog10 (|z| < 10^9 < 2^31 ln 2: Exp never refuses it, so the only messages are
// those the guard of 32 shows too) and to x not within 10^-9 of 1 (kPowerFastNearOneExponent; where ln |x| is
// tiny, the logarithm's cache request grows with its leading zeros; elsewhere Power's own request for p +
// kPowerGuardDigits + kLogCacheGuardDigits digits covers every later one, so the cache ends as the rule
// beside TZorvan::Power says).
// Power below kPowerFastMinDigits digits (ShortPowerApproximation) takes the same guard and bound
// where |x| lies 10^-3 or more from 1 (where the cache request of the guard of 32 is made first either way)
// and |y| >= 10^-(p+1) (then |z| >= 10^-(p+4.01), so e^z at p + g >= p + 7 digits is not 1 exactly). The
// result, rounded to p, then has the same digits as with the guard of 32, and p of them, but where the
// approximation's first p digits read 99...9 or 10...0: next to a power of ten the rounding may carry into
// a new digit, or Exp's may, and the length then follows the side the approximation lies on, so the guard
// of 32 recomputes those as it always did (exact powers of ten come from x = 10^k alone, whose logarithm
// is k ln 10 correctly rounded on either logarithm). Its exponential is the word path's wherever that
// serves (exp_word::Approximate at w): w + 4 digits within one unit of digit w + 3, so within 10^-(w+2)
// relative, below the 5e-w + 1e-(w+3) the bound above takes for Exp's rounding and approximation (the
// total stays below 5.02 (|z| + 1) 10^-w). It is not rounded to w; rounded to p it gives the digits of
// its rounding to w but where digits p + 1 .. w read 499...9 or 500...0, which the boundary check on
// p + kPowerFastAccurateDigits < w digits hands to a recomputation either way.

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
    sum.SetSigDigits(transc_detail::WorkingPrecision(n, kLogSeriesSumGuardDigits));
    z2.Assign(sum, N);
    z2.SquareExact();
    z2.RoundToPrec(transc_detail::WorkingPrecision(n, kLogSeriesSquareExtra));
    k.AssignThree();
    pw.Assign(sum, N);
    for (;;) {
        // Invariant: pw = z^(2j-1) for the term about to be added, k = 2j + 1.
        pw.MultiplyExact(z2);
        if (pw.Exponent < ex - n - kLogSeriesStopMargin || pw.IsZero()) break;
        const int64_t digits =
            std::max<int64_t>(int64_t{n} + kLogSeriesTermDigits - ex + pw.Exponent, kLogSeriesMinTermDigits);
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
    const int64_t accurate = int64_t{n} + kLogSeriesAccurateDigits;
    return transc_detail::WorkingPrecision(ex < 1 - int64_t{n} ? std::min(accurate, -ex - 1) : accurate, 0);
}

// LogCore(n) without the final rounding of its path from 360 digits on.
transc_detail::TLogApproximation LogCoreApproximation(TZorvan& x, int32_t n) {
    transc_detail::TLogApproximation a;
    if (n < kLogCoreSeriesFrom) {
        if (!transc_detail::LogNewtonChecked(x, n)) return a;
        a.accurateDigits = transc_detail::WorkingPrecision(n, kLogNewtonAccurateDigits);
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
    const int64_t stopExponent = -target - kLogNewtonStopMargin;
    const int32_t maxDigits = WorkingPrecision(target, kLogNewtonGuardDigits);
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

namespace {

// Where x lies for Log(p), with t = x - 1 formed at p + kLogGuardDigits digits (x near 1 only).
enum class TLogRegion {
    One,      // t = 0: ln x = 0 exactly
    NearOne,  // |t| below 10^kLogSeriesMaxExponent: the series' range
    Direct,   // x below 1000 down to the 80-bit float's range
    Scaled,   // every other x
};

TLogRegion Region(const TZorvan& x, int32_t p, TZorvan& t) {
    const int32_t e = x.Exponent;
    if (e == 0 || e == 1) {
        t.SetSigDigits(transc_detail::WorkingPrecision(p, kLogGuardDigits));
        t.AssignOne();
        t.ChangeSign();
        t.Add(x);
        if (t.IsZero()) return TLogRegion::One;
        if (t.Exponent <= kLogSeriesMaxExponent) return TLogRegion::NearOne;
    }
    return e <= kLogDirectMaxExponent && e >= kLogDirectMinExponent ? TLogRegion::Direct : TLogRegion::Scaled;
}

// The reference logarithm of x above zero, in its region (t: x - 1 as Region forms it).
transc_detail::TLogApproximation ReferenceLogIn(TZorvan& x, int32_t p, TLogRegion region, const TZorvan& t) {
    transc_detail::TLogApproximation a;
    const int32_t q = transc_detail::WorkingPrecision(p, kLogGuardDigits);
    const int32_t Q = q;
    const int32_t e = x.Exponent;
    if (region == TLogRegion::One) {
        x.AssignZero();
        a.accurateDigits = std::numeric_limits<int32_t>::max();
        return a;
    }
    if (region == TLogRegion::NearOne) {
        x.Assign(t);
        a.accurateDigits = LogOnePlusSeriesApproximation(x, p);
        a.shown = boundary_retry::TShownDigits::Rounded;
        a.rounds = true;
        return a;
    }
    x.ComputeLogConstants(transc_detail::WorkingPrecision(p, kLogCacheGuardDigits));
    if (region == TLogRegion::Direct) return LogCoreApproximation(x, p);
    x.SetSigDigits(Q);
    x.Exponent = kLogScaledExponent;
    x.LogCore(q);
    TZorvan k(Q);
    k.Assign(int64_t{e} - kLogScaledExponent, Q);
    k.Multiply(CachedLn10());
    x.Add(k);
    a.accurateDigits = transc_detail::WorkingPrecision(p, kLogScaledAccurateDigits);
    a.shown = boundary_retry::TShownDigits::Rounded;
    a.rounds = true;
    return a;
}

// The fast logarithm of x in its region by `method`, shown as the rule beside TZorvan::Log asks:
// SigDigits p + kLogGuardDigits on the scaled region and p elsewhere; cut below kLogCoreSeriesFrom
// digits on the direct region, rounded everywhere else. x = 1 is declined by the method itself
// (x - 1 is zero), and TLogRegion::One holds for no other x (x - 1 is formed from every digit of x).
bool FastLogIn(TZorvan& x, int32_t p, TLogRegion region, transc_detail::TLogApproximation& a,
               log_detail::TFastLogMethod method) {
    TZorvan y;
    int32_t accurate = -1;
    if (!method(x, p, y, accurate)) return false;
    x.Assign(y, region == TLogRegion::Scaled ? transc_detail::WorkingPrecision(p, kLogGuardDigits) : p);
    a.accurateDigits = accurate;
    a.shown = region == TLogRegion::Direct && p < kLogCoreSeriesFrom ? boundary_retry::TShownDigits::Cut
                                                                     : boundary_retry::TShownDigits::Rounded;
    a.rounds = a.shown == boundary_retry::TShownDigits::Rounded;
    return true;
}

}  // namespace

transc_detail::TLogApproximation log_detail::ReferenceLogApproximation(TZorvan& x, int32_t p) {
    TZorvan t;
    const TLogRegion region = Region(x, p, t);
    return ReferenceLogIn(x, p, region, t);
}

bool log_detail::FastLogApproximation(TZorvan& x, int32_t p, transc_detail::TLogApproximation& a) {
    return FastLogApproximationBy(x, p, a, log_fast::LogApproximation);
}

bool log_detail::FastLogApproximationBy(TZorvan& x, int32_t p, transc_detail::TLogApproximation& a,
                                        TFastLogMethod method) {
    TZorvan t;
    return FastLogIn(x, p, Region(x, p, t), a, method);
}

transc_detail::TLogApproximation log_detail::FastOrReferenceLogApproximation(TZorvan& x, int32_t p) {
    TZorvan t;
    const TLogRegion region = Region(x, p, t);
    transc_detail::TLogApproximation a;
    if (p <= kLogShortMaxDigits && FastLogIn(x, p, region, a, log_short::LogApproximation)) return a;
    if (FastLogIn(x, p, region, a, log_fast::LogApproximation)) return a;
    return ReferenceLogIn(x, p, region, t);
}

// Log's dispatcher: the fast logarithm from kLogFastFrom digits on, near 1 only while -Exponent of
// x - 1 is at most p / kLogFastSeriesRatio, tried after the short one up to kLogShortMaxDigits; the
// reference below, and where both decline.
transc_detail::TLogApproximation transc_detail::LogApproximation(TZorvan& x, int32_t p) {
    TZorvan t;
    const TLogRegion region = Region(x, p, t);
    if (p >= kLogFastFrom &&
        (region != TLogRegion::NearOne || -int64_t{t.Exponent} <= p / kLogFastSeriesRatio)) {
        TLogApproximation a;
        if (p <= kLogShortMaxDigits && FastLogIn(x, p, region, a, log_short::LogApproximation)) return a;
        if (FastLogIn(x, p, region, a, log_fast::LogApproximation)) return a;
    }
    return ReferenceLogIn(x, p, region, t);
}

namespace {

// Log(p) with `log` as it is computed without the recomputation: for Log10 and Power, whose own
// guard digits cover its error.
void LogUnsettled(TZorvan& x, int32_t p, log_detail::TLogApproximator log) {
    if (x.Mantissa.Sign <= 0) {
        ShowMessage(TMessageId::LogNonPositive);
        return;
    }
    const transc_detail::TLogApproximation a = log(x, p);
    if (a.accurateDigits >= 0 && a.rounds) x.RoundToPrec(p);
}

}  // namespace

// x := ln x to p digits by `log`. Zero or negative x: "Can't take the log of a number <= 0", x
// unchanged. An approximation too close to a tie (rounded paths) or to a cut boundary after the
// SigDigits + 1 digits the Scientific form shows (cut paths) is recomputed with more working digits.
void log_detail::LogBy(TZorvan& x, int32_t p, TLogApproximator log) {
    const TPrecisionRequest request;
    if (!request.Accepts(p)) return;
    if (x.Mantissa.Sign <= 0) {
        ShowMessage(TMessageId::LogNonPositive);
        return;
    }
    const TZorvan argument(x);
    const transc_detail::TLogApproximation a = log(x, p);
    if (a.accurateDigits < 0) return;
    const int32_t position = a.rounds ? p : transc_detail::WorkingPrecision(x.SigDigits, 1);
    boundary_retry::SettleNearBoundary(x, p, argument.Mantissa.DigitCount(), position, a.accurateDigits,
                                       a.shown, [&argument, log](TZorvan& z, int32_t w) {
                                           transc_detail::AssignForRetry(z, argument, w);
                                           return log(z, w).accurateDigits;
                                       });
    if (a.rounds) x.RoundToPrec(p);
}

void TZorvan::Log(int32_t p) {
    ZORVAN_PUBLIC_OP(*this, "Log");
    log_detail::LogBy(*this, p, transc_detail::LogApproximation);
}

// log10 x = ln x / ln 10 for x above zero: Log at p + 4 times the cached 1/ln 10, SigDigits p.
// The cache is asked for q = p + 4 after the logarithm: every path of Log that reads the cache
// first asks it for more than q itself (q + 33, or the mean's working digits), and the series near
// 1 reads nothing, so the cache ends as after the request for q made first, without a refill for
// q that the logarithm's own would overwrite (at a million digits, most of the time of a Log).
int32_t log_detail::Log10Approximation(TZorvan& x, int32_t p, TLogApproximator log) {
    const int32_t q = transc_detail::WorkingPrecision(p, kLog10GuardDigits);
    LogUnsettled(x, q, log);
    x.ComputeLogConstants(q);
    x.Multiply(CachedInvLn10());
    x.SetSigDigits(p);
    return transc_detail::WorkingPrecision(p, kLog10AccurateDigits);
}

int32_t transc_detail::Log10Approximation(TZorvan& x, int32_t p) {
    return log_detail::Log10Approximation(x, p, LogApproximation);
}

// x := log10 x = ln x / ln 10, rounded to p digits; Log at p + 4 (by `log`) times the cached
// 1/ln 10, recomputed with more working digits near a tie.
// Zero or negative x: "Can't take the log of a number <= 0", x unchanged.
void log_detail::Log10By(TZorvan& x, int32_t p, TLogApproximator log) {
    const TPrecisionRequest request;
    if (!request.Accepts(p)) return;
    if (x.Mantissa.Sign <= 0) {
        ShowMessage(TMessageId::LogNonPositive);
        return;
    }
    const TZorvan argument(x);
    const int32_t accurate = Log10Approximation(x, p, log);
    boundary_retry::SettleNearBoundary(x, p, argument.Mantissa.DigitCount(), p, accurate,
                                       boundary_retry::TShownDigits::Rounded,
                                       [&argument, log](TZorvan& z, int32_t w) {
                                           transc_detail::AssignForRetry(z, argument, w);
                                           return Log10Approximation(z, w, log);
                                       });
    x.RoundToPrec();
}

void TZorvan::Log10(int32_t p) {
    ZORVAN_PUBLIC_OP(*this, "Log10");
    log_detail::Log10By(*this, p, transc_detail::LogApproximation);
}

// The guard digits that follow y ln |x| (see kPowerFastAccurateDigits), or 0.
int32_t log_detail::PowerFollowingGuardDigits(const TZorvan& x, const TZorvan& y) {
    if (y.IsZero()) return 0;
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

namespace {

// |x|^y = e^(y ln |x|) with Log (by `log`) and Exp at p + guard, good to p + accurate digits.
// Which exponential Power takes: Exp's own choice by size, the fast algorithm at every size, or the
// word path where it serves and the fast algorithm elsewhere.
enum class TPowerExp { Dispatched, Fast, Word };

// e^x rounded to w by the fast algorithm, as transc_detail::ExpChecked by Exp's choice.
bool FastExpChecked(TZorvan& x, int32_t w) {
    if (x.Mantissa.Sign == 0) {
        x.AssignOne();
        return true;
    }
    if (exp_detail::FastApproximation(x, w) < 0) return false;
    x.RoundToPrec(w);
    return true;
}

// e^x by the word path (exp_word::Approximate, w + 4 digits, below one unit of digit w + 3, so within
// 10^-(w+2) relative) where it serves, else by the fast algorithm rounded to w (within 5e-w + 1e-(w+3)).
// Either way below the 5e-w + 1e-(w+3) that the bound of the guard that follows y ln |x| takes for the
// exponential; the word path's result is not rounded to w (Power rounds it to p, after the boundary
// check on its p + kPowerFastAccurateDigits digits, which covers a double rounding at digit w).
bool WordExpChecked(TZorvan& x, int32_t w) {
    if (x.Mantissa.Sign != 0 && exp_word::Approximate(x, w)) return true;
    return FastExpChecked(x, w);
}

int32_t PowerApproximationWith(TZorvan& x, const TZorvan& y, int32_t p, int32_t guard, int32_t accurate,
                               log_detail::TLogApproximator log, TPowerExp exp = TPowerExp::Dispatched) {
    if (x.Mantissa.Sign < 0) x.Mantissa.Sign = 1;
    const int32_t w = transc_detail::WorkingPrecision(p, guard);
    LogUnsettled(x, w, log);
    if (!x.IsZero()) {
        TZorvan one;
        one.AssignOne();
        const TZorvan logX(x);
        x.MultiplyExact(y);
        if (y.Compare(one) != 0 && SameRepresentation(x, logX)) return -1;
    }
    const bool done = exp == TPowerExp::Word   ? WordExpChecked(x, w)
                      : exp == TPowerExp::Fast ? FastExpChecked(x, w)
                                               : transc_detail::ExpChecked(x, w);
    if (!done) return -1;
    return transc_detail::WorkingPrecision(p, accurate);
}

}  // namespace

int32_t log_detail::PowerApproximationBy(TZorvan& x, const TZorvan& y, int32_t p, TLogApproximator log) {
    return PowerApproximationWith(x, y, p, kPowerGuardDigits, kPowerAccurateDigits, log);
}

int32_t log_detail::ReferencePowerApproximation(TZorvan& x, const TZorvan& y, int32_t p) {
    return PowerApproximationWith(x, y, p, kPowerGuardDigits, kPowerAccurateDigits,
                                  ReferenceLogApproximation);
}

int32_t log_detail::FastPowerApproximation(TZorvan& x, const TZorvan& y, int32_t p) {
    const int32_t guard = PowerFollowingGuardDigits(x, y);
    if (guard == 0) {
        return PowerApproximationWith(x, y, p, kPowerGuardDigits, kPowerAccurateDigits,
                                      transc_detail::LogApproximation);
    }
    // Power leaves the cache as the request for p + kPowerGuardDigits + kLogCacheGuardDigits
    // digits that the logarithm makes with the guard of 32 (the receiver plays no part).
    TZorvan cache;
    cache.ComputeLogConstants(transc_detail::WorkingPrecision(
        transc_detail::WorkingPrecision(p, kPowerGuardDigits), kLogCacheGuardDigits));
    return PowerApproximationWith(x, y, p, guard, kPowerFastAccurateDigits, transc_detail::LogApproximation);
}

namespace {

int32_t ShortPowerApproximationWith(TZorvan& x, const TZorvan& y, int32_t p, TPowerExp exp) {
    const auto guard32 = [&x, &y, p] {
        return PowerApproximationWith(x, y, p, kPowerGuardDigits, kPowerAccurateDigits,
                                      transc_detail::LogApproximation);
    };
    TZorvan magnitude(x);
    magnitude.Mantissa.Sign = 1;
    const int64_t e = magnitude.Exponent;
    const bool awayFromOne =
        (e != 0 && e != 1) || transc_detail::ExactlyMinusOne(magnitude).Exponent > kLogSeriesMaxExponent;
    const int32_t guard = log_detail::PowerFollowingGuardDigits(magnitude, y);
    if (!awayFromOne || guard == 0 || guard >= kPowerGuardDigits || int64_t{y.Exponent} < -int64_t{p})
        return guard32();
    TZorvan cache;
    cache.ComputeLogConstants(transc_detail::WorkingPrecision(
        transc_detail::WorkingPrecision(p, kPowerGuardDigits), kLogCacheGuardDigits));
    const TZorvan saved(x);
    // The exponential by the word path (within 10^-(w+2) relative) or its fast algorithm, good to w + 5
    // digits as the reduction one to w + 3 (both within the 5e-w + 1e-(w+3) the bound of this guard
    // takes): below kExpFastMinDigits they are the faster ones too, and which one serves shows only next
    // to a power of ten, which is handed on.
    const int32_t accurate = PowerApproximationWith(x, y, p, guard, kPowerFastAccurateDigits,
                                                    transc_detail::LogApproximation, exp);
    // Next to a power of ten the rounding may carry into a new digit, or Exp's may, and the result's
    // length then follows the side the approximation lies on: the guard of 32 forms those.
    if (accurate < 0 || !log_short::LeadsNextToPowerOfTen(x, p)) return accurate;
    x.Assign(saved);
    return guard32();
}

}  // namespace

int32_t log_detail::ShortPowerApproximation(TZorvan& x, const TZorvan& y, int32_t p) {
    return ShortPowerApproximationWith(x, y, p, TPowerExp::Word);
}

int32_t log_detail::ShortPowerApproximationByFastExp(TZorvan& x, const TZorvan& y, int32_t p) {
    return ShortPowerApproximationWith(x, y, p, TPowerExp::Fast);
}

// Power's dispatcher: the guard that follows y ln |x| from kPowerFastMinDigits digits on; below, the
// same away from 1 and from a power of ten, the guard of 32 elsewhere; the logarithm by Log's choice.
int32_t transc_detail::PowerApproximation(TZorvan& x, const TZorvan& y, int32_t p) {
    if (p >= kPowerFastMinDigits) return log_detail::FastPowerApproximation(x, y, p);
    return log_detail::ShortPowerApproximation(x, y, p);
}

// x := x^y = e^(y ln |x|) rounded to p digits, SigDigits p, by `power`, recomputed with more
// working digits near a tie (an exact result on a tie, 38025^0.5 = 195 at 2 digits, rounds half
// away from zero).
// 0^y: 0 for y > 0, 1 for y = 0, "Can't divide by 0" for y < 0. A negative x needs a whole y
// (the result is negative for odd y); otherwise "Can't raise a negative number to a non-integer
// power". A y so small that the power rounds to 1 gives 1, also where y ln x lies below the
// exponent range. After any message (also that of Exp, or "Exponent out of range" from y ln x) x
// is left unchanged.
void log_detail::PowerBy(TZorvan& x, const TZorvan& yArg, int32_t p, TPowerApproximator power) {
    const TPrecisionRequest request;
    if (!request.Accepts(p)) return;
    const int32_t P = p;
    const TZorvan y(yArg);  // yArg may be the receiver itself
    if (x.Mantissa.Sign == 0) {
        if (y.Mantissa.Sign < 0) {
            ShowMessage(TMessageId::DivideByZero);
            return;
        }
        if (y.Mantissa.Sign == 0) {
            x.AssignOne();
        } else {
            x.AssignZero();
        }
        x.SetSigDigits(P);
        return;
    }
    // |y ln |x|| < 10^(y.Exponent + 10), since |ln |x|| <= (2^31 + 1) ln 10 < 10^10. At or below
    // 10^-(p + 1) the power lies within 1.01 |y ln |x|| < 0.2 10^-p of 1, nearer than half the
    // distance to either p-digit neighbour (10^-p below, 10^(1-p) above): it rounds to 1, which also
    // holds where y ln x itself lies below the exponent range. Such a y is no whole number but 0.
    if (int64_t{y.Exponent} + 10 <= -int64_t{p} - 1) {
        if (x.Mantissa.Sign < 0 && !y.IsZero()) {
            ShowMessage(TMessageId::NegativePower);
            return;
        }
        x.AssignOne();
        x.SetSigDigits(P);
        return;
    }
    bool negateResult = false;
    if (x.Mantissa.Sign < 0) {
        if (!IsWholeNumber(y)) {
            ShowMessage(TMessageId::NegativePower);
            return;
        }
        TZorvan halfY(y), half;
        half.AssignHalf();
        halfY.MultiplyExact(half);
        negateResult = !IsWholeNumber(halfY);
    }
    const TZorvan saved(x);
    const int32_t accurate = power(x, y, p);
    if (accurate < 0) {
        x.Assign(saved);
        return;
    }
    const int64_t argumentDigits = int64_t{saved.Mantissa.DigitCount()} + y.Mantissa.DigitCount();
    boundary_retry::SettleNearBoundary(x, p, argumentDigits, p, accurate,
                                       boundary_retry::TShownDigits::Rounded,
                                       [&saved, &y, power](TZorvan& z, int32_t w) {
                                           transc_detail::AssignForRetry(z, saved, w);
                                           return power(z, y, w);
                                       });
    x.RoundToPrec(p);
    x.SetSigDigits(P);
    if (negateResult) x.ChangeSign();
}

void TZorvan::Power(const TZorvan& y, int32_t p) {
    ZORVAN_PUBLIC_OP(*this, "Power");
    log_detail::PowerBy(*this, y, p, transc_detail::PowerApproximation);
}

}  // namespace zorvan
