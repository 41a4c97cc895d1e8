// The exponential: Exp with its argument reduction, the Taylor series ExpSeries, and ConvertToInt64.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "float/boundary_retry.h"
#include "float/engine.h"
#include "float/exp_detail.h"
#include "float/exp_fast.h"
#include "float/exp_word.h"
#include "float/invariant_check.h"
#include "float/messages.h"
#include "float/thresholds.h"
#include "float/transc_detail.h"
#include "float/zorvan.h"
#include "integer/decimal_digits.h"
#include "platform/message_box.h"

namespace zorvan {
namespace {

// The guard digits and error counts are in float/thresholds.h; their derivations:
// Reduction algorithm, general path, q = p + kExpGuardDigits = p + 8 (relative errors):
// - k ln 2, x - k ln 2 and the ln 2 steps are exact; the cached ln 2 (AGM ratios at q + 10 +
//   floor(log10 q) digits, float/cache.cpp) is within 10^-(q+11), so |k| < 2^31 adds < 2.2e-(p+10);
// - r / 512 is exact; its series (terms at q + 8, stopped below 10^-(q+8), |r / 512| < 0.002) is
//   within 10^-(q+9) = 10^-(p+17) of e^(r/512);
// - each squaring doubles the relative error; its cut (2q + 22 digits kept) adds < 10^-(2q+21),
//   its rounding to q at most half a unit of digit q: 5e-q (leading digit 1). The nine squarings
//   give 512 * 1e-(p+17) + (256 + ... + 1) * 5e-(p+8) < 2.56e-(p+5);
// - 2^k rounded to q (through the checked reciprocal for k < 0): 5e-(p+8); the final product
//   keeps 2q + 22 digits.
// Sum < 2.57e-(p+5), below 0.026 units of digit p + 3: kExpAccurateDigits = 3 has 1.5 digits of
// slack (p + 4 would hold with 0.6; measured: at most 0.011 units of digit p + 3). A unit of digit c
// of a number is at least 10^-c of it, so a relative error below 10^-c suffices.
// Reduction algorithm, series path, |x| < 0.01, ExpSeries(p + 6), terms at p + 14, stopped below
// 10^-(p+14):
// - each Divide is cut at p + 14 digits (relative 10^-(p+14)); term j carries (j - 1) of them,
//   in all below |x|^2 10^-(p+14) < 10^-(p+18); the rest after the stop is below 10^-(p+16);
// - an x wholly below the p + 14 digits of 1 leaves exactly 1: error |x| < 10^-(p+13).
// Worst 10^-(p+13) against a unit of digit p + 10 of e^x > 0.99: kExpSeriesAccurateDigits = 10
// has 3 digits of slack (measured 8.5 for the x that are not left out).
// Fast algorithm, general path, same q = p + 8, relative errors:
// - k, r and the cached ln 2 as above: below 2.2e-(p+10);
// - e^r from ExpOfReduced within 10^-(p + kExpFastReducedDigits) = 10^-(p+6), rounded to q:
//   5e-(p+8) more;
// - 2^k rounded to q: 5e-(p+8); the final product keeps 2q + 22 digits: below 1e-(2q+21).
// Sum < 1.11e-(p+6), below one unit of digit p + 5: kExpFastAccurateDigits = 5 (0.95 digits of
// slack). A short argument: ExpOfShort within 10^-(p+5) itself. The series path: ExpOfReduced
// within 10^-(p + kExpSeriesAccurateDigits) itself.
// r / 2^9 goes into the series, then nine squarings.
constexpr int kExpSquarings = 9;
// |k| (x / ln 2 rounded) from this on is too big: 2^k leaves the exponent range.
constexpr int64_t kExpMaxPowerOfTwo = 2147483647;
// ConvertToInt64 accepts Exponent 0 .. 18 and |x| up to 2^63 - 2.
constexpr int32_t kInt64MaxExponent = 18;
constexpr long double kInt64Limit = 9223372036854775806.0L;

// The two fixed constants of Exp as mantissa and Exponent: 1.44269504089 (1/ln 2 to 12 digits)
// and 1.953125e-3 (2^-9, exact). Built from integers, so no regional setting can change them.
constexpr int64_t kInvLn2Mantissa = 144269504089;
constexpr int32_t kInvLn2Exponent = 1;
constexpr int64_t kTwoToMinus9Mantissa = 1953125;
constexpr int32_t kTwoToMinus9Exponent = -2;

// x := m * 10^(e - digits of m), with SigDigits p.
void AssignScaled(TZorvan& x, int64_t m, int32_t e, int32_t p) {
    x.Assign(m, p);
    x.Exponent = e;
}

// r rounded to a whole number, half away from zero (`half` holds 0.5): r + 1/2 floored, or
// r - 1/2 ceiled for a negative r.
void RoundToWholeHalfAway(TZorvan& r, const TZorvan& half) {
    if (r.Mantissa.Sign > 0) {
        r.Add(half);
        r.Floor(0);
    } else {
        r.Subtract(half);
        r.Ceiling(0);
    }
}

// One whole ln 2 step of the reduction, towards zero: r := r - ln 2 and k + 1 for r >= 0,
// r := r + ln 2 and k - 1 otherwise, so that r = x - k ln 2 still holds.
void StepByLn2(TZorvan& r, const TZorvan& ln2, int64_t& k) {
    if (r.Mantissa.Sign >= 0) {
        ++k;
        r.Subtract(ln2);
    } else {
        --k;
        r.Add(ln2);
    }
}

// True when the power of two k the general path reduces a short x (at most 12 digits after the
// point, |x| < 10) by is negative: the same steps (k := x times the 12-digit 1/ln 2, rounded half
// away from zero; then whole ln 2 steps until 0.1 <= |x - k ln 2| < 1) with ln 2 cut to
// kExpShortLn2Digits digits instead of q. They decide alike: every decision looks at r = x - k ln 2
// for the k at hand, |k| <= 15. For k = 0 r is x itself in both where x lies on a border (0, +-0.1,
// +-1: no step comes before), and at least 10^-12 from every border otherwise; for k != 0 r lies
// further than 10^-14 from every border for every 12-digit x (ExpTest.ShortReductionKeepsClearOfBorders
// works the distances out), while the two r differ by below 15 10^-kExpShortLn2Digits + 10^-q.
bool ReducedPowerIsNegative(const TZorvan& x, int32_t p) {
    // ln 2 rounded to its first 60 digits (mpmath), kept here: the short path reads no slot.
    static_assert(kExpShortLn2Digits == 60);
    TZorvan ln2(kExpShortLn2Digits);
    ln2.ParseNumber("0.693147180559945309417232121458176568075500134360255254120680", '.', ',');
    TZorvan invLn2, half;
    AssignScaled(invLn2, kInvLn2Mantissa, kInvLn2Exponent, p);
    half.AssignHalf();
    TZorvan r(kExactSigDigits);
    r.Assign(x, kExactSigDigits);
    r.MultiplyExact(invLn2);
    RoundToWholeHalfAway(r, half);
    int64_t k = 0;
    r.ConvertToInt64(k);  // |k| <= 15
    TZorvan u(kExactSigDigits), kValue;
    kValue.Assign(k);
    u.Assign(ln2, kExactSigDigits);
    u.MultiplyExact(kValue);
    r.Assign(x, kExactSigDigits);
    r.Subtract(u);
    while (r.IsZero() || r.Exponent != 0) StepByLn2(r, ln2, k);
    return k < 0;
}

}  // namespace

// x := e^x by the Taylor series 1 + x + x^2/2! + ..., meant for small |x|.
// Precision: terms at q = p + 8; term j = term (j-1) * x / j (Multiply, then Divide at q); 1 + x
// at q digits (an x below them gives exactly 1), the further terms kept in full (2q + 8 digits);
// stops after the first term with Exponent below -p - 8 or a zero term. The digits are not
// rounded; SigDigits becomes p.
void TZorvan::ExpSeries(int32_t p) {
    ZORVAN_PUBLIC_OP(*this, "ExpSeries");
    const TPrecisionRequest request;
    if (!request.Accepts(p)) return;
    const int32_t q = WorkingPrecision(p, kExpSeriesGuardDigits);
    const int64_t stopExponent = -int64_t{p} - kExpSeriesGuardDigits;
    // x at q digits: the receiver's own SigDigits plays no part in the products and sums.
    TZorvan x(*this);
    x.SetSigDigits(q);
    TZorvan sum(q), k(q), term(q);
    term.Assign(x, q);
    sum.AssignOne();
    TZorvan one(sum);
    sum.Add(x);
    // An x wholly below the q digits of 1 leaves the sum at 1, and every further term would be
    // left out as well.
    const bool xLeftOut = sum.Compare(one) == 0;
    sum.SetSigDigits(WorkingPrecision(2 * int64_t{q}, kExpSeriesSumExtraDigits));
    for (int64_t j = 2; !xLeftOut; ++j) {
        // Invariant: term = x^(j-1) / (j-1)!, sum = the series up to that term.
        k.Assign(j);
        term.Multiply(x);
        term.Divide(k, q);
        sum.Add(term);
        if (term.Exponent < stopExponent || term.IsZero()) break;
    }
    Assign(sum);
    SetSigDigits(p);
}

// True with v = the integer part of x (cut toward zero) when Exponent is 0 to 18 and |x| is at
// most 2^63 - 2; otherwise false with v = 0. A zero with Exponent 1 gives true and 0.
bool TZorvan::ConvertToInt64(int64_t& v) const {
    v = 0;
    if (Exponent < 0 || Exponent > kInt64MaxExponent) return false;
    long double s = 0.0L;
    if (!ConvertToExtended(s)) return false;
    if (std::fabs(s) > kInt64Limit) return false;
    TZorvan t(*this);
    t.Trunc(0);
    const TDigits& limbs = t.Mantissa.fDigits;
    const int64_t base = Mantissa.GetBase();
    // |x| < 10^18 here, so neither the limbs nor the power of ten below can overflow.
    int64_t value = limbs.back();
    for (size_t i = limbs.size() - 1; i-- > 0;) value = value * base + limbs[i];
    if (t.Mantissa.Sign < 0) value = -value;
    const int64_t g = int64_t{Exponent} - t.Mantissa.DigitCount();
    if (g > 0) value *= kPowersOfTen[static_cast<size_t>(g)];  // g <= 18
    v = value;
    return true;
}

namespace {

// The reduction both algorithms share, at q working digits, for x with |x| of 0.01 or more:
// k := x / ln 2 rounded (a 12-digit 1/ln 2), r := x - k ln 2 moved by whole ln 2 steps into
// 0.1 <= |r| < 1; the cache is asked for q digits first. |k| of 2^31 - 1 or more, or k not
// readable as a 64-bit integer: "EXP ERROR:  Number too big for TZorvan!" and false.
bool ReduceByLn2(const TZorvan& x, int32_t p, int32_t q, TZorvan& r, int64_t& k) {
    TZorvan cacheRequest;
    cacheRequest.ComputeLogConstants(q);
    const TZorvan& ln2 = CachedLn2();
    if (x.Exponent > kInt64MaxExponent) {
        // k = x / ln 2 could not be read as a 64-bit integer; the product that would say so could
        // leave the exponent range first and show a message of its own.
        ShowMessage(TMessageId::ExpTooBig);
        return false;
    }
    TZorvan invLn2, u(q), half;
    AssignScaled(invLn2, kInvLn2Mantissa, kInvLn2Exponent, p);
    half.AssignHalf();
    // Every work number carries q digits whatever the receiver's SigDigits: a product cut to a
    // smaller count (k ln 2 cut to 2 * 16 + 22 digits for a new number) spoils the reduction.
    r.SetSigDigits(q);
    r.Assign(x, q);
    r.Multiply(invLn2);
    RoundToWholeHalfAway(r, half);
    k = 0;
    if (!r.ConvertToInt64(k) || std::llabs(k) >= kExpMaxPowerOfTwo) {
        ShowMessage(TMessageId::ExpTooBig);
        return false;
    }
    u.Assign(r, q);
    u.Multiply(ln2);
    r.Assign(x, q);
    r.Subtract(u);
    while (r.IsZero() || r.Exponent != 0) {
        // Invariant: r = x - k ln 2.
        StepByLn2(r, ln2, k);
    }
    return true;
}

// x := 2^k e^r, where er holds e^r: 2^k at q digits (SigDigits q, q + 4 for k < 0, from its
// reciprocal), times er.
void ScaleByPowerOfTwo(TZorvan& x, const TZorvan& er, int64_t k, int32_t q) {
    x.AssignTwo();
    x.SetSigDigits(q);
    x.IntPower(static_cast<int32_t>(k), q);
    x.Multiply(er);
}

using TApproximationFunction = int32_t (*)(TZorvan& x, int32_t p);

// x := e^x rounded to p, from `approximate`, recomputed by it with more working digits when the
// approximation lies too close to a tie at digit p + 1 to tell which way it rounds (see
// boundary_retry.h). p has been accepted.
void ExpBy(TZorvan& x, int32_t p, TApproximationFunction approximate) {
    if (x.Mantissa.Sign == 0) {
        x.AssignOne();
        return;
    }
    const TZorvan argument(x);
    const int32_t accurate = approximate(x, p);
    if (accurate < 0) return;
    boundary_retry::SettleNearBoundary(x, p, argument.Mantissa.DigitCount(), p, accurate,
                                       boundary_retry::TShownDigits::Rounded,
                                       [&argument, approximate](TZorvan& y, int32_t w) {
                                           transc_detail::AssignForRetry(y, argument, w);
                                           return approximate(y, w);
                                       });
    x.RoundToPrec(p);
}

}  // namespace

// The dispatcher: by the size of the precision alone, at the first approximation and at every
// recomputation near a tie.
int32_t transc_detail::ExpApproximation(TZorvan& x, int32_t p) {
    if (p <= kExpWordMaxDigits) return exp_detail::WordApproximation(x, p);
    return p >= kExpFastMinDigits ? exp_detail::FastApproximation(x, p)
                                  : exp_detail::ReductionApproximation(x, p);
}

void TZorvan::Exp(int32_t p) {
    ZORVAN_PUBLIC_OP(*this, "Exp");
    const TPrecisionRequest request;
    if (!request.Accepts(p)) return;
    ExpBy(*this, p, transc_detail::ExpApproximation);
}

void exp_detail::ExpByReduction(TZorvan& x, int32_t p) {
    const TPrecisionRequest request;
    if (!request.Accepts(p)) return;
    ExpBy(x, p, ReductionApproximation);
}

void exp_detail::ExpByWord(TZorvan& x, int32_t p) {
    const TPrecisionRequest request;
    if (!request.Accepts(p)) return;
    ExpBy(x, p, WordApproximation);
}

void exp_detail::ExpFast(TZorvan& x, int32_t p) {
    const TPrecisionRequest request;
    if (!request.Accepts(p)) return;
    ExpBy(x, p, FastApproximation);
}

// x := e^x, rounded to p digits, without the recomputation near a tie.
bool transc_detail::ExpChecked(TZorvan& x, int32_t p) {
    if (x.Mantissa.Sign == 0) {
        x.AssignOne();
        return true;
    }
    if (ExpApproximation(x, p) < 0) return false;
    x.RoundToPrec(p);
    return true;
}

// |x| below 0.01: the series at p + 6. Otherwise, at q = p + 8: the reduction, e^r = (e^(r/512))^512
// by the series and nine squarings rounded to q, and e^x = 2^k e^r.
// Error: the nine squarings multiply the relative error of e^(r/512) by 512, 2^k and the product
// add a few units at q digits, and k ln 2 carries the error of the cached ln 2 times |k| < 2^31.
int32_t exp_detail::ReductionApproximation(TZorvan& x, int32_t p) {
    if (x.Exponent <= kExpSeriesMaxExponent) {
        x.ExpSeries(WorkingPrecision(p, kExpDirectSeriesGuardDigits));
        x.SetSigDigits(p);
        return WorkingPrecision(p, kExpSeriesAccurateDigits);
    }
    const int32_t q = WorkingPrecision(p, kExpGuardDigits);
    TZorvan r;
    int64_t k = 0;
    if (!ReduceByLn2(x, p, q, r, k)) return -1;
    TZorvan twoToMinus9;
    AssignScaled(twoToMinus9, kTwoToMinus9Mantissa, kTwoToMinus9Exponent, p);
    r.Multiply(twoToMinus9);
    r.ExpSeries(q);
    for (int i = 0; i < kExpSquarings; ++i) {
        r.Square(q);
        r.RoundToPrec(q);
    }
    ScaleByPowerOfTwo(x, r, k, q);
    return WorkingPrecision(p, kExpAccurateDigits);
}

// The word path where it serves (its result rounds as the other algorithm's does, error below one
// unit of digit p + 3, see float/exp_word.cpp); elsewhere the algorithm that serves p without it.
int32_t exp_detail::WordApproximation(TZorvan& x, int32_t p) {
    if (exp_word::Approximate(x, p)) return WorkingPrecision(p, kExpAccurateDigits);
    return p >= kExpFastMinDigits ? FastApproximation(x, p) : ReductionApproximation(x, p);
}

// A short argument (Exp(1), Exp(0.5)) by binary splitting from kExpShortSplitMinDigits on; |x|
// below 0.01 by ExpOfReduced alone; otherwise the reduction with e^r by ExpOfReduced.
int32_t exp_detail::FastApproximation(TZorvan& x, int32_t p) {
    const bool series = x.Exponent <= kExpSeriesMaxExponent;
    const int32_t accurate = WorkingPrecision(p, kExpFastAccurateDigits);
    const int32_t q = WorkingPrecision(p, kExpGuardDigits);
    if (exp_fast::ServesShort(x, accurate)) {
        // SigDigits as the rule beside TZorvan::Exp has it: q (q + 4 for k < 0) where |x| >= 0.01,
        // p below. The series reads no constant, so the cache is asked for nothing.
        TZorvan y;
        if (exp_fast::ExpOfShort(y, x, accurate)) {
            const bool negativeK = !series && ReducedPowerIsNegative(x, p);
            x.Assign(y);
            x.SetSigDigits(series ? p : (negativeK ? WorkingPrecision(q, 4) : q));
            return accurate;
        }
    }
    if (series) {
        const TZorvan a(x);
        const int32_t seriesAccurate = WorkingPrecision(p, kExpSeriesAccurateDigits);
        exp_fast::ExpOfReduced(x, a, seriesAccurate);
        x.SetSigDigits(p);
        return seriesAccurate;
    }
    TZorvan r;
    int64_t k = 0;
    if (!ReduceByLn2(x, p, q, r, k)) return -1;
    // e^r to a relative error below 10^-(p+6), rounded to the q digits 2^k carries (a step of this
    // algorithm of its own: no rule needs it, but without it an approximation next to a power of
    // ten could fall on its other side and show 10 for 10.0).
    TZorvan e;
    exp_fast::ExpOfReduced(e, r, WorkingPrecision(p, kExpFastReducedDigits));
    r.Assign(e, q);
    r.RoundToPrec(q);
    ScaleByPowerOfTwo(x, r, k, q);
    return accurate;
}

}  // namespace zorvan
