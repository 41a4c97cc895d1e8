// The lazy-carry schoolbook product kernel, and TInteger::Multiply by a 64-bit value.
#include <algorithm>
#include <cstdint>

#include "integer/base_dispatch.h"
#include "integer/integer.h"
#include "integer/lazy_carry.h"
#include "integer/limbs.h"
#include "integer/word_arith.h"

// The row loops are vectorised whenever the vectoriser's cost model finds it pays.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#define ZORVAN_ROW_VECTORISE __attribute__((optimize("vect-cost-model=dynamic")))
#else
#define ZORVAN_ROW_VECTORISE
#endif

namespace zorvan {

// The row loop is the inner loop of every schoolbook product and square; on x86-64 with GCC it
// is also built for AVX2 and picked at load time, where four limb products go in one instruction.
ZORVAN_AVX2_CLONES ZORVAN_ROW_VECTORISE void LimbsAddRowProduct(int64_t* __restrict row,
                                                                const int64_t* __restrict b, std::size_t n,
                                                                uint32_t factor) {
    for (std::size_t j = 0; j < n; ++j) {
        row[j] = static_cast<int64_t>(static_cast<uint64_t>(row[j]) +
                                      static_cast<uint64_t>(static_cast<uint32_t>(b[j])) * factor);
    }
}

namespace {

// row[j] += b[j] * f0 + b[j - 1] * f1 for j <= n (b[-1] and b[n] read as 0): two rows of a product
// in one pass, so each running sum is loaded and stored once per two limb products.
ZORVAN_AVX2_CLONES ZORVAN_ROW_VECTORISE void LimbsAddTwoRowProducts(int64_t* __restrict row,
                                                                    const int64_t* __restrict b,
                                                                    std::size_t n, uint32_t f0, uint32_t f1) {
    row[0] = static_cast<int64_t>(static_cast<uint64_t>(row[0]) +
                                  static_cast<uint64_t>(static_cast<uint32_t>(b[0])) * f0);
    for (std::size_t j = 1; j < n; ++j) {
        row[j] = static_cast<int64_t>(static_cast<uint64_t>(row[j]) +
                                      static_cast<uint64_t>(static_cast<uint32_t>(b[j])) * f0 +
                                      static_cast<uint64_t>(static_cast<uint32_t>(b[j - 1])) * f1);
    }
    row[n] = static_cast<int64_t>(static_cast<uint64_t>(row[n]) +
                                  static_cast<uint64_t>(static_cast<uint32_t>(b[n - 1])) * f1);
}

// out := a * b. Rows b * a[i] are added to the running limb sums without carries; before a pair of
// rows could take a sum to kLazyCarryBound, the limbs touched since the last reduction are reduced.
// So no running sum ever reaches the bound, and one final pass normalizes every limb.
template <class BaseT>
int64_t MulBasecase(int64_t* __restrict out, const int64_t* a, std::size_t na, const int64_t* __restrict b,
                    std::size_t nb, BaseT baseArg) {
    const int64_t base = baseArg;
    const std::size_t size = na + nb;
    std::fill(out, out + size, 0);
    const int64_t rowMax = (base - 1) * (base - 1);
    LazyCarryWindow window;
    // Rows go in pairs (a limb of out takes at most two products from a pair); an odd last row alone.
    std::size_t i = 0;
    for (; i + 1 < na; i += 2) {
        const uint32_t a0 = static_cast<uint32_t>(a[i]);  // limbs are below 10^6 < 2^32
        const uint32_t a1 = static_cast<uint32_t>(a[i + 1]);
        if ((a0 | a1) == 0) continue;
        window.BeforeAdding(out, size, i, i + nb, 2 * rowMax, baseArg);
        LimbsAddTwoRowProducts(out + i, b, nb, a0, a1);
    }
    if (i < na && a[i] != 0) {
        window.BeforeAdding(out, size, i, i + nb - 1, rowMax, baseArg);
        LimbsAddRowProduct(out + i, b, nb, static_cast<uint32_t>(a[i]));
    }
    return NormalizeLimbs(out, 0, size, baseArg);
}

}  // namespace

ZORVAN_LINE_ALIGNED int64_t LimbsMulBasecase(LimbSpan out, ConstLimbSpan a, ConstLimbSpan b, int64_t base) {
    return WithLimbBase(base, [&](auto baseArg) {
        return MulBasecase(out.data(), a.data(), a.size(), b.data(), b.size(), baseArg);
    });
}

void TInteger::Multiply(int64_t v) {
    const uint64_t a = v < 0 ? uint64_t{0} - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    if (a > 2147483647u) {
        // Larger factors go through the general product; the pad holds v exactly, -2^63 included.
        TScratchPad p(v);
        Multiply(*p);
        return;
    }
    const int64_t factor = static_cast<int64_t>(a);
    int64_t carry = WithLimbBase(Base, [&](auto baseArg) {
        const int64_t base = baseArg;
        int64_t c = 0;
        for (int64_t& limb : fDigits) {
            const int64_t t = limb * factor + c;  // below 10^6 * 2^31 + the carry
            c = t / base;
            limb = t % base;
        }
        return c;
    });
    if (carry > 0) {
        const int64_t base = Base;
        std::size_t index = fDigits.size();
        fDigits.resize(fDigits.size() + static_cast<std::size_t>(11 / std::max(GetBasePower(), 1) + 1), 0);
        while (carry > 0) {
            fDigits[index++] = carry % base;
            carry /= base;
        }
    }
    Trim();
    const int32_t vSign = v > 0 ? 1 : (v < 0 ? -1 : 0);
    SetSign(Sign * vSign);
}

}  // namespace zorvan
