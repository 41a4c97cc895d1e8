// The high (short) product of packed limb spans: every word product that reaches the top columns, the low
// ones left out.
//
// Words. Both operands are packed as for LimbsMulPacked (integer/packed.cpp): word i of a stands
// for a_i W^i with W = LimbsWordBase(base). The exact product is P = sum over all pairs (i, j) of
// a_i b_j W^(i + j).
//
// What is formed. For a cut column t the kernel forms L = sum over a set S of pairs of a_i b_j
// W^(i + j), where S holds every pair with i + j >= t and perhaps some with i + j < t (whole
// blocks of a full sub-product), and nothing else. Every term is non-negative, so L <= P, and
// P - L is a sum of terms a_i b_j W^(i + j) with i + j < t. Column c < t takes at most
// m = min(na, nb) such pairs, each below (W - 1)^2, so
//   P - L < sum_{c < t} m (W - 1)^2 W^c = m (W - 1)^2 (W^t - 1) / (W - 1) < m (W - 1) W^t < m W^(t + 1).
// LimbsMulHigh gives L' = L - (L mod W^t), the words below column t cleared (they are not
// unpacked), so P - L' < m W^(t + 1) + W^t <= (m + 1) W^(t + 1): the bound it states.
//
// How (Mulders' split for the top of a product). With the lower k words of each operand split
// off, a = a1 W^k + a0 and b = b1 W^k + b0:
//   a b = a1 b1 W^(2k) + a1 b0 W^k + a0 b1 W^k + a0 b0.
// a0 b0 holds pairs with i + j <= 2k - 2 only, so with 2k - 2 < t it is left out; a1 b1 is one
// full product (Karatsuba on words); each cross product is again a high product, of a1 by b0 and
// of a0 by b1, cut at column t - k. Before each step the words of one operand that meet no word
// of the other in a column >= t are dropped (word i of a reaches column t only if i + nb - 1 >=
// t). Operands below kShortProductBasecase words take the word schoolbook on columns >= t only.
// With the full part about 0.7 of the operand (k about 0.3 n), this costs about 0.8 of a full
// Karatsuba product, and about half of one in the schoolbook range.
#include "integer/short_product.h"

#include <algorithm>
#include <cassert>
#include <cstdint>

#include "integer/integer.h"
#include "integer/limbs.h"
#include "integer/thresholds.h"
#include "integer/word_arith.h"

namespace zorvan {
namespace {

// The schoolbook of the top columns takes operands of fewer than kShortProductBasecase words, so
// within the word schoolbook's column bound.
static_assert(kShortProductBasecase <= kPackedBasecaseMaxShorter + 1);

using word_arith::ColumnSum;
using word_arith::SplitColumn;
using word_arith::TColumnJoiner;
using word_arith::WithWordBase;

// acc[offset ..] += the schoolbook columns c >= t of a * b (words of base W), carries included.
// The shorter operand has at most kPackedBasecaseMaxShorter words, so each column sum fits 127
// bits (the column bound of integer/packed.cpp). acc has room for the carry out of the top.
template <uint64_t W>
void AddHighColumns(LimbSpan acc, std::size_t offset, const int64_t* a, std::size_t na, const int64_t* b,
                    std::size_t nb, std::size_t t) {
    const auto* ua = reinterpret_cast<const uint64_t*>(a);
    const auto* ub = reinterpret_cast<const uint64_t*>(b);
    TColumnJoiner joiner;
    const std::size_t size = na + nb;
    uint64_t carry = 0;
    std::size_t pos = offset + t;
    for (std::size_t c = t; c < size; ++c, ++pos) {
        uint64_t d0 = 0, d1 = 0, d2 = 0;
        if (c + 1 < size) SplitColumn<W>(ColumnSum(ua, na, ub, nb, c), d0, d1, d2);
        // A normalized word of the columns' sum, added with carry into the accumulator.
        const uint64_t word = static_cast<uint64_t>(joiner.Next<W>(d0, d1, d2));
        uint64_t v = static_cast<uint64_t>(acc[pos]) + word + carry;
        carry = v >= W ? 1 : 0;
        if (carry) v -= W;
        acc[pos] = static_cast<int64_t>(v);
    }
    assert(joiner.Drained());
    for (; carry != 0; ++pos) {
        assert(pos < acc.size());
        uint64_t v = static_cast<uint64_t>(acc[pos]) + carry;
        carry = v >= W ? 1 : 0;
        if (carry) v -= W;
        acc[pos] = static_cast<int64_t>(v);
    }
}

struct THighProduct {
    LimbSpan acc;
    int64_t wordBase;
    TDigits& product;
    TDigits& scratch;

