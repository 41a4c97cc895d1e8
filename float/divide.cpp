// TZorvan Divide: the dispatcher and its three quotients (long division, fused Newton, by the reciprocal).
#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "float/divide_detail.h"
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

using reciprocal_detail::CutCopy;
using reciprocal_detail::DoublingNewton;
using reciprocal_detail::FloorMod;
using reciprocal_detail::FractionDigitsOf;

// Moves q, within a relative 10^-(p + 4) of a / b, to the true side of the cut boundary at p + 1
// next to it: the exact comparison of a with c b decides.
void FixQuotientCut(const TZorvan& a, const TZorvan& b, int32_t p, TZorvan& q) {
    truncation_fix::FixCutDigits(q, SaturatedPrecision(int64_t{p} + 1), kFusedCheckDigits,
                                 [&](const TZorvan& c) {
                                     TZorvan product(c);
                                     product.MultiplyExact(b);
                                     return truncation_fix::CompareMagnitudes(a, product);
                                 });
}

// True when the quotient q (Exponent e in 64 bits, SigDigits p) reads as an integer in the Normal
// form at p digits with fewer than p integer digits: digits e + 1 .. p all 0 (digits past the
// mantissa read as 0), 0 < e < p. There the Normal form shows ".0" or not by the mantissa's length.
bool ShowsAsShortInteger(const TZorvan& q, int64_t e, int32_t p) {
    if (e <= 0 || e >= p) return false;
    const int64_t n = q.Mantissa.DigitCount();
    for (int64_t i = e + 1; i <= std::min<int64_t>(p, n); ++i) {
        if (MantissaDigit(q.Mantissa, n, i) != 0) return false;
    }
    return true;
}
}  // namespace

