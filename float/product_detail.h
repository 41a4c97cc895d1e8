// The exponent and cutting rules of TZorvan::Multiply, shared with the short-divisor product, and the two
// algorithms of the rounded product.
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

// The two algorithms of Multiply(x, p), which tries the first and takes the second when it
// declines. Both leave what the rule of Multiply(x, p) in float/zorvan.h says, x may be r, and p
// is a precision already accepted.
//
// r := r * x rounded to p from the top columns of the product only, when both factors are long
// compared with p (so that the columns left out pay; see kProductGuardDigits) and the product is
// not within about 10^-kProductGuardDigits units of a rounding boundary. Otherwise false, r unchanged.
bool RoundedHighProduct(TZorvan& r, const TZorvan& x, int32_t p);
// r := r * x rounded to p from the exact product, for every r and x.
void RoundedFullProduct(TZorvan& r, const TZorvan& x, int32_t p);

// The word paths (float/word_product.cpp), tried first by Multiply(x, p) and Multiply(x): for
// base-1000000 mantissas of at most kWordProductMaxLimbs limbs each, or a zero factor, the product
// formed in local words and written once, leaving every limb, Exponent and SigDigits as the
// general path does. They decline (false, r unchanged) when the result would not fit the inline
// limbs or its Exponent could come near the ends of the range. x may be r.
bool WordRoundedProduct(TZorvan& r, const TZorvan& x, int32_t p);
bool WordCutProduct(TZorvan& r, const TZorvan& x);
// The long word path of Multiply(x, p), tried for factors beyond the short ones: both base-1000000
// mantissas of at most kWordProductLongMaxLimbs limbs, non-zero, the product formed and rounded in
// local words and written once (r's limbs grow where they are too few). Declines (false, r
// unchanged) a zero factor, exponents near the ends of the range, and two long factors rounded to
// a short p, where the high product is faster (kWordProductLongHighMinLimbs). x may be r.
bool WordLongRoundedProduct(TZorvan& r, const TZorvan& x, int32_t p);
// The division of the word paths, for the tests: v = q 10^k + rem for 1 <= k <= 19 and v below
// 10^k 2^64 by a multiplication with a precomputed inverse; returns q.
__extension__ uint64_t DividePowerOfTenForTest(unsigned __int128 v, int32_t k, uint64_t& rem);
// The general path of Multiply(x): the exact product, then CutLongProduct at r's SigDigits.
void GeneralCutProduct(TZorvan& r, const TZorvan& x);

}  // namespace product_detail
}  // namespace zorvan
