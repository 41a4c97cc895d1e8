// Fast natural logarithm by one exponential and a short series, or by the arithmetic-geometric mean; error
// bounds worked out at run time.
#include "float/log_fast.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "float/constants.h"
#include "float/engine.h"
#include "float/exp_fast.h"
#include "float/precision.h"
#include "float/thresholds.h"
#include "float/transc_detail.h"
#include "float/zorvan.h"

namespace zorvan::log_fast {
namespace {

// The largest working precision an evaluation takes: a 32-bit count of digits.
constexpr int64_t kMaxWorkingDigits = std::numeric_limits<int32_t>::max();
// From kLogByExpRefineMinDigits working digits on, y0 comes from the same path at 1 / this of them.
constexpr int64_t kByExpRefineRatio = 4;

// v := v rounded to w digits with SigDigits w.
void RoundTo(TZorvan& v, int32_t w) {
    v.RoundToPrec(w);
    v.SetSigDigits(w);
}

// log10 of a sum of terms given by their log10, bounded by the largest plus log10 of the count.
long double Log10OfSum(const long double* terms, int count) {
    long double largest = terms[0];
    for (int i = 1; i < count; ++i) largest = std::max(largest, terms[i]);
    return largest + std::log10(static_cast<long double>(count));
}

// An estimate of log10 |ln x| (no bound rests on it: it only chooses the working precision), or
// false when x lies within 10^kLogFastMinDistanceExponent of 1.
bool EstimateLog10OfLog(const TZorvan& x, long double& estimate) {
    const int64_t e = x.Exponent;
    if (e == 0 || e == 1) {
        const TZorvan t = transc_detail::ExactlyMinusOne(x);
        if (t.IsZero() || t.Exponent < kLogFastMinDistanceExponent) return false;
        long double d = 0.0L;
        t.ConvertToExtended(d);  // Exponent above -4000 and at most 1: cannot fail
        estimate = std::log10(std::fabs(std::log1p(d)));
        return true;
    }
    // |ln x| lies between (e - 1) ln 10 and e ln 10 for e >= 2, and between (1 - e) ln 10 and -e ln
    // 10 for e <= -1 (x = 0.d... 10^e).
    const long double magnitude =
        (e >= 2 ? static_cast<long double>(e - 1) : static_cast<long double>(-e)) * std::log(10.0L);
    estimate = std::log10(std::max(magnitude, 0.1L));
    return true;
}

// pi := pi to n digits: the slot rounded to n when it holds enough digits, otherwise Chudnovsky's
// series evaluated here (cut to n + 8 digits, good to n + 7). The slot is never changed: what Pi
// shows depends on what it records (served from it, or computed afresh with more digits).
void PiLeavingTheSlot(TZorvan& pi, int32_t n) {
    if (WorkingPrecision(n, kLogFastPiSlotMargin) <= CachedPi().SigDigits) {
        pi.Pi(n);
        return;
    }
    transc_detail::ChudnovskyPi(pi, n);
}

// One evaluation at W working digits into y; returns the count of significant digits its bound
// vouches for, or -1 when y came out zero (x so close to 1 that W digits could not tell).
//
// Steps and their errors, x = 0.d... 10^e, T = ceil(W / 2) + 4, k = T - e:
// 1. xr = x rounded to W digits: ln xr = ln x + r1, |r1| < 1.01 * 5e-W (relative rounding of at
//    most half a unit of digit W, 5e-W, passed on to the logarithm as an absolute error).
// 2. s = xr 10^k (Exponent T, 10^(T-1) <= s < 10^T) and a0 = s / 4 (exact products).
//    With kappa = 4 / s <= 4e(1-T) <= 1, the AGM formula
//      | pi / (2 AGM(1, kappa)) - ln(4 / kappa) | <= 4 kappa^2 (8 - ln kappa)
//    bounds its own error by tau = 64e(2-2T) (8 + T ln 10), and AGM(1, kappa) = kappa AGM(a0, 1)
//    turns it into ln s = pi a0 / (2 AGM(a0, 1)).
// 3. The AGM at W digits from (a0, 1): a' = (a + b) / 2 exactly, then rounded to W (relative
//    5e-W); b' = sqrt(a b rounded to W), the square root cut to W + 1 digits (Sqrt: relative
//    below 1e-W; the product's 5e-W halves under the root). If a and b carry relative errors up
//    to eps against the true AGM sequence, the mean keeps eps, the product 2 eps + eps^2 which
//    the root halves again; so each round adds at most 5e-W (to first order; 1.01 covers the
//    products of errors). The AGM is homogeneous and increasing in both arguments, so relative
//    errors of the iterates are those of the limit. The rounds stop when |a - b| / b is below
//    10^-(ceil(W / 2) + 1) (from the Exponents): then a and b enclose the AGM and their mean
//    (rounded to W, one more 5e-W) is within (a - b)^2 / (8 b) < 1.25e-(W+3) b of it.
//    After N rounds and the final mean: M = AGM(a0, 1) (1 + mu), |mu| <= 1.01 (5 (N + 1) +
//    0.0125) 1e-W.
// 4. pi to W + 2 digits (the slot rounded, good to more than W + 4, or the series, good to W + 9): 0.06e-W
//    relative in all; pi a0 rounded to W: 5e-W; divided by 2 M (exact doubling), the quotient cut
//    after W + 1 true digits: 1e-W. ln s then carries |ln s| 1.01 (5N + 11.1) 1e-W + tau.
// 5. k ln 10 from the cached ln 10 (recording R digits, within one unit of its digit R, 1e(1-R)),
//    times k exactly: |k| 1e(1-R). y = ln s - k ln 10 exactly, then rounded to W + 2 digits: half
//    a unit of y's digit W + 2.
// The sum of these, against a unit of y's digit c (10^(Ey - c), Ey = y's Exponent), gives the
// count c; each term is taken as its log10 and the sum bounded by the largest times the count.
int32_t Evaluate(const TZorvan& x, int64_t w64, TZorvan& y) {
    const int32_t W = SaturatedPrecision(w64);
    const int64_t T = (int64_t{W} + 1) / 2 + kLogAgmScaleExtraExponent;

    TZorvan a(x);
    RoundTo(a, W);
    // The rounding may carry into a new leading digit, so k is read from the rounded x.
    const int64_t k = T - a.Exponent;
    a.Exponent = static_cast<int32_t>(T);
    TZorvan quarter;
    quarter.Assign(int64_t{25}, 2);
    quarter.Exponent = 0;      // 0.25
    a.MultiplyExact(quarter);  // a0 = s / 4, exact
    a.SetSigDigits(W);
    const TZorvan a0(a);

    TZorvan b(W);
    b.AssignOne();
    b.SetSigDigits(W);
    TZorvan half;
    half.AssignHalf();
    TZorvan mean(W), product(W), gap(W);
    const int64_t stopGap = (int64_t{W} + 1) / 2 + 1;
    int64_t rounds = 0;
    for (;;) {
        // Invariant: a, b are the iterates after `rounds` rounds, each rounded or cut to about W digits.
        mean.Assign(a);
        mean.SetSigDigits(kExactSigDigits);
        mean.Add(b);
        mean.MultiplyExact(half);
        RoundTo(mean, W);
        gap.Assign(a);
        gap.SetSigDigits(kExactSigDigits);
        gap.Subtract(b);
        // |a - b| < 10^(Exponent of the gap), b >= 10^(Exponent of b - 1).
        if (gap.IsZero() || int64_t{gap.Exponent} - b.Exponent + 1 <= -stopGap) break;
        product.Assign(a);
        product.Multiply(b, W);
        product.Sqrt(W);
        a.Assign(mean);
        b.Assign(product);
        ++rounds;
    }

    TZorvan pi;
    PiLeavingTheSlot(pi, WorkingPrecision(W, kLogFastPiExtraDigits));
    TZorvan logS(pi);
    logS.SetSigDigits(W);
    logS.Multiply(a0, W);
    TZorvan two;
    two.AssignTwo();
    mean.MultiplyExact(two);
    logS.Divide(mean, W);

    const TZorvan& ln10 = CachedLn10();
    const int64_t recorded = ln10.SigDigits;
    TZorvan kLn10(ln10);
    kLn10.SetSigDigits(kExactSigDigits);
    TZorvan kValue;
    kValue.Assign(k, 20);
    kLn10.MultiplyExact(kValue);
    y.Assign(logS);
    y.SetSigDigits(kExactSigDigits);
    y.Subtract(kLn10);
    if (y.IsZero()) return -1;
    RoundTo(y, WorkingPrecision(W, 2));

    long double logS80 = 0.0L;
    logS.ConvertToExtended(logS80);  // about T ln 10: far inside the 80-bit range
    const long double ln10_80 = std::log(10.0L);
    const long double Wl = static_cast<long double>(W);
    const long double terms[5] = {
        std::log10(1.01L * 5.0L) - Wl,  // 1
        std::log10(std::fabs(logS80) * 1.01L * (5.0L * static_cast<long double>(rounds) + 11.1L)) -
            Wl,  // 3, 4
        std::log10(64.0L * (8.0L + static_cast<long double>(T) * ln10_80)) + 2.0L -
            2.0L * static_cast<long double>(T),
        std::log10(std::max<long double>(std::fabs(static_cast<long double>(k)), 1.0L)) + 1.0L -
            static_cast<long double>(recorded),                                 // 5
        std::log10(0.5L) + static_cast<long double>(y.Exponent) - (Wl + 2.0L),  // 5
    };
    const long double logError = Log10OfSum(terms, 5);
    const long double count = std::floor(static_cast<long double>(y.Exponent) - logError) - 1.0L;
    return SaturatedPrecision(static_cast<int64_t>(std::max<long double>(count, -1.0L)));
}

// One evaluation of ln x = k ln 10 + j ln 2 + y0 + ln u at W working digits into y; returns the count
// of significant digits its bound vouches for, or -1 when y came out zero.
//
// Steps and their errors (absolute, on the logarithm):
// 1. xr = x rounded to W digits: 1.01 * 5e-W (as step 1 of Evaluate).
// 2. xr = s 10^k 2^j exactly, 1/sqrt(2) <= s < sqrt(2) about (s = xr 10^-k 5^j 10^-j, exact
//    products; the choice of j from an 80-bit reading only needs |ln s| < 1 in the end).
// 3. y0 = log1p(s - 1) in 80 bits, held exactly as an 18-digit number; from kLogByExpRefineMinDigits
//    working digits on, ln s by this evaluation at W / kByExpRefineRatio digits, rounded there and
//    held exactly: no error either way (y0 is what the exponential is taken of; how close it lies
//    to ln s only sets the length of the series in step 6, and |t| < 10^-2 is checked). If s = 1
//    exactly, ln u = 0 and steps 4-6 are skipped.
// 4. E = e^-y0 by the fast exponential, relative below 10^-(W+2); u = s E rounded to W + 2 digits:
//    5e-(W+2) more; ln u is off by below 1.01 * 6e-(W+2).
// 5. t = u - 1 exact, z = t / (2 + t) (Divide at W + 4 + Exponent of t digits: error below one
//    unit of its last digit, below 10^-(W+3) as |z| < |t|); ln u = 2 atanh z, and d(2 atanh z)/dz
//    = 2 / (1 - z^2) < 2.1: 2.1e-(W+3).
// 6. z2 = z^2 rounded to W + 4 + 2 Exponent of z digits (error below 10^-(W+3)); S = sum over
//    i <= n of z2^i / (2i + 1) by Horner, level i (weighed by |z2|^i < 10^(-i perTerm)) with its
//    product, its copy of z2 and its 1/(2i + 1) (a short division, relative 2e-(D+2)) at
//    D = W + 4 - i perTerm digits (values below 1.01; each level below 2 10^-(W+3) after the
//    weight, so below 2 (n + 1) 10^-(W+3) in all), cut where |z2|^(n+1) <= 10^-(W+4)
//    (the rest below 1.01 of that). ln u = 2 z S multiplies those by 2 |z| < 0.01 (|t| < 10^-2 or
//    the path is not taken), and is rounded to W + 2 digits (|ln u| < 1: 5e-(W+2)): all of step 6
//    below 1e-(W+3) + 5e-(W+2).
// 7. k ln 10 and j ln 2 from the cached values (recording R digits, within one unit of the digit R
//    of ln 10, 1e(1-R), ln 2 better): (|k| + |j|) 1e(1-R); the sum exact, rounded to W + 2 digits:
//    half a unit of y's digit W + 2.
int32_t EvaluateByExp(const TZorvan& x, int64_t w64, TZorvan& y) {
    const int32_t W = SaturatedPrecision(w64);
    const int32_t W2 = WorkingPrecision(W, 2);
    const int32_t W4 = WorkingPrecision(W, 4);

    TZorvan s(x);
    RoundTo(s, W);
    // The rounding may carry into a new leading digit, so k is read from the rounded x.
    const int64_t k = int64_t{s.Exponent} - 1;
    s.Exponent = 1;  // 1 <= s < 10
    long double lead = 0.0L;
    {
        TZorvan f(s);
        f.Exponent = 0;
        f.ConvertToExtended(lead);
        lead *= 10.0L;
    }
    const long double root2 = std::sqrt(2.0L);
    int64_t j = 0;
    int64_t fivePower = 1;
    while (j < 3 && lead >= root2) {
        lead /= 2.0L;
        ++j;
        fivePower *= 5;
    }
    s.SetSigDigits(kExactSigDigits);
    if (j > 0) {
        TZorvan five;
        five.Assign(fivePower);
        s.MultiplyExact(five);
        s.Exponent = static_cast<int32_t>(int64_t{s.Exponent} - j);
    }

    // Every constant carries exact SigDigits: an Add keeps only the digits both operands carry.
    TZorvan one;
    one.AssignOne();
    one.SetSigDigits(kExactSigDigits);
    TZorvan d(s);
    d.Subtract(one);
    TZorvan lnU(W2);  // zero where s = 1
    lnU.SetSigDigits(W2);
    int64_t zExponent = -1;
    if (!d.IsZero()) {
        TZorvan y0;
        if (W >= kLogByExpRefineMinDigits) {
            // ln s to about W / kByExpRefineRatio digits by this same evaluation, rounded there and
            // then held exactly: the series below shrinks to a few terms.
            const int64_t m = std::max<int64_t>(2, W / kByExpRefineRatio);
            TZorvan inner;
            if (EvaluateByExp(s, m, inner) < 0) return -1;
            y0.Assign(inner, SaturatedPrecision(m));
            RoundTo(y0, SaturatedPrecision(m));
        } else {
            long double dl = 0.0L;
            if (d.Exponent < -4000 || !d.ConvertToExtended(dl)) return -1;
            y0.Assign(std::log1p(dl));
        }
        if (y0.IsZero() || y0.Exponent > 0) return -1;
        TZorvan minusY0(y0);
        minusY0.Mantissa.Sign = -minusY0.Mantissa.Sign;
        TZorvan e;
        exp_fast::ExpOfReduced(e, minusY0, W2);
        TZorvan u(s);
        u.SetSigDigits(W2);
        u.Multiply(e, W2);
        u.SetSigDigits(kExactSigDigits);
        u.Subtract(one);  // t
        if (!u.IsZero()) {
            if (u.Exponent > -2) return -1;  // |t| of 10^-2 or more: the 80-bit start went wrong
            TZorvan den(u);
            TZorvan two;
            two.AssignTwo();
            two.SetSigDigits(kExactSigDigits);
            den.Add(two);
            const int32_t zDigits = SaturatedPrecision(std::max<int64_t>(2, int64_t{W} + 4 + u.Exponent));
            TZorvan z(u);
            z.SetSigDigits(zDigits);
            z.Divide(den, zDigits);
            zExponent = z.Exponent;
            TZorvan z2(z);
            const int32_t z2Digits =
                SaturatedPrecision(std::max<int64_t>(2, int64_t{W} + 4 + 2 * int64_t{z.Exponent}));
            z2.SetSigDigits(z2Digits);
            z2.Square(z2Digits);
            z2.RoundToPrec(z2Digits);
            // |z2| < 10^(Exponent of z2): n with (n + 1) (-Exponent) >= W + 4.
            const int64_t perTerm = std::max<int64_t>(1, -int64_t{z2.Exponent});
            const int64_t n = (int64_t{W} + 4 + perTerm - 1) / perTerm;
            // Level i of the Horner scheme is weighed by |z2|^i < 10^(-i perTerm) in S, so it is
            // formed at D_i = W + 4 - i perTerm digits (at least 2): its roundings stay below
            // 10^-(W+3) absolute in S, as at W + 4 digits throughout.
            const auto levelDigits = [&](int64_t i) {
                return SaturatedPrecision(std::max<int64_t>(2, int64_t{W4} - i * perTerm));
            };
            TZorvan v, c, factor;
            const auto reciprocalOdd = [&](int64_t i, int32_t digits) {
                c.AssignOne();
                c.SetSigDigits(digits);
                exp_fast::DivideBySmall(c, 2 * i + 1, digits);
            };
            reciprocalOdd(n, levelDigits(n));
            v.Assign(c, levelDigits(n));
            for (int64_t i = n - 1; i >= 0; --i) {
                const int32_t digits = levelDigits(i);
                factor.Assign(z2, digits);
                factor.RoundToPrec(digits);
                v.SetSigDigits(digits);
                v.Multiply(factor, digits);
                reciprocalOdd(i, digits);
                v.Add(c);
                v.RoundToPrec(digits);
            }
            v.SetSigDigits(W4);
            v.Multiply(z, W2);
            v.MultiplyExact(two);
            lnU.Assign(v, W2);
            lnU.RoundToPrec(W2);
        }
        lnU.SetSigDigits(kExactSigDigits);
        y0.SetSigDigits(kExactSigDigits);
        lnU.Add(y0);
    }

    const TZorvan& ln10 = CachedLn10();
    const TZorvan& ln2 = CachedLn2();
    const int64_t recorded = std::min<int64_t>(ln10.SigDigits, ln2.SigDigits);
    y.Assign(lnU);
    y.SetSigDigits(kExactSigDigits);
    TZorvan term, factor;
    if (k != 0) {
        term.Assign(ln10, kExactSigDigits);
        factor.Assign(k, 20);
        term.MultiplyExact(factor);
        y.Add(term);
    }
    if (j != 0) {
        term.Assign(ln2, kExactSigDigits);
        factor.Assign(j);
        term.MultiplyExact(factor);
        y.Add(term);
    }
    if (y.IsZero()) return -1;
    RoundTo(y, W2);

    const long double Wl = static_cast<long double>(W);
    const long double kj = static_cast<long double>(std::llabs(k) + j);
    const long double terms[6] = {
        std::log10(1.01L * 5.0L) - Wl,                                               // 1
        std::log10(1.01L * 6.0L) - (Wl + 2.0L),                                      // 4
        std::log10(2.1L) - (Wl + 3.0L),                                              // 5
        std::log10(1.0L + 50.0L) - (Wl + 3.0L),                                      // 6
        std::log10(std::max(kj, 1.0L)) + 1.0L - static_cast<long double>(recorded),  // 7
        std::log10(0.5L) + static_cast<long double>(y.Exponent) - (Wl + 2.0L),       // 7
    };
    static_cast<void>(zExponent);
    const long double logError = Log10OfSum(terms, 6);
    const long double count = std::floor(static_cast<long double>(y.Exponent) - logError) - 1.0L;
    return SaturatedPrecision(static_cast<int64_t>(std::max<long double>(count, -1.0L)));
}

// The working digits of one evaluation of ln x at p digits: w the evaluation's, cacheW those the
// cache is asked for on top of p + kLogCacheGuardDigits. False where the method does not serve x.
struct TWorkingDigits {
    int32_t want = 0;
    int64_t w = 0;
    int64_t cacheW = 0;
};

bool ChooseWorkingDigits(const TZorvan& x, int32_t p, bool byExp, TWorkingDigits& d) {
    if (x.Mantissa.Sign <= 0) return false;
    const int32_t want = WorkingPrecision(p, kLogFastWantedExtraDigits);
    long double lambda = 0.0L;
    if (!EstimateLog10OfLog(x, lambda)) return false;
    const long double ey = std::floor(lambda) + 1.0L;
    // W with W - (log10 of the largest error factor) - (Ey of the result) >= want: the factor is
    // about |ln s| (5N + 16) with |ln s| about (W / 2 + 4) ln 10 + |ln x| and N about 2 log2 W.
    long double w = static_cast<long double>(want) - ey + 8.0L;
    // The mean's estimate is only read by the mean and by the cache request of the path by one
    // exponential from kLogByExpOwnCacheMaxDigits digits on.
    const bool meanDigitsRead = !byExp || p >= kLogByExpOwnCacheMaxDigits;
    for (int i = 0; i < 2 && meanDigitsRead; ++i) {
        const long double logS =
            (w / 2.0L + 5.0L) * std::log(10.0L) + std::pow(10.0L, std::min(lambda, 4000.0L));
        const long double n = 2.0L * std::log2(std::max(w, 2.0L)) + 6.0L;
        w = static_cast<long double>(want) - ey + std::log10(4.0L * logS * (5.0L * n + 17.0L)) +
            static_cast<long double>(kLogFastWorkingSlackDigits);
    }
    const int64_t meanW64 =
        meanDigitsRead ? static_cast<int64_t>(std::ceil(std::max(w, static_cast<long double>(want)))) : 0;
    if (byExp)
        w = static_cast<long double>(want) - std::min(ey, 0.0L) +
            static_cast<long double>(kLogByExpSlackDigits);
    const int64_t w64 = static_cast<int64_t>(std::ceil(std::max(w, static_cast<long double>(want))));
    // The working digits run above the caller's precision (nested requests are not held to
    // kMaxPrecision), so a request for kMaxPrecision digits keeps this path; they only have to fit
    // a 32-bit count.
    if (w64 > kMaxWorkingDigits) return false;
    d.want = want;
    d.w = w64;
    d.cacheW = byExp && p < kLogByExpOwnCacheMaxDigits ? w64 : meanW64;
    return true;
}

bool LogApproximationBy(const TZorvan& x, int32_t p, bool byExp, TZorvan& y, int32_t& accurate) {
    TWorkingDigits d;
    if (!ChooseWorkingDigits(x, p, byExp, d)) return false;
    const int32_t want = d.want;
    const int64_t w64 = d.w;
    const int64_t cacheW64 = d.cacheW;
    const auto evaluate = [byExp, &x](int64_t digits, TZorvan& into) {
        return byExp ? EvaluateByExp(x, digits, into) : Evaluate(x, digits, into);
    };
    TZorvan cache;  // the receiver of a refill plays no part
    cache.ComputeLogConstants(SaturatedPrecision(std::max(int64_t{p} + kLogCacheGuardDigits, cacheW64)));
    TZorvan trial;
    int32_t count = evaluate(w64, trial);
    if (count < 0) return false;
    if (count < want) {
        const int64_t retry = w64 + (int64_t{want} - count) + kLogFastSecondTrySlackDigits;
        if (retry > kMaxWorkingDigits) return false;
        cache.ComputeLogConstants(SaturatedPrecision(std::max(int64_t{p} + kLogCacheGuardDigits, retry)));
        count = evaluate(retry, trial);
        if (count < want) return false;
    }
    y.Assign(trial);
    accurate = count;
    return true;
}

}  // namespace

bool ByExpWorkingDigits(const TZorvan& x, int32_t p, int64_t& w, int64_t& cacheRequest) {
    TWorkingDigits d;
    if (!ChooseWorkingDigits(x, p, true, d)) return false;
    w = d.w;
    cacheRequest = std::max(int64_t{p} + kLogCacheGuardDigits, d.cacheW);
    return true;
}

bool Serves(const TZorvan& x, int32_t p) {
    TWorkingDigits d;
    return ChooseWorkingDigits(x, p, p < kLogByExpMaxDigits, d);
}

bool LogByExp(const TZorvan& x, int32_t p, TZorvan& y, int32_t& accurate) {
    return LogApproximationBy(x, p, true, y, accurate);
}

bool LogByMean(const TZorvan& x, int32_t p, TZorvan& y, int32_t& accurate) {
    return LogApproximationBy(x, p, false, y, accurate);
}

// By one exponential below kLogByExpMaxDigits digits, by the mean from there.
bool LogApproximation(const TZorvan& x, int32_t p, TZorvan& y, int32_t& accurate) {
    return p < kLogByExpMaxDigits ? LogByExp(x, p, y, accurate) : LogByMean(x, p, y, accurate);
}

}  // namespace zorvan::log_fast
