// Exact division of limb spans: schoolbook long division with lazy limbs and a floating-point
// estimate of each quotient limb.
#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>

#include "integer/base_dispatch.h"
#include "integer/limbs.h"
#include "integer/thresholds.h"
#include "integer/word_arith.h"

#if defined(__GNUC__) && defined(__x86_64__)
#define ZORVAN_DIVIDE_AVX2 1
#include <immintrin.h>
#else
#define ZORVAN_DIVIDE_AVX2 0
#endif

namespace zorvan {
namespace {

// The estimate of a quotient limb reads the remainder's top limb and kWindow limbs below it, and
// the divisor's top kWindow limbs; the remainder's work span has kWindow zero limbs below limb 0,
// so that the window never leaves it.
constexpr std::size_t kWindow = 4;

// The rows of the division go in pairs: rem[x] -= q1 d[x - j] + q0 d[x - j + 1] over the limbs
// x of both rows, for the quotient limbs q1 of row j and q0 of row j - 1. Each lazy limb is then
// loaded and stored once per two products. The limbs and quotient limbs lie below 2^31 in
// magnitude, so each product is one signed 32 x 32 -> 64-bit multiplication: on x86-64 with AVX2
// four of them go in one instruction (the vectoriser, not knowing the high halves are sign copies,
// would form each from three).
//
// out[i] -= q1 b1[i] + q0 b0[i] for i < n, from the top down.
void TwoRowsPortable(int64_t* __restrict out, const int64_t* __restrict b1, const int64_t* __restrict b0,
                     std::size_t n, int64_t q1, int64_t q0) {
    for (std::size_t i = n; i-- > 0;) out[i] -= q1 * b1[i] + q0 * b0[i];
}

#if ZORVAN_DIVIDE_AVX2
ZORVAN_LINE_ALIGNED __attribute__((target("avx2"))) void TwoRowsAvx2(int64_t* __restrict out,
                                                                     const int64_t* __restrict b1,
                                                                     const int64_t* __restrict b0,
                                                                     std::size_t n, int64_t q1, int64_t q0) {
    const __m256i f1 = _mm256_set1_epi64x(q1);
    const __m256i f0 = _mm256_set1_epi64x(q0);
    std::size_t i = n;
    for (; i >= 4; i -= 4) {
        const __m256i p1 =
            _mm256_mul_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(b1 + i - 4)), f1);
        const __m256i p0 =
            _mm256_mul_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(b0 + i - 4)), f0);
        const __m256i r = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out + i - 4));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i - 4),
                            _mm256_sub_epi64(r, _mm256_add_epi64(p1, p0)));
    }
    TwoRowsPortable(out, b1, b0, i, q1, q0);
}

bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

void TwoRows(int64_t* out, const int64_t* b1, const int64_t* b0, std::size_t n, int64_t q1, int64_t q0) {
#if ZORVAN_DIVIDE_AVX2
    if (HasAvx2()) {
        TwoRowsAvx2(out, b1, b0, n, q1, q0);
        return;
    }
#endif
    TwoRowsPortable(out, b1, b0, n, q1, q0);
}

// x := x + sign * d over limbs x[0 .. n), both normalized, sign +1 or -1; returns the carry out of
// limb n - 1 (-1, 0 or +1).
int64_t AddSignedMultiple(int64_t* x, const int64_t* d, std::size_t n, int64_t sign, int64_t base) {
    int64_t carry = 0;
    for (std::size_t i = 0; i < n; ++i) {
        int64_t t = x[i] + sign * d[i] + carry;
        carry = 0;
        if (t < 0) {
            t += base;
            carry = -1;
        } else if (t >= base) {
            t -= base;
            carry = 1;
        }
        x[i] = t;
    }
    return carry;
}

