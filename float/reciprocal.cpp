// TZorvan reciprocal by Newton's iteration from an 80-bit start, and the quotient built on it.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "float/constants.h"
#include "float/exponent.h"
#include "float/invariant_check.h"
#include "float/messages.h"
#include "float/precision.h"
#include "float/short_divisor.h"
#include "float/truncation_fix.h"
#include "float/zorvan.h"
#include "platform/message_box.h"

namespace zorvan {
namespace {

// The 80-bit start value is the reciprocal of this many leading digits of the fraction.
constexpr int32_t kReciprocalStartDigits = 15;
// The reciprocal's digits past W + 1 that the rounding check looks at, at most.
constexpr int64_t kReciprocalCheckDigits = 3;
// A quotient carries the reciprocal's error: at most half a unit of its digit p + 4, which is
// below 10^-2 units of the digit p + 1 the scientific form shows last.
constexpr int32_t kQuotientErrorDigits = 2;

// result := 1 / f rounded to W = p + 4 significant digits, positive, where f = 0.d1d2... is x's
// magnitude read as a fraction (x non-zero), so 1 < result <= 10; result's SigDigits is W.
//
// Newton for 1/f: x_{k+1} = x_k (2 - f x_k), relative error squared each pass.
// Start: the 80-bit reciprocal of the leading 15 digits of f, read back with 18 digits.
// Precision: f x cut with s = p, 2 - f x exact, the new estimate cut with s = W.
// Stop: from the second pass on, when the change of the estimate is zero, has Exponent 0, or
// 4 * (-Exponent) > W (the change below about 10^(-W/4)); then exactly one more pass gives the
// result (more only where the stop fired at its very threshold, see below), which is rounded to W
// digits after the rounding boundary next to it has been checked exactly.
void NewtonReciprocalOfFraction(const TZorvan& x, int32_t p, TZorvan& result) {
    const int64_t w = int64_t{p} + kReciprocalGuardDigits;
    const int32_t sp = p;
    const int32_t sw = SaturatedPrecision(w);
    TZorvan d(sp), estimate(sp), previous(sp), w1(sp), w2(sp);

    d.Assign(x);
    d.Exponent = 0;
    d.Trunc(kReciprocalStartDigits);
    long double f = 0.0L;
    d.ConvertToExtended(f);  // Exponent 0: cannot fail
    f = 1.0L / f;
    if (f < 0) f = -f;

    d.Assign(x, sp);
    d.Exponent = 0;
    d.Mantissa.Sign = 1;  // 0.1 <= d < 1
    estimate.Assign(f);
    estimate.SetSigDigits(sp);

    // One Newton pass: w1 := estimate (2 - d estimate), with the cuts of the algorithm.
    const auto newtonPass = [&] {
        w1.Assign(d);
        w1.Multiply(estimate);  // f x
        w2.AssignTwo();
        w2.SetSigDigits(sw);
        w2.Subtract(w1);  // 2 - f x
        w1.Assign(w2);
        w1.Multiply(estimate);  // x (2 - f x)
    };
    bool done = false;
    bool stationary = false;
    int64_t changeDigits = 0;  // k: the last change was below 10^-k
    for (int32_t pass = 0;; ++pass) {
        newtonPass();
        if (done) break;
        estimate.Assign(w1);
        if (pass != 0) {
            // Invariant: `previous` is the estimate of the pass before; w2 is the change.
            w2.Assign(estimate);
            w2.Subtract(previous);
            stationary = w2.IsZero();
            changeDigits = stationary ? 0 : -int64_t{w2.Exponent};
            done = stationary || w2.Exponent == 0 || 4 * changeDigits > w;
        }
        previous.Assign(estimate);
    }

    // The rounding to W digits must be the true one. A change x_i eps_i below 10^-k (1 < x_i <= 10)
    // means a relative error eps_i below 10^-k, so the result, two passes on, is within 10^-4k
    // relative: below 10^-(4k - W - 1) units of its digit W + 1. Where the stop fired so close to
    // its threshold that not one digit past W + 1 is certain, more passes follow; the change of
    // each bounds the error of the estimate it started from, the new result is within its square.
    int64_t certainDigits = stationary ? kReciprocalCheckDigits : 4 * changeDigits - w - 1;
    while (certainDigits < 1) {
        estimate.Assign(w1);
        newtonPass();
        w2.Assign(w1);
        w2.Subtract(estimate);
        certainDigits = w2.IsZero() ? kReciprocalCheckDigits : 2 * -int64_t{w2.Exponent} - w - 1;
    }
    truncation_fix::FixCutDigits(
        w1, static_cast<int32_t>(std::min<int64_t>(w + 1, std::numeric_limits<int32_t>::max())),
        static_cast<int32_t>(std::min(certainDigits, kReciprocalCheckDigits)), [&](const TZorvan& c) {
            // 1/f against c: the order of 1 and c f, both exact.
            TZorvan one;
            one.AssignOne();
            TZorvan product(c);
            product.MultiplyExact(d);
            return truncation_fix::CompareMagnitudes(one, product);
        });
    w1.RoundToPrec();
    result.Assign(w1);
}

}  // namespace

void TZorvan::Reciprocal(int32_t p) {
    ZORVAN_PUBLIC_OP(*this, "Reciprocal");
    const TPrecisionRequest request;
    if (IsZero()) {
        ShowMessage(kMsgDivideByZero);
        return;
    }
    if (!request.Accepts(p)) return;
    TZorvan r;
    if (!short_divisor::ReciprocalOfFraction(*this, p, r)) NewtonReciprocalOfFraction(*this, p, r);
    // 1 / (0.d * 10^E) = (1 / 0.d) * 10^-E.
    const int64_t exponent = int64_t{r.Exponent} - Exponent;
    if (!CheckExponentRange(exponent)) return;
    r.Mantissa.Sign = Mantissa.Sign;
    Assign(r);
    Exponent = static_cast<int32_t>(exponent);
}

void TZorvan::Divide(const TZorvan& x, int32_t p) {
    ZORVAN_PUBLIC_OP(*this, "Divide");
    const TPrecisionRequest request;
    if (x.IsZero()) {
        ShowMessage(kMsgDivideByZero);
        return;
    }
    if (IsZero()) return;
    if (!request.Accepts(p)) return;
    const int32_t sp = p;
    // Both operands as fractions (Exponent 0), so that no intermediate exponent can leave the
    // range where the quotient does not; the exponents come back at the end.
    TZorvan t;
    t.Assign(x, sp);
    t.Exponent = 0;
    t.Reciprocal(p);  // p + 4 digits
    TZorvan dividend;
    dividend.Assign(*this, sp);
    dividend.Exponent = 0;
    TZorvan q(dividend);
    // Cut with s = p, not rounded; a short divisor's reciprocal multiplies in linear time.
    if (!short_divisor::MultiplyByReciprocal(q, t, x)) q.Multiply(t);

    // The quotient is not rounded; where it lies a hair from a cut boundary, q * x against the
    // dividend decides which side the true quotient is on.
    truncation_fix::FixCutDigits(
        q, static_cast<int32_t>(std::min<int64_t>(int64_t{p} + 1, std::numeric_limits<int32_t>::max())),
        kQuotientErrorDigits, [&](const TZorvan& c) {
            TZorvan divisor;
            divisor.Assign(x);
            divisor.Exponent = 0;
            TZorvan product(c);
            product.MultiplyExact(divisor);
            return truncation_fix::CompareMagnitudes(dividend, product);
        });

    const int64_t exponent = int64_t{q.Exponent} + Exponent - x.Exponent;
    if (!CheckExponentRange(exponent)) return;
    Assign(q);
    Exponent = static_cast<int32_t>(exponent);
}

}  // namespace zorvan
