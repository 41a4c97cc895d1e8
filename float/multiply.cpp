// TZorvan products and squares: exact, cut to about twice the precision, or rounded to a precision.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "float/constants.h"
#include "float/exponent.h"
#include "float/invariant_check.h"
#include "float/messages.h"
#include "float/precision.h"
#include "float/product_detail.h"
#include "float/zorvan.h"
#include "platform/message_box.h"

namespace zorvan {
namespace {

using product_detail::CutLongProduct;
using product_detail::ProductExponent;


// r := r * x with every digit (x may be r). A zero factor gives zero with Exponent 1. When the
// product's exponent leaves the 32-bit range: message, r unchanged, false.
bool ExactProduct(TZorvan& r, const TZorvan& x) {
    if (r.IsZero() || x.IsZero()) {
        r.AssignZero();
        return true;
    }
    const int64_t a = r.Mantissa.DigitCount();
    const int64_t b = x.Mantissa.DigitCount();
    const int64_t sum = int64_t{r.Exponent} + x.Exponent;
    if (ExponentFits(sum) && ExponentFits(sum - 1)) {
        r.Mantissa.Multiply(x.Mantissa);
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

}  // namespace product_detail

void TZorvan::Multiply(const TZorvan& x) {
    ZORVAN_PUBLIC_OP(*this, "Multiply");
    if (ExactProduct(*this, x)) CutLongProduct(*this, SigDigits);
}

void TZorvan::Multiply(const TZorvan& x, int32_t p) {
    ZORVAN_PUBLIC_OP(*this, "Multiply");
    const TPrecisionRequest request;
    if (!request.Accepts(p)) return;
    // At the top of the range the rounding carry could leave it; RoundToPrec then shows the
    // message and keeps the digits, so the product is formed on a copy and taken only if rounded.
    if (int64_t{Exponent} + x.Exponent >= std::numeric_limits<int32_t>::max()) {
        TZorvan r(*this);
        if (p > r.SigDigits) r.SetSigDigits(p);
        if (!ExactProduct(r, x)) return;
        r.RoundToPrec(p);
        if (r.Mantissa.DigitCount() > p) return;
        Assign(r);
        return;
    }
    const int32_t previous = SigDigits;
    if (p > SigDigits) SetSigDigits(p);
    if (!ExactProduct(*this, x)) {
        SetSigDigits(previous);
        return;
    }
    RoundToPrec(p);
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
