// Products of limb spans packed into words of 10^15 to 10^18: the 128-bit schoolbook, and packing in and out.
//
// A span in base 10^g (g = 1 .. 6) is packed k = 18 / g limbs to a word, so a word holds the digits
// of k limbs in base W = 10^(g k), which is 10^18 for g = 1, 2, 3, 6, 10^16 for g = 4 and 10^15 for
// g = 5. A word product is below W^2 <= 10^36 and is formed exactly in 128 bits; a product of
// packed words takes k^2 limb products' worth of digits at once (9 for base 10^6).
//
// Column bound of the word schoolbook: column c of a * b is the sum of at most m = min(na, nb)
// word products, each at most (W - 1)^2 < 10^36, so it is below m * 10^36. With m at most
// kPackedBasecaseMaxShorter = 128 it is below 1.28 * 10^38 < 2^127 (1.70 * 10^38). A square's
// column is twice the sum of its cross products plus one square, at most (m/2) * 2 + 1 products'
// worth, so the same bound holds. So every column sum s fits 127 bits and its high word is below
// 2^63 < W 2^64; it splits into three base-W digits s = d0 + d1 W + d2 W^2, where d2 < 2^127 / W^2
// < 2^127 / 10^30 < 2^28 < W.
#include <algorithm>
#include <cassert>
#include <cstdint>

#include "integer/base_dispatch.h"
#include "integer/limbs.h"
#include "integer/thresholds.h"
#include "integer/word_arith.h"