// Floor-normalizes x[0 .. n): each limb into 0 .. base - 1, the carries (of either sign) run up;
// returns the carry out of limb n - 1.
template <class BaseT>
int64_t FloorNormalize(int64_t* x, std::size_t n, BaseT baseArg) {
    const int64_t base = baseArg;
    int64_t carry = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const int64_t t = x[i] + carry;
        int64_t c = t / base;
        int64_t r = t - c * base;
        if (r < 0) {
            r += base;
            --c;
        }
        x[i] = r;
        carry = c;
    }
    return carry;
}

__extension__ typedef __int128 TInt128;

// x as a double, within a relative 2^-51 (|x| < 2^126).
double ToDouble(TInt128 x) {
    const auto hi = static_cast<int64_t>(x >> 64);
    const auto lo = static_cast<uint64_t>(x);
    return static_cast<double>(hi) * 18446744073709551616.0 +
           static_cast<double>(static_cast<int64_t>(lo >> 1)) * 2.0;
}

// The division, for B the base, n = nd, D the divisor's value, t = j + n the top limb of row j:
// - Row j subtracts q_j d[i] from rem[j + i], i < n, with no carries (lazy limbs). The quotient limb
//   comes from the window X_j, the exact value of rem[t - 4 ..] (every limb from t - 4 up, in units
//   of B^(t - 4)), held in a 128-bit register instead of read from the limbs: row j takes q_j D_T
//   from it, for D_T = d's top 4 limbs in units of B^(n - 4) (the part of row j that lies in the
//   window), and X_(j-1) = (X_j - q_j D_T) B + rem[t - 5], that limb once every earlier row's
//   product in it is in. The limbs in memory take every product too, for the remainder at the end.
// - Invariant before row j: |R| < 1.01 D B^(j + 1) for the remainder's true value R (at the first
//   row R = a B^shift < B^t <= D B^(j + 1), as D >= B^(n - 1)), so R / (D B^j) lies below 1.01 B
//   in magnitude. A lazy limb takes at most one product per row from n rows, each below
//   (1.02 B + 2) B: it stays below E = B + n (1.02 B + 2) B, which for B <= 10^6 and n <=
//   kDivRemMaxLimbs is far below 2^63. |X_j| <= 1.01 B^5 + E / B < 2^100.
// - The estimate: q_j = trunc(X_j / D_T), formed as ToDouble(X_j) times the double reciprocal of D_T.
//   R / (D B^j) = (X_j + L) / (D_T + delta) for the limbs below the window, |L| < 1.000001 E / B in
//   the window's units, and 0 <= delta < 1 for the divisor's limbs below its top 4. With D_T >= B^3
//   (the top limb is non-zero) and B >= kDivRemMinBase = 10^4, L and delta move the ratio by less than
//   1.02 B / B^3 + E / B^4 < 10^-6, the double arithmetic by less than 10^-8 (three roundings of
//   2^-51 relative on a value below 1.03 B). So |q_j - R / (D B^j)| < 1 + 2 * 10^-6, and after the row
//   |R| < 1.000002 D B^j: the invariant holds for the next row, and |q_j| < 1.02 B + 2 < 2^31.
// - The pairs: one estimate of the two-limb quotient q2 = trunc(X2 / D_T) for the window X2 one limb
//   longer, split as qh B + ql (|ql| < B). The same terms as above move it by less than 1.02 B^2 / B^3
//   + E / B^4 (below 2 * 10^-4 for B >= 10^4 and n <= 10^5, 10^-6 for B = 10^6), the double arithmetic
//   by less than 10^-3 (2^-50 relative on a value below 1.03 B^2): so |q2 - R / (D B^(j-1))| < 1.002,
//   the invariant holds with 1.002 in place of 1.000002, and |qh| < 1.02 B + 2, |ql| < B.
// - After the last row |R| < 1.002 D: at most two additions of D (R just below -D) or one
//   subtraction bring R into 0 .. D - 1 and the quotient, its limbs normalized, to the exact floor.
// The rows go in pairs, whose products go in one pass over the limbs from the top down (TwoRows):
// the next pair's window reads the top ones first.
// The lazy limbs' bound E below 2^63 for B = 10^6 and n = kDivRemMaxLimbs, with 1.02 B + 2 rounded up.
static_assert(kDivRemMaxLimbs <= (uint64_t{INT64_MAX} - 1000000) / ((1020000 + 2) * uint64_t{1000000}));
template <class BaseT>
void DivRem(int64_t* q, int64_t* r, const int64_t* a, std::size_t na, std::size_t shift, const int64_t* d,
            std::size_t nd, int64_t* work, BaseT baseArg) {
    const int64_t base = baseArg;
    const std::size_t total = na + shift;  // limbs of the dividend a * B^shift
    const std::size_t k = total - nd + 1;  // quotient limbs
    int64_t* rem = work + kWindow;
    std::fill(work, rem + shift, 0);
    std::copy(a, a + na, rem + shift);
    rem[total] = 0;

    const auto top = [&](std::ptrdiff_t i) { return i >= 0 ? d[i] : int64_t{0}; };
    const auto n = static_cast<std::ptrdiff_t>(nd);
    TInt128 dt = 0;
    for (std::ptrdiff_t i = 1; i <= static_cast<std::ptrdiff_t>(kWindow); ++i) dt = dt * base + top(n - i);
    const double inverse = 1.0 / ToDouble(dt);
    const auto below = static_cast<std::ptrdiff_t>(kWindow) + 1;  // the limb below row j's window: j + nd - 5
    const int64_t d5 = top(n - below);                            // the divisor's limb just below its top 4
    // The limb entering the window below row j's; for small nd it lies in the pad below limb 0.
    const auto entering = [&](std::size_t j) { return rem[static_cast<std::ptrdiff_t>(j) + n - below]; };

    // X for the top row: the dividend's limbs total - 4 .. total.
    TInt128 x = 0;
    for (std::ptrdiff_t i = 0; i <= static_cast<std::ptrdiff_t>(kWindow); ++i)
        x = x * base + rem[static_cast<std::ptrdiff_t>(total) - i];
    std::size_t j = k;  // rows j - 1, j - 2, ... are still to go
    if (k % 2 == 1) {
        // The top row alone: X - q D_T is its window after the row, and the limb below enters.
        const std::size_t ju = j - 1;
        const auto qj = static_cast<int64_t>(ToDouble(x) * inverse);
        q[ju] = qj;
        TwoRows(rem + ju, d, d, nd, qj, 0);
        x = (x - static_cast<TInt128>(qj) * dt) * base + entering(ju);
        --j;
    }
    for (; j > 0; j -= 2) {
        // Rows ju and jl = ju - 1 from one estimate of the two-limb quotient qh B + ql, read from the
        // window one limb longer (rem[t - 5 ..] for t = ju + nd, in units of B^(t - 5)).
        const std::size_t ju = j - 1, jl = j - 2;
        const TInt128 x2 = x * base + entering(ju);
        const auto q2 = static_cast<int64_t>(ToDouble(x2) * inverse);
        const int64_t qh = q2 / base;
        const int64_t ql = q2 - qh * base;
        q[ju] = qh;
        q[jl] = ql;
        rem[jl] -= ql * d[0];
        TwoRows(rem + ju, d, d + 1, nd - 1, qh, ql);
        rem[ju + nd - 1] -= qh * d[nd - 1];
        // Row ju's part in that window is qh (D_T B + d5), row jl's ql D_T; then the limb below enters.
        x = (x2 - static_cast<TInt128>(q2) * dt - static_cast<TInt128>(qh) * d5) * base + entering(jl);
    }

    // x now holds the exact value of rem[nd - 5 ..] (the limbs above nd - 1 and the lazy ones near
    // the top) in units of B^(nd - 5), so R lies within eps of x B^(nd - 5) (eps = 0 where the window
    // reaches below limb 0, into the pad's zeros), and D within 1 of D_5 B^(nd - 5), D_5 = the
    // divisor's top five limbs. Where that places R in one of -D .. -1, 0 .. D - 1 or D .. 2D - 1
    // and no remainder is asked for, the correction follows without the remainder's limbs.
    const TInt128 dt5 = dt * base + d5;
    const TInt128 eps = nd > kWindow + 1 ? static_cast<TInt128>(nd) * (2 * base) + 2 : 0;
    int64_t step = 0;  // the correction of the quotient
    bool settled = false;
    if (r == nullptr) {
        settled = true;
        if (x >= eps && x + eps < dt5) {
            step = 0;
        } else if (x + eps < 0 && x - eps >= -dt5) {
            step = -1;
        } else if (x - eps >= dt5 + 1 && x + eps < 2 * dt5) {
            step = 1;
        } else {
            settled = false;
        }
    }
    if (!settled) {
        // The remainder: x now holds the exact value of rem[nd - 5 ..] (the limbs above nd - 1 and the
        // lazy ones near the top) in units of B^(nd - 5); the limbs below go through one carry pass,
        // whose carry joins x, and x's five low limbs in base B then take limbs nd - 5 .. nd - 1 (below
        // limb 0 they are the pad's zeros: a remainder of fewer limbs has its window in the pad), the
        // rest of x a signed top.
        const std::size_t low = nd > kWindow + 1 ? nd - kWindow - 1 : 0;
        x += FloorNormalize(rem, low, baseArg);
        for (std::ptrdiff_t i = n - below; i < n; ++i) {
            TInt128 c = x / base;
            auto limb = static_cast<int64_t>(x - c * base);
            if (limb < 0) {
                limb += base;
                --c;
            }
            rem[i] = limb;
            x = c;
        }
        auto remTop = static_cast<int64_t>(x);  // |R| < 1.002 D < B^nd, so the top is -1 .. 1
        // At most two additions or one subtraction of D (see the bound above).
        while (remTop < 0) {
            remTop += AddSignedMultiple(rem, d, nd, 1, base);
            --step;
        }
        while (remTop > 0 || LimbsCompare(ConstLimbSpan(rem, nd), ConstLimbSpan(d, nd)) >= 0) {
            remTop += AddSignedMultiple(rem, d, nd, -1, base);
            ++step;
        }
        assert(remTop == 0);
        if (r != nullptr) std::copy(rem, rem + nd, r);
    }
    // The quotient's limbs lie within 1.02 B + 2 of 0, so each carry is -2 .. 2: one pass of
    // comparisons, with the correction as its first carry.
    int64_t carry = step;
    for (std::size_t i = 0; i < k; ++i) {
        int64_t t = q[i] + carry;
        carry = 0;
        while (t < 0) {
            t += base;
            --carry;
        }
        while (t >= base) {
            t -= base;
            ++carry;
        }
        q[i] = t;
    }
    assert(carry == 0);
    (void)carry;
}

}  // namespace

bool LimbsDivRemFits(std::size_t nd, int64_t base) {
    return base >= kDivRemMinBase && base <= 1000000 && nd <= kDivRemMaxLimbs;
}

std::size_t LimbsDivRemScratch(std::size_t na, std::size_t shift) { return kWindow + na + shift + 1; }

ZORVAN_LINE_ALIGNED void LimbsDivRem(LimbSpan q, LimbSpan r, ConstLimbSpan a, std::size_t shift,
                                     ConstLimbSpan d, LimbSpan scratch, int64_t base) {
    assert(!a.empty() && !d.empty() && d.back() != 0 && a.size() + shift >= d.size());
    assert(q.size() == a.size() + shift - d.size() + 1 && (r.empty() || r.size() == d.size()));
    assert(scratch.size() >= LimbsDivRemScratch(a.size(), shift) && LimbsDivRemFits(d.size(), base));
    WithLimbBase(base, [&](auto baseArg) {
        DivRem(q.data(), r.empty() ? nullptr : r.data(), a.data(), a.size(), shift, d.data(), d.size(),
               scratch.data(), baseArg);
    });
}

}  // namespace zorvan
