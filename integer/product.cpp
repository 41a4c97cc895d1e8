// The choice of product and square kernel by the operands' lengths, and TInteger::Multiply and Square by it.
//
// Every kernel forms the exact product, so the choice changes speed alone. In every base (10 ..
// 1000000) the lengths choose, from the thresholds of thresholds.h: the lazy-carry schoolbook on
// limbs below kPackedMulThreshold limbs of the shorter operand (kPackedSqrThreshold for a square),
// the transform on packed words where it pays (from kWordNttMulThreshold words, or
// kWordNttSqrThreshold), else Karatsuba on packed words.
#include <algorithm>
#include <cassert>
#include <cstdint>

#include "integer/integer.h"
#include "integer/limbs.h"
#include "integer/thresholds.h"

namespace zorvan {

// The word transform pays only from more words than the packed products' thresholds count limbs
// (and an operand has at least as many limbs as words), so the short products are told apart first.
static_assert(kWordNttMulThreshold >= kPackedMulThreshold && kWordNttSqrThreshold >= kPackedSqrThreshold);

namespace {

// The choice itself, here so that TInteger's products take it inline.
inline int64_t MulByLength(LimbSpan out, ConstLimbSpan a, ConstLimbSpan b, int64_t base) {
    const std::size_t na = a.size();
    const std::size_t nb = b.size();
    if (std::min(na, nb) < kPackedMulThreshold) return LimbsMulBasecase(out, a, b, base);
    if (LimbsWordNttPays(na, nb, base)) {
        LimbsMulWordNtt(out, a, b, base);
        return 0;
    }
    TScratchPad scratch;
    scratch->fDigits.resize(
        LimbsPackedScratch(na, nb, base));  // any content: the kernel writes before it reads
    LimbsMulPacked(out, a, b, LimbSpan(scratch->fDigits), base, kPackedKaratsubaMulThreshold);
    return 0;
}

inline int64_t SqrByLength(LimbSpan out, ConstLimbSpan a, int64_t base) {
    const std::size_t n = a.size();
    if (n < kPackedSqrThreshold) return LimbsSqrBasecase(out, a, base);
    if (LimbsWordNttSqrPays(n, base)) {
        LimbsSqrWordNtt(out, a, base);
        return 0;
    }
    TScratchPad scratch;
    scratch->fDigits.resize(
        LimbsPackedScratch(n, n, base));  // any content: the kernel writes before it reads
    LimbsSqrPacked(out, a, LimbSpan(scratch->fDigits), base, kPackedKaratsubaSqrThreshold);
    return 0;
}

}  // namespace

int64_t LimbsMul(LimbSpan out, ConstLimbSpan a, ConstLimbSpan b, int64_t base) {
    return MulByLength(out, a, b, base);
}
int64_t LimbsSqr(LimbSpan out, ConstLimbSpan a, int64_t base) { return SqrByLength(out, a, base); }

void TInteger::Multiply(const TInteger& x) {
    TScratchPad product;
    Multiply(x, *product);
}

void TInteger::Multiply(const TInteger& x, TInteger& product) {
    assert(HasEngineBase(*this) && HasEngineBase(x));
    assert(&product != this && &product != &x);
    const std::size_t na = fDigits.size();
    const std::size_t nb = x.fDigits.size();
    const int32_t sign = Sign * x.Sign;
    // One limb above the product takes a carry that only operands out of normal form can leave.
    // Every kernel writes each of the na + nb product limbs, so only the guard limb is set here.
    product.fDigits.resize(na + nb + 1);
    product.fDigits[na + nb] =
        MulByLength(LimbSpan(product.fDigits.data(), na + nb), fDigits, x.fDigits, Base);
    // The receiver takes the product's limbs; the pad goes back holding the old ones.
    fDigits.swap(product.fDigits);
    Sign = sign;
    Trim();
}

void TInteger::ReturnStorage(TInteger& pad) noexcept {
    TDigits& lent = pad.fDigits;
    if (fDigits.is_inline() || !lent.is_inline() || fDigits.size() > lent.capacity()) return;
    lent.assign(fDigits.begin(), fDigits.end());  // within the inline capacity: no allocation
    fDigits.swap(lent);
}

void TInteger::Square() {
    assert(HasEngineBase(*this));
    const std::size_t n = fDigits.size();
    TScratchPad product(int64_t{1});
    // Every kernel writes each of the 2n product limbs, so only the guard limb above them is set here.
    product->fDigits.resize(2 * n + 1);
    product->fDigits[2 * n] = SqrByLength(LimbSpan(product->fDigits.data(), 2 * n), fDigits, Base);
    fDigits.swap(product->fDigits);
    Sign = 1;
    Trim();
}

}  // namespace zorvan
