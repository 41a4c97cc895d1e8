// AGMRatio: the Legendre form of the arithmetic-geometric mean of two numbers.
#include <cstdint>

#include "float/invariant_check.h"
#include "float/precision.h"
#include "float/thresholds.h"
#include "float/zorvan.h"

namespace zorvan {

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

}  // namespace zorvan
