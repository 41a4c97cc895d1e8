// The logarithm constants of the cache (ln 2, ln 10, 1/ln 10) from the arithmetic-geometric mean.
#include <cmath>
#include <cstdint>

#include "float/engine.h"
#include "float/invariant_check.h"
#include "float/transc_detail.h"
#include "float/zorvan.h"

namespace zorvan {
namespace {

// AGMRatio works with this many digits above the precision asked of it.
constexpr int32_t kAgmGuardDigits = 16;
// The Legendre sum stops once 2 * (-Exponent) of a term exceeds n + kAgmStopMargin: the next
// term, about the square of this one, then lies below 10^-(n+8).
constexpr int64_t kAgmStopMargin = 8;
// The cache records n + kCacheRecordedExtra for a refill asked for n digits.
constexpr int32_t kCacheRecordedExtra = 4;
// A refill for n digits computes with n + kLogConstantGuardDigits + floor(log10 n) digits: the
// differences of two logarithms near ln(10^n) cancel about log10 n leading digits.
constexpr int32_t kLogConstantGuardDigits = 10;

}  // namespace

// x := 1 / (1 - S) with S = sum over k >= 0 of 2^(k-1) c_k^2, the Legendre sum of the AGM of a0
// and b0 (c_0^2 = a0^2 - b0^2, c_k = (a_(k-1) - b_(k-1)) / 2). For a0 = 1 and b0 = eps this is
// K/E, which equals ln(4/eps) up to about eps^2 ln(1/eps).
// Precision: every step at W = n + 16 digits; a_k rounded to W, b_k from Sqrt(W); the loop stops
// once a term is below about 10^(-(n+8)/2), the next one being about its square. The result has
// SigDigits n and keeps the p + 4 digits of the final reciprocal.
void TZorvan::AGMRatio(const TZorvan& a0, const TZorvan& b0, int32_t n) {
    ZORVAN_PUBLIC_OP(*this, "AGMRatio");
    const TPrecisionRequest request;
    if (!request.Accepts(n)) return;
    const int32_t w = WorkingPrecision(n, kAgmGuardDigits);
    const int32_t W = w;
    TZorvan two(W), half(W), d(W), a(W), b(W);
    two.AssignTwo();
    half.AssignHalf();
    d.AssignHalf();
    a.Assign(a0, W);
    b.Assign(b0, W);

    TZorvan s(W), squareB(W);
    s.Assign(a0, W);
    s.SquareExact();
    squareB.Assign(b0, W);
    squareB.SquareExact();
    s.Subtract(squareB);
    s.MultiplyExact(half);

    TZorvan c(W), c2(W), aNext(W), term(W), t(W);
    for (;;) {
        // Invariant: a, b are a_(k-1), b_(k-1); s is the sum up to k - 1, rounded to W; d = 2^(k-2).
        c.Assign(a);
        c.Subtract(b);
        c.MultiplyExact(half);
        c2.Assign(c);
        c2.Square(w);
        aNext.Assign(a);
        aNext.Add(b);
        aNext.MultiplyExact(half);
        b.MultiplyExact(a);
        b.Sqrt(w);
        a.Assign(aNext);
        a.RoundToPrec();
        d.MultiplyExact(two);
        term.Assign(c2);
        term.Multiply(d);
        t.Assign(s);
        t.Add(term);
        if (term.IsZero() || 2 * -static_cast<int64_t>(term.Exponent) > int64_t{n} + kAgmStopMargin) break;
        s.Assign(t);
        s.RoundToPrec();
    }

    TZorvan r(W);
    r.AssignOne();
    r.Subtract(t);
    r.Reciprocal(w);
    Assign(r, n);
}

// Refills CachedLn2, CachedLn10 and CachedInvLn10 when CachedLn2 records fewer than n + 4 digits.
// ln 2 = ln(4 / (5 10^(-n-2))) - ln(4 / 10^(-n-1)) and ln 10 = ln(4 / 10^(-n-2)) - ln(4 / 10^(-n-1)),
// each logarithm an AGMRatio at c = n + 10 + floor(log10 n) digits; the error terms, about
// 10^(-2n), cancel with the ln 4. The receiver plays no part.
void TZorvan::ComputeLogConstants(int32_t n) {
    const TPrecisionRequest request;
    if (!request.Accepts(n)) return;
    const int32_t recorded = WorkingPrecision(n, kCacheRecordedExtra);
    TZorvan& ln2 = CachedLn2();
    if (recorded <= static_cast<int32_t>(ln2.SigDigits)) return;
    const int64_t digitsOfN =
        n > 0 ? static_cast<int64_t>(std::floor(std::log10(static_cast<long double>(n)))) : 0;
    const int32_t c = WorkingPrecision(int64_t{n} + digitsOfN, kLogConstantGuardDigits);
    const int32_t w = recorded;
    const int64_t n64 = n;

    TZorvan one(w), e(w), base(w);
    one.AssignOne();
    e.AssignOne();
    e.Exponent = static_cast<int32_t>(-n64);  // 10^(-n-1)
    base.AGMRatio(one, e, c);

    e.AssignHalf();
    e.Exponent = static_cast<int32_t>(-n64 - 1);  // 5 * 10^(-n-2)
    ln2.AGMRatio(one, e, c);
    ln2.Subtract(base);
    ln2.SetSigDigits(w);

    TZorvan& ln10 = CachedLn10();
    e.AssignOne();
    e.Exponent = static_cast<int32_t>(-n64 - 1);  // 10^(-n-2)
    ln10.AGMRatio(one, e, c);
    ln10.Subtract(base);
    TZorvan& invLn10 = CachedInvLn10();
    invLn10.Assign(ln10);
    invLn10.Reciprocal(recorded);
    ln10.SetSigDigits(w);
}

}  // namespace zorvan