namespace zorvan {
namespace {

using word_arith::ColumnSum;
using word_arith::SplitColumn;
using word_arith::TColumnJoiner;
using word_arith::u128;
using word_arith::WithWordBase;

// The column bound: kPackedBasecaseMaxShorter products of the largest words, (10^18 - 1)^2 each,
// stay below 2^127.
constexpr u128 kLargestWordProduct = u128{999999999999999999u} * 999999999999999999u;
static_assert(kPackedBasecaseMaxShorter * kLargestWordProduct < u128{1} << 127);

template <uint64_t W>
void MulWords(int64_t* __restrict out, const int64_t* a, std::size_t na, const int64_t* b, std::size_t nb) {
    if (na < nb) {
        std::swap(a, b);
        std::swap(na, nb);
    }
    const auto* ua = reinterpret_cast<const uint64_t*>(a);
    const auto* ub = reinterpret_cast<const uint64_t*>(b);
    TColumnJoiner joiner;
    const std::size_t size = na + nb;
    for (std::size_t c = 0; c + 1 < size; ++c) {
        uint64_t d0, d1, d2;
        SplitColumn<W>(ColumnSum(ua, na, ub, nb, c), d0, d1, d2);
        out[c] = joiner.Next<W>(d0, d1, d2);
    }
    // The top word takes what is left; it is below W since the product is below W^size.
    out[size - 1] = joiner.Next<W>(0, 0, 0);
    assert(joiner.Drained());
}

template <uint64_t W>
void SqrWords(int64_t* __restrict out, const int64_t* a, std::size_t n) {
    const auto* ua = reinterpret_cast<const uint64_t*>(a);
    TColumnJoiner joiner;
    const std::size_t size = 2 * n;
    for (std::size_t c = 0; c + 1 < size; ++c) {
        // Cross products a[i] a[c - i] with i < c - i, then doubled, then the square on even columns.
        const std::size_t lo = c >= n ? c - n + 1 : 0;
        u128 s = 0;
        for (std::size_t i = lo; 2 * i < c; ++i) s += static_cast<u128>(ua[i]) * ua[c - i];
        s <<= 1;
        if (c % 2 == 0) s += static_cast<u128>(ua[c / 2]) * ua[c / 2];
        uint64_t d0, d1, d2;
        SplitColumn<W>(s, d0, d1, d2);
        out[c] = joiner.Next<W>(d0, d1, d2);
    }
    out[size - 1] = joiner.Next<W>(0, 0, 0);
    assert(joiner.Drained());
}

}  // namespace

int64_t LimbsWordBase(int64_t base) {
    if (base == 1000000) return 1000000000000000000;
    int64_t w = 1;
    for (std::size_t t = 0; t < LimbsPerWord(base); ++t) w *= base;
    return w;
}

void LimbsPack(LimbSpan words, ConstLimbSpan limbs, int64_t base) {
    const std::size_t k = LimbsPerWord(base);
    assert(words.size() == LimbsPackedLength(limbs.size(), base));
    std::size_t j = 0;
    if (base == 1000000) {
        // Whole words of three limbs without a loop over the limbs.
        for (; 3 * j + 3 <= limbs.size(); ++j) {
            words[j] = limbs[3 * j] + 1000000 * (limbs[3 * j + 1] + 1000000 * limbs[3 * j + 2]);
        }
    }
    for (; j < words.size(); ++j) {
        const std::size_t first = j * k;
        const std::size_t last = std::min(first + k, limbs.size());
        int64_t w = 0;
        for (std::size_t t = last; t-- > first;) w = w * base + limbs[t];
        words[j] = w;
    }
}

void LimbsUnpack(LimbSpan limbs, ConstLimbSpan words, int64_t base) {
    const std::size_t k = LimbsPerWord(base);
    std::size_t n = 0;
    std::size_t j = 0;
    if (base == 1000000) {
        // Whole words into three limbs: w = (hi 10^6 + mid) 10^6 + lo with w < 10^18, in unsigned
        // arithmetic so that the divisions by the constants are short products.
        for (; j < words.size() && n + 3 <= limbs.size(); ++j, n += 3) {
            const auto w = static_cast<uint64_t>(words[j]);
            const uint64_t high = w / 1000000000000u;
            const uint64_t rest = w - high * 1000000000000u;
            limbs[n] = static_cast<int64_t>(rest % 1000000u);
            limbs[n + 1] = static_cast<int64_t>(rest / 1000000u);
            limbs[n + 2] = static_cast<int64_t>(high);
        }
    }
    // The base as a constant, so that the divisions become multiplications.
    const std::size_t i = WithLimbBase(base, [&](auto baseArg) {
        const int64_t b = baseArg;
        std::size_t m = n;
        for (std::size_t t0 = j; t0 < words.size() && m < limbs.size(); ++t0) {
            int64_t w = words[t0];
            for (std::size_t t = 0; t < k && m < limbs.size(); ++t) {
                limbs[m++] = w % b;
                w /= b;
            }
            assert(m < limbs.size() || w == 0);
        }
        return m;
    });
    std::fill(limbs.begin() + static_cast<std::ptrdiff_t>(i), limbs.end(), 0);
}

// Not started on a 64-byte line, unlike the square below: in the default build (-O2) the product's
// loop ran 10% slower at 10000 digits from a line start (105 against 116 us, interleaved).
void LimbsMulWords(LimbSpan out, ConstLimbSpan a, ConstLimbSpan b, int64_t wordBase) {
    assert(out.size() == a.size() + b.size() && !a.empty() && !b.empty());
    assert(std::min(a.size(), b.size()) <= kPackedBasecaseMaxShorter);
    WithWordBase(wordBase, [&](auto w) {
        MulWords<decltype(w)::value>(out.data(), a.data(), a.size(), b.data(), b.size());
    });
}

ZORVAN_LINE_ALIGNED void LimbsSqrWords(LimbSpan out, ConstLimbSpan a, int64_t wordBase) {
    assert(out.size() == 2 * a.size() && !a.empty() && a.size() <= kPackedBasecaseMaxShorter);
    WithWordBase(wordBase, [&](auto w) { SqrWords<decltype(w)::value>(out.data(), a.data(), a.size()); });
}

std::size_t LimbsPackedScratch(std::size_t na, std::size_t nb, int64_t base) {
    const std::size_t pa = LimbsPackedLength(na, base);
    const std::size_t pb = LimbsPackedLength(nb, base);
    return pa + pb + (pa + pb) + LimbsKaratsubaScratch(std::max(pa, pb));
}

void LimbsMulPacked(LimbSpan out, ConstLimbSpan a, ConstLimbSpan b, LimbSpan scratch, int64_t base,
                    std::size_t threshold) {
    assert(out.size() == a.size() + b.size());
    const std::size_t pa = LimbsPackedLength(a.size(), base);
    const std::size_t pb = LimbsPackedLength(b.size(), base);
    assert(scratch.size() >= LimbsPackedScratch(a.size(), b.size(), base));
    const LimbSpan wa = scratch.first(pa);
    const LimbSpan wb = scratch.subspan(pa, pb);
    const LimbSpan product = scratch.subspan(pa + pb, pa + pb);
    const LimbSpan rest = scratch.subspan(2 * (pa + pb));
    LimbsPack(wa, a, base);
    LimbsPack(wb, b, base);
    LimbsMulKaratsuba(product, wa, wb, rest, LimbsWordBase(base), threshold);
    LimbsUnpack(out, product, base);
}

void LimbsSqrPacked(LimbSpan out, ConstLimbSpan a, LimbSpan scratch, int64_t base, std::size_t threshold) {
    assert(out.size() == 2 * a.size());
    const std::size_t p = LimbsPackedLength(a.size(), base);
    assert(scratch.size() >= LimbsPackedScratch(a.size(), a.size(), base));
    const LimbSpan wa = scratch.first(p);
    const LimbSpan product = scratch.subspan(2 * p, 2 * p);
    const LimbSpan rest = scratch.subspan(4 * p);
    LimbsPack(wa, a, base);
    LimbsSqrKaratsuba(product, wa, rest, LimbsWordBase(base), threshold);
    LimbsUnpack(out, product, base);
}

}  // namespace zorvan
