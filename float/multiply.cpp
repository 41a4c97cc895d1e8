// TZorvan products and squares: exact, cut to about twice the precision, or rounded to a precision.
#include <algorithm>
#include <cassert>
#include <cstdint>
#include <limits>

#include "float/constants.h"
#include "float/exponent.h"
#include "float/invariant_check.h"
#include "float/messages.h"
#include "float/precision.h"
#include "float/product_detail.h"
#include "float/thresholds.h"
#include "float/zorvan.h"
#include "integer/decimal_digits.h"
#include "integer/limbs.h"
#include "integer/short_product.h"
#include "integer/thresholds.h"
#include "platform/message_box.h"

namespace zorvan {
namespace {

using product_detail::CutLongProduct;
using product_detail::ProductExponent;

// r := r * x with every digit (x may be r). A zero factor gives zero with Exponent 1. When the
// product's exponent leaves the 32-bit range: message, r unchanged, false.
bool ExactProduct(TZorvan& r, const TZorvan& x, TInteger* pad = nullptr) {
    if (r.IsZero() || x.IsZero()) {
        r.AssignZero();
        return true;
    }
    const int64_t a = r.Mantissa.DigitCount();
    const int64_t b = x.Mantissa.DigitCount();
    const int64_t sum = int64_t{r.Exponent} + x.Exponent;
    if (ExponentFits(sum) && ExponentFits(sum - 1)) {
        if (pad != nullptr) {
            r.Mantissa.Multiply(x.Mantissa, *pad);
        } else {
            r.Mantissa.Multiply(x.Mantissa);
        }
        r.Exponent = static_cast<int32_t>(ProductExponent(sum, a, b, r.Mantissa.DigitCount()));
        return true;
    }
    // Near the edge of the range the product's length decides: form it aside first.
    TScratchPad product(r.Mantissa);
    product->Multiply(x.Mantissa);
    const int64_t e = ProductExponent(sum, a, b, product->DigitCount());
    if (!CheckExponentRange(e)) return false;
    r.Mantissa.Assign(*product);
    r.Exponent = static_cast<int32_t>(e);
    return true;
}

// r := r^2 with every digit; the same rules as ExactProduct.
bool ExactSquare(TZorvan& r) {
    if (r.IsZero()) {
        r.AssignZero();
        return true;
    }
    const int64_t a = r.Mantissa.DigitCount();
    const int64_t sum = 2 * int64_t{r.Exponent};
    if (ExponentFits(sum) && ExponentFits(sum - 1)) {
        r.Mantissa.Square();
        r.Exponent = static_cast<int32_t>(ProductExponent(sum, a, a, r.Mantissa.DigitCount()));
        return true;
    }
    TScratchPad square(r.Mantissa);
    square->Square();
    const int64_t e = ProductExponent(sum, a, a, square->DigitCount());
    if (!CheckExponentRange(e)) return false;
    r.Mantissa.Assign(*square);
    r.Exponent = static_cast<int32_t>(e);
    return true;
}

}  // namespace

namespace product_detail {

// Exponent of a product: 0.A * 0.B = 0.C * 10^(c - a - b), so the sum of the exponents plus
// c - a - b, where c is a + b or a + b - 1 for non-zero factors.
int64_t ProductExponent(int64_t exponentSum, int64_t a, int64_t b, int64_t c) {
    return exponentSum + c - a - b;
}

// Cutting rule: with c the product's digit count and g = GetBasePower, excess = c - 16 - g - 2s;
// when it is positive, excess div g whole limbs are dropped from the bottom (truncation toward zero,
// Exponent unchanged). A product longer than 2s + 16 + g digits keeps from 2s + 16 + g to fewer
// than 2s + 16 + 2g digits.
void CutLongProduct(TZorvan& r, int64_t s) {
    const int64_t g = r.GetBasePower();
    const int64_t excess = r.Mantissa.DigitCount() - kCutExtraDigits - g - 2 * s;
    if (excess <= 0) return;
    const int64_t limbs = std::min<int64_t>(excess / g, std::numeric_limits<int32_t>::max());
    r.ShiftRightBase(static_cast<int32_t>(limbs));
}

// The rounded product from the top of the product only (see product_detail.h).
//
// Let P be the exact product of the magnitudes, with c digits, and k = c - p > 0. Rounding to p
// digits half away from zero (RoundToPrec) keeps floor(P / 10^k) and adds one unit when digit k - 1
// is 5 or more: the result, the Exponent included, depends on P only through floor(P / U) with
// U = 10^(k - 1) (and c, which floor(P / U) fixes, since U < 10^(c - 1)).
//
// LimbsMulHigh cut at word column t gives L with L <= P < L + (m + 1) W^(t + 1), W = 10^w the
// packed word base (w digits per word), m the shorter packed length. With m + 1 < 10^dm (dm = digits
// of m + 1) and e = w (t + 1) + dm, P - L < 10^e. Write L mod U = H 10^e + R with R < 10^e, H the k - 1 - e
// digits of L at positions e .. k - 2. When some digit of L at positions e + 1 .. k - 2 is not 9,
// H <= 10^(k - 1 - e) - 11, so (L mod U) + (P - L) < (H + 2) 10^e < U: no carry from the dropped
// part reaches digit k - 1, floor(P / U) = floor(L / U), and c = L's digit count. Rounding L then
// leaves every limb, the Exponent and SigDigits as rounding P does. When those digits are all 9
// (a product within about 10^-kGuard units of a rounding or carry boundary, exact ones included) the
// full product decides. The argument holds for any count of digits checked, one at least: kGuard
// only sets how rarely the full product is needed.
//
// t is the largest column with e + 1 + kGuard <= k - 2 for the smallest possible k, a + b - 1 - p,
// so kGuard digits at least are checked. L has a + b - 1 digits at least: the pair of the top words
// (column pa + pb - 2 >= t) is in it, and a_top W^(pa - 1) >= 10^(a - 1), b_top W^(pb - 1) >= 10^(b - 1).
//
// A zero factor has one limb at most, so the length check below sends it to the full product.
bool RoundedHighProduct(TZorvan& r, const TZorvan& x, int32_t p) {
    constexpr int64_t kGuard = kProductGuardDigits;
    static_assert(kShortProductMinWords >= 2, "a zero factor must fail the length check");
    const TInteger& am = r.Mantissa;
    const TInteger& bm = x.Mantissa;
    assert(HasEngineBase(am) && HasEngineBase(bm));  // as for every product of the integer engine
    const int64_t sum = int64_t{r.Exponent} + x.Exponent;
    // Every Exponent the product and its rounding carry can take is in range.
    if (!ExponentFits(sum - 1) || !ExponentFits(sum + 1)) return false;
    const int64_t base = am.Base;
    const std::size_t la = am.fDigits.size();
    const std::size_t lb = bm.fDigits.size();
    const std::size_t pa = LimbsPackedLength(la, base);
    const std::size_t pb = LimbsPackedLength(lb, base);
    const std::size_t m = std::min(pa, pb);
    if (m < kShortProductMinWords || (m >= kShortProductNttWords && LimbsWordNttPays(la, lb, base)))
        return false;
    const int64_t a = am.DigitCount();
    const int64_t b = bm.DigitCount();
    const int64_t w = int64_t{r.GetBasePower()} * static_cast<int64_t>(LimbsPerWord(base));
    const int64_t dm = DecimalDigitCount(static_cast<int64_t>(m) + 1);
    const int64_t room = a + b - 1 - p - 3 - kGuard - dm;  // w (t + 1) <= room
    if (room < w) return false;                            // no cut column t >= 0
    const auto t = static_cast<std::size_t>(room / w - 1);
    // Too few columns left out to pay for the split (measured at 5000 digits, p from 1.5 to 1.9
    // times the operands' length: the full product takes 0.73 to 0.82 of the high product's time).
    if (2 * t < m) return false;

    TScratchPad high;
    TDigits& limbs = high->fDigits;
    limbs.resize(la + lb);
    LimbsMulHigh(LimbSpan(limbs), ConstLimbSpan(am.fDigits), ConstLimbSpan(bm.fDigits), t, base);
    high->Sign = 1;
    high->Trim();
    const int64_t c = high->DigitCount();
    const int64_t k = c - p;
    const int64_t e = w * static_cast<int64_t>(t + 1) + dm;
    assert(e + 1 + kGuard <= k - 2);
    // Looks for a digit other than 9 at positions e + 1 .. k - 2, from the top.
    const int64_t g = r.GetBasePower();
    bool decided = false;
    for (int64_t q = k - 2; q > e && !decided; --q) {
        const int64_t limb = limbs[static_cast<std::size_t>(q / g)];
        decided = limb / kPowersOfTen[static_cast<std::size_t>(q % g)] % 10 != 9;
    }
    if (!decided) return false;
    const int32_t sign = r.Mantissa.Sign * x.Mantissa.Sign;
    r.Mantissa.fDigits.swap(limbs);
    r.Mantissa.Sign = sign;
    r.Exponent = static_cast<int32_t>(ProductExponent(sum, a, b, c));
    if (p > r.SigDigits) r.SetSigDigits(p);
    r.RoundToPrec(p);
    return true;
}

// r := r * x rounded to p from the exact product. At the top of the range the rounding carry
// could leave it; RoundToPrec then shows the message and keeps the digits, so there the product is
// formed on a copy and taken only if rounded. Elsewhere the product reads no SigDigits and
// RoundToPrec raises them to p: until the product is taken nothing of r changes, also when it runs
// out of memory.
void RoundedFullProduct(TZorvan& r, const TZorvan& x, int32_t p) {
    if (int64_t{r.Exponent} + x.Exponent >= std::numeric_limits<int32_t>::max()) {
        TZorvan product(r);
        if (p > product.SigDigits) product.SetSigDigits(p);
        if (!ExactProduct(product, x)) return;
        product.RoundToPrec(p);
        if (product.Mantissa.DigitCount() > p) return;
        r.Assign(product);
        return;
    }
    // The exact product of inline factors may outgrow the inline limbs and the rounded one fit them
    // again: then the product's pad takes its heap buffer back, and neither allocates next time.
    const TDigits& limbs = r.Mantissa.fDigits;
    if (limbs.is_inline() && limbs.size() + x.Mantissa.fDigits.size() + 1 > TDigits::kInlineLimbs) {
        TScratchPad product;
        if (!ExactProduct(r, x, &*product)) return;
        r.RoundToPrec(p);
        r.Mantissa.ReturnStorage(*product);
        return;
    }
    if (!ExactProduct(r, x)) return;
    r.RoundToPrec(p);
}

void GeneralCutProduct(TZorvan& r, const TZorvan& x) {
    if (ExactProduct(r, x)) CutLongProduct(r, r.SigDigits);
}

}  // namespace product_detail

// Short factors take the word path (kWordProductMaxLimbs), every other the exact product and the cut.
void TZorvan::Multiply(const TZorvan& x) {
    ZORVAN_PUBLIC_OP(*this, "Multiply");
    const bool shortFactors =
        Mantissa.fDigits.size() <= kWordProductMaxLimbs && x.Mantissa.fDigits.size() <= kWordProductMaxLimbs;
    if (!shortFactors || !product_detail::WordCutProduct(*this, x))
        product_detail::GeneralCutProduct(*this, x);
}

void TZorvan::Multiply(const TZorvan& x, int32_t p) {
    ZORVAN_PUBLIC_OP(*this, "Multiply");
    // Short factors: the word path (kWordProductMaxLimbs), then the long word path up to
    // kWordProductLongMaxLimbs; long ones compared with p: the high
    // product; the full product where both decline. A p within 1 .. kMaxPrecision is accepted at
    // every depth of requests, and the word path asks nothing of its own: there the request is
    // left out; every other p gets its check and message.
    const std::size_t la = Mantissa.fDigits.size();
    const std::size_t lb = x.Mantissa.fDigits.size();
    if (p >= 1 && p <= kMaxPrecision) {
        if (la <= kWordProductMaxLimbs && lb <= kWordProductMaxLimbs) {
            if (product_detail::WordRoundedProduct(*this, x, p)) return;
        } else if (la <= kWordProductLongMaxLimbs && lb <= kWordProductLongMaxLimbs) {
            if (product_detail::WordLongRoundedProduct(*this, x, p)) return;
        }
    }
    const TPrecisionRequest request;
    if (!request.Accepts(p)) return;
    if (!product_detail::RoundedHighProduct(*this, x, p)) product_detail::RoundedFullProduct(*this, x, p);
}

void TZorvan::MultiplyExact(const TZorvan& x) {
    ZORVAN_PUBLIC_OP(*this, "MultiplyExact");
    ExactProduct(*this, x);
}

void TZorvan::Square(int32_t p) {
    ZORVAN_PUBLIC_OP(*this, "Square");
    const TPrecisionRequest request;
    if (!request.Accepts(p)) return;
    if (!ExactSquare(*this)) return;
    if (p > SigDigits) SetSigDigits(p);
    CutLongProduct(*this, p);
}

void TZorvan::SquareExact() {
    ZORVAN_PUBLIC_OP(*this, "SquareExact");
    ExactSquare(*this);
}

}  // namespace zorvan
