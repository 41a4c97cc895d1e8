// Pi: served from the cache slot CachedPi, or computed by the Gauss-Legendre AGM, which refills it.
#include <cstdint>

#include "float/engine.h"
#include "float/invariant_check.h"
#include "float/transc_detail.h"
#include "float/zorvan.h"

namespace zorvan {
namespace {

// Pi(n) is served from the slot when it records at least n + kPiCacheMargin digits; otherwise it
// computes with m = n + kPiCacheMargin + kPiRefillExtra.
constexpr int32_t kPiCacheMargin = 2;
constexpr int32_t kPiRefillExtra = 5;
// ComputePi(m) works with W = m + 16 digits; the geometric mean is rounded to W + 6.
constexpr int32_t kPiGuardDigits = 16;
constexpr int32_t kPiGeometricMeanExtra = 6;
// The AGM stops once 4 * (-Exponent of c) exceeds W: the next term of the sum is then about 10^-W.
constexpr int64_t kPiStopFactor = 4;

}  // namespace

// x := pi to n digits: the slot rounded to n when it records n + 2 digits or more, otherwise
// ComputePi(n + 7), which leaves pi rounded to n + 7 digits with SigDigits n + 23 and refills the
// slot. The previous value of x plays no part.
void TZorvan::Pi(int32_t n) {
    ZORVAN_PUBLIC_OP(*this, "Pi");
    const TPrecisionRequest request;
    if (!request.Accepts(n)) return;
    const int32_t b = WorkingPrecision(n, kPiCacheMargin);
    const TZorvan& slot = CachedPi();
    if (b <= slot.SigDigits) {
        if (this != &slot) Assign(slot);
        RoundToPrec(n);
        return;
    }
    ComputePi(WorkingPrecision(b, kPiRefillExtra));
}

void TZorvan::GetPi(int32_t n) {
    ZORVAN_PUBLIC_OP(*this, "GetPi");
    Pi(n);
}

// x := pi rounded to m digits (SigDigits m + 16); CachedPi := the unrounded working result.
// Gauss-Legendre: a_0 = 1, b_0 = 1/sqrt 2, t_0 = 1; a_k = (a + b) / 2 rounded to W,
// b_k = sqrt(a b) rounded to W + 6, c_k = (a - b) / 2, t_k = t - 2^(k+1) c_k^2 rounded to W;
// pi = (a_K + b_K)^2 / t_K once 4 * (-Exponent of c_K) exceeds W (W = m + 16).
// When x is the slot itself, the slot keeps the unrounded value.
void TZorvan::ComputePi(int32_t m) {
    ZORVAN_PUBLIC_OP(*this, "ComputePi");
    const TPrecisionRequest request;
    if (!request.Accepts(m)) return;
    const int32_t w = WorkingPrecision(m, kPiGuardDigits);
    TZorvan a(w), b(w), an(w), bn(w), c(w), term(w), t(w), pw(w), half(w), two(w);
    two.AssignTwo();
    a.AssignOne();
    t.AssignOne();
    pw.AssignFour();
    half.AssignHalf();
    b.AssignHalf();
    b.Sqrt(w);
    for (;;) {
        // Invariant: a, b are a_(k-1), b_(k-1); t = t_(k-1); pw = 2^(k+1).
        an.Assign(a);
        an.Add(b);
        an.Multiply(half, w);
        bn.Assign(a);
        bn.Multiply(b);
        bn.Sqrt(w);
        bn.RoundToPrec(WorkingPrecision(w, kPiGeometricMeanExtra));
        c.Assign(a);
        c.Subtract(b);
        c.Multiply(half);
        term.Assign(c);
        term.Square(w);
        term.Multiply(pw, w);
        t.Subtract(term);
        t.RoundToPrec(w);
        a.Assign(an);
        b.Assign(bn);
        pw.Multiply(two, w);
        // A zero c (a and b equal) also ends the rounds: no further term can change t.
        if (c.IsZero() || kPiStopFactor * -static_cast<int64_t>(c.Exponent) > int64_t{w}) break;
    }
    an.Add(bn);
    an.Square(w);
    an.Divide(t, w);

    TZorvan& slot = CachedPi();
    slot.Assign(an);
    if (this == &slot) return;
    Assign(an);
    RoundToPrec(m);
}

}  // namespace zorvan
