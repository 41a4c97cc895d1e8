// TInteger squaring: the schoolbook square kernel (cross products once, doubled) and Square.
#include <algorithm>
#include <cassert>
#include <cstdint>

#include "integer/base_dispatch.h"
#include "integer/integer.h"
#include "integer/lazy_carry.h"
#include "integer/limbs.h"
#include "integer/thresholds.h"

namespace zorvan {
namespace {

// out := a * a: the squares a[i]^2 on the even positions, then each cross product a[i] * a[j]
// (i < j) once, doubled, added without carries under the lazy-carry window of the product kernel.
template <class BaseT>
int64_t SqrBasecase(int64_t* out, const int64_t* a, std::size_t n, BaseT baseArg) {
    const int64_t base = baseArg;
    const std::size_t size = 2 * n;
    if (n == 0) return 0;
    std::fill(out, out + size, 0);
    const int64_t maxProduct = (base - 1) * (base - 1);  // below 10^12, so below kLazyCarryBound
    LazyCarryWindow window;
    window.BeforeAdding(out, size, 0, size - 1, maxProduct, baseArg);
    for (std::size_t i = 0; i < n; ++i) out[2 * i] = a[i] * a[i];
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const uint32_t twice = 2 * static_cast<uint32_t>(a[i]);  // below 2 * 10^6
        if (twice == 0) continue;
        window.BeforeAdding(out, size, 2 * i + 1, i + n - 1, 2 * maxProduct, baseArg);
        LimbsAddRowProduct(out + 2 * i + 1, a + i + 1, n - i - 1, twice);
    }
    return NormalizeLimbs(out, 0, size, baseArg);
}

}  // namespace

int64_t LimbsSqrBasecase(LimbSpan out, ConstLimbSpan a, int64_t base) {
    return WithLimbBase(base,
                        [&](auto baseArg) { return SqrBasecase(out.data(), a.data(), a.size(), baseArg); });
}

void TInteger::Square() {
    assert(HasEngineBase(*this));
    const std::size_t n = fDigits.size();
    TScratchPad product(int64_t{1});
    // Every kernel writes each of the 2n product limbs, so only the guard limb above them is cleared.
    product->fDigits.resize(2 * n + 1);
    product->fDigits[2 * n] = 0;
    const LimbSpan out(product->fDigits.data(), 2 * n);
    const ConstLimbSpan a(fDigits);
    const bool packed = ProductKernels() == TProductKernels::Packed;
    if (packed && LimbsWordNttSqrPays(n, Base)) {
        LimbsSqrWordNtt(out, a, Base);
    } else if (!packed && LimbsNttPays(n, n)) {
        LimbsSqrNtt(out, a, Base);
    } else if (packed && n >= kPackedSqrThreshold) {
        TScratchPad scratch;
        scratch->fDigits.resize(LimbsPackedScratch(n, n, Base));  // any content: the kernel writes before it reads
        LimbsSqrPacked(out, a, LimbSpan(scratch->fDigits), Base, kPackedKaratsubaSqrThreshold);
    } else if (!packed && n >= kKaratsubaSqrThreshold) {
        TScratchPad scratch;
        scratch->fDigits.assign(LimbsKaratsubaScratch(n), 0);
        LimbsSqrKaratsuba(out, a, LimbSpan(scratch->fDigits), Base, kKaratsubaSqrThreshold);
    } else {
        product->fDigits[2 * n] = LimbsSqrBasecase(out, a, Base);
    }
    fDigits.swap(product->fDigits);
    Sign = 1;
    Trim();
}

}  // namespace zorvan