// q := a / b for fractions a, b (Exponent 0, any signs) with a relative error below 10^-(p + 4),
// Sign that of a / b, SigDigits p, digits p + 2 .. p + 4 checked against the cut boundary at p + 1:
// the quotient cut there, and at every shorter length, is the true one. The reciprocal runs only to
// about half the digits; its last Newton step is fused with the product by the dividend.
//
// Error bound, step by step (all quantities positive magnitudes; K = p + 6, n = floor((p + 7) / 2),
// so 2n >= p + 6, m = n + 3, j = p + 7 - n, so n + j - 1 >= p + 6):
// 1. a' = cut(a, K), b' = cut(b, K): a' = a (1 - al), b' = b (1 - be), 0 <= al, be < 10^-(K-1),
//    so a' / b' = (a / b)(1 + d1), |d1| < 1.01 * 10^-(K-1) = 1.01 * 10^-(p+5).
// 2. y = DoublingNewton(b', n): |y - 1/b'| < 2 * 10^-n, 1/b' > 1, so y = (1/b')(1 + ep),
//    |ep| < 2 * 10^-n.
// 3. q0 = cut(cut(a', m) y, m) = a' (1 - al0) y (1 - be0), al0, be0 < 10^-(m-1) = 10^-(n+2), so
//    q0 = (a' / b')(1 + th), |th| < 2 * 10^-n + 2.01 * 10^-(n+2) < 2.1 * 10^-n.
// 4. R = a' - b' q0 exact = -a' th.
// 5. c = cut(cut(y, j) cut(R, j), j) = y R (1 - ga), 0 <= ga < 3 * 10^-(j-1); q = q0 + c exact.
//    q - a' / b' = (a' / b') th - (1/b')(1 + ep) a' th (1 - ga) = (a' / b') th (ga - ep + ep ga),
//    so |q / (a' / b') - 1| < 2.1 * 10^-n (2 * 10^-n + 3 * 10^-(j-1) + 10^-(n+j)) <
//    4.2 * 10^-2n + 6.4 * 10^-(n+j-1) <= 1.07 * 10^-(p+5).
// 6. With step 1: |q / (a / b) - 1| < 1.01 * 10^-(p+5) + 1.07 * 10^-(p+5) + 10^-(2p+9) <
//    10^-(p+4). q lies below 10^E (E its Exponent) and its digit p + 1 has the unit 10^(E-p-1), so
//    the error is below 10^-3 of that unit (the slack covers the true value sitting just above q):
//    FixCutDigits at p + 1 with 3 error digits and the exact comparison of a with c b makes the
//    cut at p + 1 the true one.
// False, q untouched, where an exponent of a cut would not fit 32 bits (it never does here).
bool divide_detail::FusedQuotient(const TZorvan& a, const TZorvan& b, int32_t p, TZorvan& q) {
    const int64_t k = int64_t{p} + kFusedCutExtraDigits;
    const int64_t n = (int64_t{p} + kFusedHalfDigits) / 2;
    const int64_t m = n + 3;
    const int64_t j = int64_t{p} + kFusedHalfDigits - n;
    if (k > std::numeric_limits<int32_t>::max() - 2) return false;

    TZorvan bc = CutCopy(b, k);
    bc.Mantissa.Sign = 1;
    TZorvan ac = CutCopy(a, k);
    ac.Mantissa.Sign = 1;

    TZorvan y(kExactSigDigits);
    DoublingNewton(bc, n, y);

    // The cuts of q0 and c keep up to g - 1 digits more than m and j (g the digits of a limb), so
    // that the two sums below meet their operands' last places a whole number of limbs apart and
    // need no digit shift; a cut to more digits only lowers its error.
    const int64_t g = BaseDigits();
    TZorvan q0 = CutCopy(ac, m);
    q0.MultiplyExact(y);
    const int64_t wanted = FractionDigitsOf(ac) - FractionDigitsOf(bc);  // F(q0) mod g
    q0 = CutCopy(q0, m + FloorMod(wanted + q0.Exponent - m, g));
    TZorvan r(ac);
    TZorvan bq(bc);
    bq.MultiplyExact(q0);
    r.Subtract(bq);  // a' - b' q0, every digit
    if (!r.IsZero()) {
        TZorvan c = CutCopy(y, j);
        c.MultiplyExact(CutCopy(r, j));
        q0.Add(CutCopy(c, j + FloorMod(FractionDigitsOf(q0) + c.Exponent - j, g)));
    }
    if (!q0.IsZero()) q0.Mantissa.Sign = a.Mantissa.Sign * b.Mantissa.Sign;
    q0.SetSigDigits(p);
    FixQuotientCut(a, b, p, q0);
    q = std::move(q0);
    return true;
}

