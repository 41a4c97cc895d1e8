// The exponent and cutting rules of TZorvan::Multiply, shared with the short-divisor product.
#pragma once

#include <cstdint>

namespace zorvan {

class TZorvan;

namespace product_detail {

// Exponent of a product of non-zero factors with a and b digits, exponent sum `exponentSum`, whose
// exact product has c digits.
int64_t ProductExponent(int64_t exponentSum, int64_t a, int64_t b, int64_t c);

// The cutting rule of Multiply(x) for an exact product r at precision s: drops whole low limbs
// beyond 2s + 16 + GetBasePower digits (truncation toward zero, Exponent unchanged).
void CutLongProduct(TZorvan& r, int64_t s);

// r := r * x rounded to p digits exactly as Multiply(x, p) leaves it (every limb, Exponent,
// SigDigits), formed from the top columns of the product only, when the fast paths are chosen, both
// factors are long compared with p (so that the columns left out pay) and the product is not
// within about 10^-12 units of a rounding boundary. Otherwise false, r unchanged: the caller forms
// the full product. x may be r.
bool RoundedHighProduct(TZorvan& r, const TZorvan& x, int32_t p);

}  // namespace product_detail
}  // namespace zorvan
