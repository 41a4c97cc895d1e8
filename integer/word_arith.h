// Arithmetic on words of base W = 10^15, 10^16 or 10^18: division by W without a divide instruction,
// splitting and joining column sums.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <type_traits>

// Kernels whose loops are hot start on a 64-byte line, so that their speed does not move with where
// the linker places them (two layouts of the same transform code measured 5% apart, of the word
// schoolbook 8%).
#if defined(__GNUC__)
#define ZORVAN_LINE_ALIGNED __attribute__((aligned(64)))
#else
#define ZORVAN_LINE_ALIGNED
#endif

namespace zorvan::word_arith {

__extension__ typedef unsigned __int128 u128;

// Division of a two-word number by the constant W, with W's normalized reciprocal (the method of
// division by invariant integers: one 128-bit product and at most two corrections, no divide
// instruction).
template <uint64_t W>
struct TWordDivider {
    static constexpr int kShift = __builtin_clzll(W);
    static constexpr uint64_t kNormalized = W << kShift;
    // floor((2^128 - 1) / d) - 2^64 for the normalized divisor d (top bit set).
    static constexpr uint64_t kReciprocal = static_cast<uint64_t>(~u128{0} / kNormalized);

    // (hi 2^64 + lo) = q W + r with 0 <= r < W; needs hi < W, so that q fits 64 bits.
    static uint64_t Divide(uint64_t hi, uint64_t lo, uint64_t& remainder) {
        const uint64_t u1 = kShift == 0 ? hi : (hi << kShift) | (lo >> (64 - kShift));
        const uint64_t u0 = lo << kShift;
        const u128 p = static_cast<u128>(kReciprocal) * u1 + ((static_cast<u128>(u1) << 64) | u0);
        uint64_t q1 = static_cast<uint64_t>(p >> 64) + 1;
        const uint64_t q0 = static_cast<uint64_t>(p);
        uint64_t r = u0 - q1 * kNormalized;
        if (r > q0) {
            --q1;
            r += kNormalized;
        }
        if (r >= kNormalized) {
            ++q1;
            r -= kNormalized;
        }
        remainder = r >> kShift;
        assert(((static_cast<u128>(hi) << 64) | lo) == static_cast<u128>(q1) * W + remainder);
        return q1;
    }
};

// s = d0 + d1 W + d2 W^2 for a column sum s < 2^127 (the column bound of integer/packed.cpp).
template <uint64_t W>
inline void SplitColumn(u128 s, uint64_t& d0, uint64_t& d1, uint64_t& d2) {
    const uint64_t hi = static_cast<uint64_t>(s >> 64);
    const uint64_t lo = static_cast<uint64_t>(s);
    if (hi < W) {
        // s < W 2^64, the usual case: floor(s / W) fits one word, and one division by W splits it.
        const uint64_t q = TWordDivider<W>::Divide(hi, lo, d0);
        d2 = q / W;
        d1 = q % W;
        return;
    }
    const uint64_t qh = hi / W;  // floor(s / W) = qh 2^64 + q0
    const uint64_t q0 = TWordDivider<W>::Divide(hi % W, lo, d0);
    d2 = TWordDivider<W>::Divide(qh, q0, d1);  // qh <= hi / W < 2^63 / 10^15 < W
}

// Column c of the word schoolbook a * b (c + 1 < na + nb): the sum of a[i] b[c - i] over the i
// with 0 <= i < na and 0 <= c - i < nb. Below 2^127 when the shorter operand has at most
// kPackedBasecaseMaxShorter words (the column bound of integer/packed.cpp).
inline u128 ColumnSum(const uint64_t* a, std::size_t na, const uint64_t* b, std::size_t nb, std::size_t c) {
    const std::size_t lo = c >= nb ? c - nb + 1 : 0;
    const std::size_t hi = std::min(c, na - 1);
    // Two sums, so that the additions of consecutive products do not wait on each other.
    u128 s = 0, t = 0;
    std::size_t i = lo;
    for (; i + 1 <= hi; i += 2) {
        s += static_cast<u128>(a[i]) * b[c - i];
        t += static_cast<u128>(a[i + 1]) * b[c - i - 1];
    }
    if (i == hi) s += static_cast<u128>(a[i]) * b[c - i];
    return s + t;
}

// Joins the split columns into normalized words: out[c] = d0[c] + d1[c - 1] + d2[c - 2] + carry,
// each part below W and the carry at most 2, so the sum is below 3 W + 2 and its carry at most 2.
class TColumnJoiner {
public:
    template <uint64_t W>
    int64_t Next(uint64_t d0, uint64_t d1, uint64_t d2) {
        uint64_t t = d0 + d1_ + d2__ + carry_;
        carry_ = 0;
        if (t >= W) {
            t -= W;
            ++carry_;
        }
        if (t >= W) {
            t -= W;
            ++carry_;
        }
        d2__ = d2_;
        d2_ = d2;
        d1_ = d1;
        return static_cast<int64_t>(t);
    }

    // True when nothing is left for a word above the last one taken.
    bool Drained() const { return d1_ == 0 && d2_ == 0 && d2__ == 0 && carry_ == 0; }

private:
    uint64_t d1_ = 0, d2_ = 0, d2__ = 0, carry_ = 0;
};

// Runs f(std::integral_constant<uint64_t, W>) for the three word bases.
template <class F>
void WithWordBase(int64_t wordBase, F&& f) {
    switch (wordBase) {
        case 1000000000000000:
            f(std::integral_constant<uint64_t, 1000000000000000>{});
            return;
        case 10000000000000000:
            f(std::integral_constant<uint64_t, 10000000000000000>{});
            return;
        case 1000000000000000000:
            f(std::integral_constant<uint64_t, 1000000000000000000>{});
            return;
        default:
            assert(false && "not a word base");
    }
}

}  // namespace zorvan::word_arith