// q := a / b for fractions a, b (Exponent 0, any signs), from the exact quotient of the two cut to
// K = p + 6 digits: Q = floor(A B^s / D) for their mantissas A (la digits) and D (lb digits), with
// s the fewest limbs that give Q at least K digits (A B^s / D >= 10^(la + g s - lb - 1), g the
// digits of a limb). Sign that of a / b, SigDigits p.
// Error bound: a' = cut(a, K), b' = cut(b, K) give a' / b' = (a / b)(1 + d1), |d1| < 1.01 * 10^-(K-1)
// (step 1 of FusedQuotient's bound); Q >= 10^(K-1) is a' / b' scaled and cut toward zero, within a
// relative 10^-(K-1). So |q / (a / b) - 1| < 2.02 * 10^-(p+5) < 10^-(p+4), the bound FusedQuotient
// meets, and the same check of the cut boundary at p + 1 follows.
// False, q untouched, where the base or the divisor's length does not fit the long division or an
// exponent would not fit 32 bits.
bool divide_detail::LongDivisionQuotient(const TZorvan& a, const TZorvan& b, int32_t p, TZorvan& q) {
    const int64_t k = int64_t{p} + kFusedCutExtraDigits;
    if (k > std::numeric_limits<int32_t>::max() - 2) return false;
    const TZorvan bc = CutCopy(b, k);
    const TZorvan ac = CutCopy(a, k);
    const TFloatInt& dividend = ac.Mantissa;
    const TFloatInt& divisor = bc.Mantissa;
    const int64_t base = dividend.Base;
    const std::size_t nd = divisor.fDigits.size();
    if (divisor.Base != base || base != BaseVal() || nd > kLongDivisionMaxLimbs ||
        !LimbsDivRemFits(nd, base)) {
        return false;
    }
    const int64_t g = BaseDigits();
    const int64_t la = dividend.DigitCount();
    const int64_t lb = divisor.DigitCount();
    const std::size_t na = dividend.fDigits.size();
    auto shift = static_cast<std::size_t>(std::max<int64_t>(0, (k - la + lb + g - 1) / g));
    shift = std::max(shift, nd > na ? nd - na : 0);
    const std::size_t nq = na + shift - nd + 1;

    TZorvan result(p);
    result.Mantissa.Base = static_cast<int32_t>(base);
    result.Mantissa.fDigits.resize(nq);
    std::vector<int64_t> work(LimbsDivRemScratch(na, shift));
    LimbsDivRem(result.Mantissa.fDigits, LimbSpan(), dividend.fDigits, shift, divisor.fDigits, work, base);
    result.Mantissa.Sign = a.Mantissa.Sign * b.Mantissa.Sign;
    result.Mantissa.Trim();
    // a' / b' = Q * 10^((Ea - la - g s) - (Eb - lb)), and Q as a fraction has Exponent digits(Q).
    const int64_t exponent = int64_t{result.Mantissa.DigitCount()} +
                             (int64_t{ac.Exponent} - la - g * static_cast<int64_t>(shift)) -
                             (int64_t{bc.Exponent} - lb);
    if (exponent > std::numeric_limits<int32_t>::max() || exponent < std::numeric_limits<int32_t>::min())
        return false;
    result.Exponent = static_cast<int32_t>(exponent);
    FixQuotientCut(a, b, p, result);
    q = std::move(result);
    return true;
}

namespace {

// q := a / b for fractions a, b (Exponent 0, any signs) as the dividend times the reciprocal:
// t = 1/b rounded to p + 4 digits (Reciprocal), q = a t cut with s = p (the short divisor's
// reciprocal multiplies in linear time), and the cut boundary at p + 1 checked.
// Error bound: t = (1/b)(1 + ep) with |ep| <= 5 * 10^-(p+4) (half a unit of digit p + 4 of a value
// in (1, 10]), and the cut product keeps at least 2p + 22 digits, so q = (a / b)(1 + th) with
// |th| < 5.01 * 10^-(p+4). q lies below 10^E (E its Exponent), so the error is below
// 5.01 * 10^(E-p-4), 0.00501 units of q's digit p + 1: below the 10^-2 units kQuotientErrorDigits
// states, and the exact comparison of a with c b settles the cut boundary at p + 1.
// The divisor x may have any Exponent: it stands for the fraction b of the same mantissa, which is
// formed only where the cut boundary needs it (Divide's commonest quotient, by a short integer in
// the series, saves the copy).
void ReciprocalQuotientOf(const TZorvan& a, const TZorvan& x, int32_t p, TZorvan& q) {
    TZorvan t;
    t.Assign(x, p);
    t.Exponent = 0;
    t.Reciprocal(p);  // p + 4 digits
    q.Assign(a, p);
    if (!short_divisor::MultiplyByReciprocal(q, t, x)) q.Multiply(t);

    // The quotient is not rounded; where it lies a hair from a cut boundary, q * b against the
    // dividend decides which side the true quotient is on.
    truncation_fix::FixCutDigits(
        q, static_cast<int32_t>(std::min<int64_t>(int64_t{p} + 1, std::numeric_limits<int32_t>::max())),
        kQuotientErrorDigits, [&](const TZorvan& c) {
            TZorvan b;
            b.Assign(x);
            b.Exponent = 0;
            TZorvan product(c);
            product.MultiplyExact(b);
            return truncation_fix::CompareMagnitudes(a, product);
        });
}

// The checks of Divide, then receiver := receiver / x from the quotient `quotient(a, x, e, q)` forms
// of the dividend as a fraction a (Exponent 0, SigDigits p) and x's mantissa read as a fraction, so
// that no intermediate exponent can leave the range where the quotient does not; the exponents come
// back at the end. The quotient gets e, the Exponent the result will have for a q with Exponent 0.
template <typename TQuotientOf>
void DivideFractions(TZorvan& receiver, const TZorvan& x, int32_t p, const TQuotientOf& quotient) {
    const TPrecisionRequest request;
    if (x.IsZero()) {
        ShowMessage(TMessageId::DivideByZero);
        return;
    }
    if (receiver.IsZero()) return;
    if (!request.Accepts(p)) return;
    TZorvan dividend;
    dividend.Assign(receiver, p);
    dividend.Exponent = 0;
    const int64_t e = int64_t{receiver.Exponent} - x.Exponent;
    TZorvan q;
    quotient(dividend, x, e, q);

    const int64_t exponent = int64_t{q.Exponent} + e;
    if (!CheckExponentRange(exponent)) return;
    receiver.Assign(q);
    receiver.Exponent = static_cast<int32_t>(exponent);
}

// x's mantissa read as a fraction, SigDigits p.
TZorvan FractionOf(const TZorvan& x, int32_t p) {
    TZorvan b;
    b.Assign(x, p);
    b.Exponent = 0;
    return b;
}

}  // namespace

