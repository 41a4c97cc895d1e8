// The schoolbook square kernel: cross products once, doubled, under lazy carries.
#include <algorithm>
#include <cstdint>

#include "integer/base_dispatch.h"
#include "integer/lazy_carry.h"
#include "integer/limbs.h"
#include "integer/word_arith.h"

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

ZORVAN_LINE_ALIGNED int64_t LimbsSqrBasecase(LimbSpan out, ConstLimbSpan a, int64_t base) {
    return WithLimbBase(base,
                        [&](auto baseArg) { return SqrBasecase(out.data(), a.data(), a.size(), baseArg); });
}

}  // namespace zorvan