    // acc[offset ..] += the full product a * b.
    void AddFull(std::size_t offset, ConstLimbSpan a, ConstLimbSpan b) {
        const std::size_t size = a.size() + b.size();
        if (product.size() < size) product.resize(size);
        const std::size_t need = LimbsKaratsubaScratch(std::max(a.size(), b.size()));
        if (scratch.size() < need) scratch.resize(need);
        const LimbSpan out(product.data(), size);
        LimbsMulKaratsuba(out, a, b, LimbSpan(scratch), wordBase, kPackedKaratsubaMulThreshold);
        [[maybe_unused]] const int64_t carry =
            LimbsAddInto(acc.subspan(offset), ConstLimbSpan(out.data(), LimbsTrimmedLength(out)), wordBase);
        assert(carry == 0);
    }

    // acc[offset ..] += a sum over a set of pairs of a * b holding every pair with i + j >= t.
    void Add(std::size_t offset, ConstLimbSpan a, ConstLimbSpan b, std::size_t t) {
        if (a.empty() || b.empty() || t + 1 >= a.size() + b.size()) return;  // no pair reaches t
        // Words of a below t - (nb - 1) meet no word of b in a column >= t; likewise for b.
        if (t + 1 > b.size()) {
            const std::size_t drop = t + 1 - b.size();
            a = a.subspan(drop);
            offset += drop;
            t -= drop;
        }
        if (t + 1 > a.size()) {
            const std::size_t drop = t + 1 - a.size();
            b = b.subspan(drop);
            offset += drop;
            t -= drop;
        }
        if (t == 0) {
            AddFull(offset, a, b);
            return;
        }
        const std::size_t m = std::min(a.size(), b.size());
        if (m < kShortProductBasecase) {
            WithWordBase(wordBase, [&](auto w) {
                AddHighColumns<decltype(w)::value>(acc, offset, a.data(), a.size(), b.data(), b.size(), t);
            });
            return;
        }
        // k words split off each operand: 2k - 2 < t leaves a0 b0 out; about 0.3 of the shorter
        // operand keeps the full part near 0.7 of it.
        std::size_t k = std::min((t + 1) / 2, (3 * m + 9) / 10);
        k = std::max<std::size_t>(k, 1);
        assert(2 * k < t + 2 && k < m);
        AddFull(offset + 2 * k, a.subspan(k), b.subspan(k));
        Add(offset + k, a.subspan(k), b.first(k), t - k);
        Add(offset + k, a.first(k), b.subspan(k), t - k);
    }
};

}  // namespace

void LimbsMulHigh(LimbSpan out, ConstLimbSpan a, ConstLimbSpan b, std::size_t t, int64_t base) {
    assert(out.size() == a.size() + b.size() && !a.empty() && !b.empty());
    const std::size_t pa = LimbsPackedLength(a.size(), base);
    const std::size_t pb = LimbsPackedLength(b.size(), base);
    const TScratchPad wordPad, productPad, scratchPad;
    TDigits& words = wordPad->fDigits;
    words.assign(pa + pb + (pa + pb + 1), 0);
    const LimbSpan wa(words.data(), pa);
    const LimbSpan wb(words.data() + pa, pb);
    // One word more than the product: the partial sums stay below P < W^(pa + pb), but the adds
    // are told they may carry there.
    const LimbSpan acc(words.data() + pa + pb, pa + pb + 1);
    LimbsPack(wa, a, base);
    LimbsPack(wb, b, base);
    THighProduct high{acc, LimbsWordBase(base), productPad->fDigits, scratchPad->fDigits};
    high.Add(0, wa, wb, t);
    assert(acc[pa + pb] == 0);
    // Only the words from column t on are unpacked; the limbs below them are zero.
    const std::size_t k = LimbsPerWord(base);
    const std::size_t low = std::min(t * k, out.size());
    std::fill(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(low), 0);
    if (t < pa + pb) LimbsUnpack(out.subspan(low), acc.subspan(t, pa + pb - t), base);
}

}  // namespace zorvan