bool divide_detail::ReciprocalQuotient(const TZorvan& a, const TZorvan& b, int32_t p, TZorvan& q) {
    ReciprocalQuotientOf(a, b, p, q);
    return true;
}

void divide_detail::DivideBy(TZorvan& receiver, const TZorvan& x, int32_t p, TQuotient quotient) {
    ZORVAN_PUBLIC_OP(receiver, "Divide");
    DivideFractions(receiver, x, p,
                    [p, quotient](const TZorvan& a, const TZorvan& divisor, int64_t, TZorvan& q) {
                        const TZorvan b = FractionOf(divisor, p);
                        if (!quotient(a, b, p, q)) ReciprocalQuotientOf(a, b, p, q);
                    });
}

void TZorvan::Divide(const TZorvan& x, int32_t p) {
    ZORVAN_PUBLIC_OP(*this, "Divide");
    // Short operands' long-division quotient in stack limbs; every other case by the general path.
    if (!divide_detail::WordQuotient(*this, x, p)) divide_detail::GeneralDivide(*this, x, p);
}

void divide_detail::GeneralDivide(TZorvan& receiver, const TZorvan& x, int32_t p) {
    ZORVAN_PUBLIC_OP(receiver, "Divide");
    DivideFractions(receiver, x, p, [p](const TZorvan& a, const TZorvan& divisor, int64_t e, TZorvan& q) {
        // A short divisor's reciprocal comes by long division and multiplies in linear time.
        const int64_t digits = divisor.Mantissa.DigitCount();
        if (digits <= kShortDivisorMaxDigits) {
            ReciprocalQuotientOf(a, divisor, p, q);
            return;
        }
        const TZorvan b = FractionOf(divisor, p);
        // The long division reads the divisor cut to p + kFusedCutExtraDigits digits; where its
        // base or length does not suit it, it declines and the fused quotient serves.
        const int64_t g = BaseDigits();
        const int64_t cutLimbs = (std::min(digits, int64_t{p} + kFusedCutExtraDigits) + g - 1) / g;
        const bool longDivision = cutLimbs <= static_cast<int64_t>(kLongDivisionMaxLimbs);
        const bool formed = (longDivision && divide_detail::LongDivisionQuotient(a, b, p, q)) ||
                            divide_detail::FusedQuotient(a, b, p, q);
        // A quotient reading as an integer with fewer than p integer digits shows ".0" or not by its
        // mantissa's length, which the rule ties to the quotient by the reciprocal.
        if (!formed || ShowsAsShortInteger(q, int64_t{q.Exponent} + e, p)) ReciprocalQuotientOf(a, b, p, q);
    });
}

}  // namespace zorvan
