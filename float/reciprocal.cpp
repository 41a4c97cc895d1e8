// TZorvan reciprocal: Newton at doubling precision and from an 80-bit start; the cuts the quotients share.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "float/constants.h"
#include "float/exponent.h"
#include "float/invariant_check.h"
#include "float/limb_digits.h"
#include "float/messages.h"
#include "float/precision.h"
#include "float/reciprocal_detail.h"
#include "float/short_divisor.h"
#include "float/thresholds.h"
#include "float/truncation_fix.h"
#include "float/zorvan.h"
#include "integer/limbs.h"
#include "platform/message_box.h"

namespace zorvan {
namespace {

// The 80-bit start of both paths: the reciprocal of the leading kReciprocalStartDigits digits of
// f (d = f with Exponent 0), read back with 18 digits; SigDigits s.
void StartEstimate(const TZorvan& x, int32_t s, TZorvan& estimate) {
    TZorvan d(s);
    d.Assign(x);
    d.Exponent = 0;
    d.Trunc(kReciprocalStartDigits);
    long double f = 0.0L;
    d.ConvertToExtended(f);  // Exponent 0: cannot fail
    f = 1.0L / f;
    if (f < 0) f = -f;
    estimate.Assign(f);
    estimate.SetSigDigits(s);
}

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
void NewtonReciprocal(const TZorvan& x, int32_t p, TZorvan& result) {
    const int64_t w = int64_t{p} + kReciprocalGuardDigits;
    const int32_t sp = p;
    const int32_t sw = SaturatedPrecision(w);
    TZorvan d(sp), estimate(sp), previous(sp), w1(sp), w2(sp);

    StartEstimate(x, sp, estimate);
    d.Assign(x, sp);
    d.Exponent = 0;
    d.Mantissa.Sign = 1;  // 0.1 <= d < 1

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

// x (Exponent below k) cut toward zero to at most k >= 1 significant digits, Exponent unchanged,
// SigDigits kExactSigDigits; only the limbs kept are read, in one pass that drops the whole limbs
// below the cut and shifts out the remaining digits.
// CutCopyInto writes it into c (not x), whose limb storage is reused.
void CutCopyInto(const TZorvan& x, int64_t k, TZorvan& c) {
    c.SetSigDigits(kExactSigDigits);
    const int64_t n = x.Mantissa.DigitCount();
    const int64_t position = k - int64_t{x.Exponent};
    if (x.IsZero() || x.Mantissa.Base != BaseVal() || position < 1 ||
        position > std::numeric_limits<int32_t>::max()) {
        c.Mantissa.Base = BaseVal();
        c.Assign(x, kExactSigDigits);
        if (!c.IsZero() && c.Mantissa.DigitCount() > k) c.Trunc(SaturatedPrecision(position));
        return;
    }
    c.Exponent = x.Exponent;
    c.Mantissa.AssignShiftedRight(x.Mantissa, n > k ? n - k : 0);
}

TZorvan CutCopyOf(const TZorvan& x, int64_t k) {
    TZorvan c(kExactSigDigits);
    CutCopyInto(x, k, c);
    return c;
}

using reciprocal_detail::FractionDigitsOf;

__extension__ typedef unsigned __int128 TUint128;

// The fast paths' start: 1/f15 for f15 = d cut to kReciprocalStartDigits (15) digits, as
// x_0 = floor(10^32 / M) * 10^-17 with M = f15 * 10^15 < 10^15 read in 64 bits (10^32 / M lies
// in (10^17, 10^18], so it fits too): 0 <= 1/f15 - x_0 < 10^-17, within the 10^-16 that step 1
// below allows for the 80-bit reading back. SigDigits kExactSigDigits.
void FastStartEstimate(const TZorvan& d, TZorvan& estimate) {
    const TZorvan c = CutCopyOf(d, kReciprocalStartDigits);
    uint64_t m = 0;
    for (size_t i = c.Mantissa.fDigits.size(); i-- > 0;) {
        m = m * static_cast<uint64_t>(c.Mantissa.Base) + static_cast<uint64_t>(c.Mantissa.fDigits[i]);
    }
    for (int64_t k = c.Mantissa.DigitCount(); k < kReciprocalStartDigits; ++k) m *= 10;
    constexpr uint64_t kTen16 = 10000000000000000ULL;
    const TUint128 ten32 = static_cast<TUint128>(kTen16) * kTen16;
    estimate.Assign(static_cast<int64_t>(ten32 / m), kExactSigDigits);
    estimate.Exponent -= 17;
}

// e := 1 - a with every digit, SigDigits kExactSigDigits. For a > 0 with F >= 0 digits after the
// point it is |10^F - m| * 10^-F for a's mantissa m, formed on the limbs: 10^F is one digit in one
// limb, so no digit shift is needed, and the result has the F digits after the point that the sum
// gives it.
void OneMinus(const TZorvan& a, TZorvan& e) {
    const int64_t f = FractionDigitsOf(a);
    e.SetSigDigits(kExactSigDigits);
    if (a.Mantissa.Sign <= 0 || f < 0 || a.Mantissa.Base != e.Mantissa.Base) {
        e.AssignOne();
        e.SetSigDigits(kExactSigDigits);
        e.Subtract(a);
        return;
    }
    e.Mantissa.AssignPowerOfTenDifference(a.Mantissa, f);
    if (e.Mantissa.IsZero()) {
        e.AssignZero();
        return;
    }
    e.Exponent = static_cast<int32_t>(int64_t{e.Mantissa.DigitCount()} - f);
}

}  // namespace

// The passes of steps 1 to 3 below, from FastStartEstimate's start; a finalDigits of
// kFastReciprocalStartDigits or less runs no pass.
void reciprocal_detail::DoublingNewton(const TZorvan& d, int64_t finalDigits, TZorvan& estimate) {
    FastStartEstimate(d, estimate);

    std::vector<int64_t> targets;
    for (int64_t n = finalDigits; n > kFastReciprocalStartDigits; n = (n + 2) / 2) {
        targets.push_back(n);
        if (n <= 2 * kFastReciprocalStartDigits - 1) break;
    }

    TZorvan cutF(kExactSigDigits), e(kExactSigDigits), v(kExactSigDigits);
    for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
        const int64_t n = *it;
        CutCopyInto(d, n + 3, cutF);   // Exponent 0: n + 3 digits after the point
        cutF.MultiplyExact(estimate);  // f' x
        OneMinus(cutF, e);             // 1 - f' x
        e.Trunc(SaturatedPrecision(n + 2));
        if (e.IsZero()) continue;  // x + 0: the bound of step 2 holds as it stands
        v.Assign(estimate, kExactSigDigits);
        v.MultiplyExact(e);
        // Cut at 10^-(n+1) or a little further right, where the estimate's last place lies a whole
        // number of limbs away (the sum then needs no digit shift); a finer cut only lowers v's error.
        v.Trunc(SaturatedPrecision(n + 1 + FloorMod(FractionDigitsOf(estimate) - (n + 1), BaseDigits())));
        estimate.Add(v);
    }
}

namespace {

using reciprocal_detail::DoublingNewton;
using reciprocal_detail::FloorMod;

// The same result as NewtonReciprocalOfFraction (1 / f rounded to W = p + 4 digits, with the same
// limbs, Exponent and SigDigits W), by Newton passes at doubling precision: only the last one
// works with about W digits.
//
// Error bound, step by step (r = 1/f, 1 < r < 10 for the f that reach here, all errors absolute):
// 1. Start: f15 = f cut to 15 digits, 0.1 <= f15 <= f, f - f15 < 10^-15, so
//    0 <= 1/f15 - r = (f - f15) / (f f15) < 10^-15 / 10^-2 = 10^-13. The start x_0 of
//    FastStartEstimate lies below 1/f15 by less than 10^-17 (any start within 10^-16 of 1/f15
//    would do). So |x_0 - r| < 2 * 10^-12: eta_0 < 2 * 10^-m with m = kFastReciprocalStartDigits = 12.
// 2. A pass from x (|x - r| < 2 * 10^-m, so x < 11) aiming at n <= 2m - 1:
//      f' = f cut at 10^-(n+3)       0 <= f - f' < 10^-(n+3)
//      e  = 1 - f' x  exact, e' = e cut at 10^-(n+2)        |e - e'| < 10^-(n+2)
//      v  = x e'      exact, v' = v cut at 10^-(n+1)        |v - v'| < 10^-(n+1)
//      x+ = x + v'    exact.
//    The exact pass y = x + x (1 - f x) has r - y = f (r - x)^2, so 0 <= r - y < 4 * 10^-2m
//    <= 0.4 * 10^-n. And x+ - y = x ((e' - e) + (f - f') x) + (v' - v), so
//    |x+ - y| < 11 * 10^-(n+2) + 121 * 10^-(n+3) + 10^-(n+1) < 0.34 * 10^-n.
//    Hence |x+ - r| < 0.74 * 10^-n < 2 * 10^-n: the invariant holds with m := n.
// 3. The schedule runs backwards from the last n = W + 5, each n before it ceil((n + 1) / 2), until
//    one is at most 23 = 2 * 12 - 1; so every pass meets n <= 2m - 1.
// 4. After the last pass |x - r| < 2 * 10^-(W+5). The approximation lies in [0.9, 11), so its digit
//    W + 1 has a unit of at least 10^-(W+1) (Exponent 0 or more): the error is below 10^-3 of that
//    unit, and FixCutDigits at W + 1 with 3 error digits, with the exact comparison of 1 and c f
//    near a boundary, makes the cut at W + 1 the true one. Rounding at W then gives the correctly
//    rounded reciprocal, exactly the digits the reference leaves: both mantissas hold more than W
//    digits before the rounding (the fast one gains trailing zeros up to W + 2 digits where it is
//    shorter), so both round to the same W digits, in the same limbs.
//
// Where the rounded value's digit W is 0, the reference's mantissa may hold fewer than W digits:
// as many as its passes left (its iterates carry trailing zeros), where its last iterate held no
// more than W digits. Its lengths follow from its cutting rules alone. With F(z) the digits of z
// after the point and L the digits of x's mantissa (trailing zeros counted), while no product is
// cut: F(d) = L; the start has 18 digits and lies in (1, 10], so F(x_0) >= 16; a pass gives
// F(d x) = L + F(x), F(2 - d x) = F(d x) (a sum keeps the larger count of fraction digits) and
// F(x') = F(2 - d x) + F(x) = L + 2 F(x). So F(x_1) >= L + 32, F(x_2) >= 3L + 64, and the
// reference runs at least three passes (its first change is measured after the second), so its
// last iterate, formed from x_2 or a later one and above 1, holds at least 7L + 129 digits. A
// product that is cut keeps at least 2p + 22 digits (2W + 22 for x'), more than W + 1 with every
// later count growing from there. So for 7L + 129 > W the reference's last iterate holds more
// than W digits, FixCutDigits leaves at least W + 1 (both mantissas show the true reciprocal cut
// at W + 1 there) and the rounding at W, which reads digit W + 1 only, leaves the same W digits in
// the same limbs on both paths.
bool ReferenceKeepsFullLength(int64_t mantissaDigits, int64_t w) { return 7 * mantissaDigits + 129 > w; }

// The other case, 7L + 129 <= W (so W >= 136, far past the start's 18 digits), where the
// reference's start is exactly 1/f (d x_0 = 1 exactly): each pass then keeps the value, the first
// change is zero and the reference stops after its third pass. Only the lengths move: d x_0 = 1
// has L + F(x_0) + 1 digits, cut by the product rule at s = p; 2 - d x = 1 keeps them; x' = (2 - d
// x) x has F(2 - d x) + digits(x) digits, cut at s = W (whole zero limbs dropped, the value stays).
// FixCutDigits finds 1/f equal to its cut at W + 1 and keeps at most W + 1 digits, the rounding at
// most W: the result is 1/f with min(n, W) digits, n those of the third iterate. False, result
// untouched, where the start is not exact: the reference then runs.
bool ExactStartReciprocal(const TZorvan& x, int32_t p, TZorvan& result) {
    const int64_t w = int64_t{p} + kReciprocalGuardDigits;
    TZorvan start(p);
    StartEstimate(x, p, start);
    TZorvan d(kExactSigDigits);
    d.Assign(x, kExactSigDigits);
    d.Exponent = 0;
    d.Mantissa.Sign = 1;
    TZorvan product(start);
    product.MultiplyExact(d);
    TZorvan one;
    one.AssignOne();
    if (product.Compare(one) != 0) return false;

    const int64_t g = BaseDigits();
    const auto cut = [g](int64_t digits, int64_t s) {
        const int64_t excess = digits - kCutExtraDigits - g - 2 * s;
        return excess > 0 ? digits - g * (excess / g) : digits;
    };
    const int64_t l = d.Mantissa.DigitCount();
    const int64_t exponent = start.Exponent;  // 1, or 2 for 1/f = 10
    int64_t digits = start.Mantissa.DigitCount();
    for (int pass = 0; pass < 3; ++pass) {
        const int64_t product1 = cut(l + (digits - exponent) + 1, p);  // d x = 1
        digits = cut((product1 - 1) + digits, w);                      // (2 - d x) x
    }
    const int64_t length = std::min(digits, w);
    start.StripTrailingZeros();
    const int64_t short_ = start.Mantissa.DigitCount();
    if (length < short_ || length > std::numeric_limits<int32_t>::max()) return false;
    start.Mantissa.ShiftLeftNum(static_cast<int32_t>(length - short_));
    start.SetSigDigits(SaturatedPrecision(w));
    result.Assign(start);
    return true;
}

// Returns false, result untouched, where the rounded value's digit W is 0 and neither of the two
// cases above settles the reference's length (see Reciprocal).
bool FastReciprocal(const TZorvan& x, int32_t p, TZorvan& result) {
    const int64_t w = int64_t{p} + kReciprocalGuardDigits;
    const int32_t sw = SaturatedPrecision(w);

    TZorvan d(kExactSigDigits);
    d.Assign(x, kExactSigDigits);
    d.Exponent = 0;
    d.Mantissa.Sign = 1;  // 0.1 <= d < 1

    TZorvan estimate(kExactSigDigits);
    DoublingNewton(d, w + kFastReciprocalFinalExtraDigits, estimate);

    // The passes leave a short mantissa where a correction cut to zero (1/f = 2.5, or 1/f with a
    // long run of zeros); the reference's mantissa always holds more than W digits. Trailing zeros
    // up to W + 2 digits make the rounding below leave the same W digits in the same limbs.
    const int64_t digits = estimate.Mantissa.DigitCount();
    if (digits < w + 2) estimate.Mantissa.ShiftLeftNum(static_cast<int32_t>(w + 2 - digits));
    estimate.SetSigDigits(sw);
    truncation_fix::FixCutDigits(
        estimate, static_cast<int32_t>(std::min<int64_t>(w + 1, std::numeric_limits<int32_t>::max())),
        kFastReciprocalCheckDigits, [&](const TZorvan& c) {
            // 1/f against c: the order of 1 and c f, both exact.
            TZorvan one;
            one.AssignOne();
            TZorvan product(c);
            product.MultiplyExact(d);
            return truncation_fix::CompareMagnitudes(one, product);
        });
    // The rounded mantissa holds W digits, or W + 1 (10 followed by zeros) where the rounding
    // carried to 1/f = 10, which the reference's rounding forms alike.
    estimate.RoundToPrec();
    const int64_t rounded = estimate.Mantissa.DigitCount();
    if (MantissaDigit(estimate.Mantissa, rounded, w) == 0 &&
        !ReferenceKeepsFullLength(d.Mantissa.DigitCount(), w)) {
        return ExactStartReciprocal(x, p, result);
    }
    result.Assign(estimate);
    return true;
}

// The checks of Reciprocal, then x := 1/x from the reciprocal `reciprocal(x, p, r)` forms of x's
// mantissa read as a fraction (NewtonReciprocalOfFraction where it declines).
template <typename TReciprocal>
void ReciprocalOf(TZorvan& x, int32_t p, const TReciprocal& reciprocal) {
    const TPrecisionRequest request;
    if (x.IsZero()) {
        ShowMessage(TMessageId::DivideByZero);
        return;
    }
    if (!request.Accepts(p)) return;
    TZorvan r;
    if (!reciprocal(x, p, r)) NewtonReciprocal(x, p, r);
    // 1 / (0.d * 10^E) = (1 / 0.d) * 10^-E.
    const int64_t exponent = int64_t{r.Exponent} - x.Exponent;
    if (!CheckExponentRange(exponent)) return;
    r.Mantissa.Sign = x.Mantissa.Sign;
    x.Assign(r);
    x.Exponent = static_cast<int32_t>(exponent);
}

}  // namespace

void reciprocal_detail::NewtonReciprocalOfFraction(const TZorvan& x, int32_t p, TZorvan& result) {
    NewtonReciprocal(x, p, result);
}

bool reciprocal_detail::FastReciprocalOfFraction(const TZorvan& x, int32_t p, TZorvan& result) {
    return FastReciprocal(x, p, result);
}

TZorvan reciprocal_detail::CutCopy(const TZorvan& x, int64_t k) { return CutCopyOf(x, k); }

void reciprocal_detail::ReciprocalBy(TZorvan& x, int32_t p, TReciprocalOfFraction reciprocal) {
    ZORVAN_PUBLIC_OP(x, "Reciprocal");
    ReciprocalOf(x, p, reciprocal);
}

void TZorvan::Reciprocal(int32_t p) {
    ZORVAN_PUBLIC_OP(*this, "Reciprocal");
    // A mantissa of at most kShortDivisorMaxDigits digits by long division, any other by the
    // doubling Newton. Each declines where the rounded reciprocal ends in a zero digit and it cannot
    // form the length the rule asks for (see the declaration); Newton's iteration from an 80-bit
    // start, whose length that rule names, then serves.
    ReciprocalOf(*this, p, [](const TZorvan& x, int32_t q, TZorvan& r) {
        return short_divisor::ReciprocalOfFraction(x, q, r) || FastReciprocal(x, q, r);
    });
}

}  // namespace zorvan
