// Exact division of limb spans: schoolbook long division with lazy limbs and a floating-point
// estimate of each quotient limb.
#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>

#include "integer/base_dispatch.h"
#include "integer/limbs.h"
#include "integer/thresholds.h"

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
__attribute__((target("avx2"))) void TwoRowsAvx2(int64_t* __restrict out, const int64_t* __restrict b1,
                                                 const int64_t* __restrict b0, std::size_t n, int64_t q1, int64_t q0) {
    const __m256i f1 = _mm256_set1_epi64x(q1);
    const __m256i f0 = _mm256_set1_epi64x(q0);
    std::size_t i = n;
    for (; i >= 4; i -= 4) {
        const __m256i p1 = _mm256_mul_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(b1 + i - 4)), f1);
        const __m256i p0 = _mm256_mul_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(b0 + i - 4)), f0);
        const __m256i r = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out + i - 4));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i - 4), _mm256_sub_epi64(r, _mm256_add_epi64(p1, p0)));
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

// x := x + sign * d over limbs x[0 .. n) (d zero above its nd limbs), x normalized, sign +1 or -1;
// returns the carry out of limb n - 1 (-1, 0 or +1).
int64_t AddSignedMultiple(int64_t* x, std::size_t n, const int64_t* d, std::size_t nd, int64_t sign, int64_t base) {
    int64_t carry = 0;
    for (std::size_t i = 0; i < n; ++i) {
        int64_t t = x[i] + (i < nd ? sign * d[i] : 0) + carry;
        carry = 0;
        if (t < 0) {
            t += base;
            carry = -1;
        } else if (t >= base) {
            t -= base;
            carry = 1;
        }
        x[i] = t;
        if (carry == 0 && i >= nd) break;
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
    return static_cast<double>(hi) * 18446744073709551616.0 + static_cast<double>(static_cast<int64_t>(lo >> 1)) * 2.0;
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
// - After the last row |R| < 1.000002 D: at most two additions of D (R just below -D) or one
//   subtraction bring R into 0 .. D - 1 and the quotient, its limbs normalized, to the exact floor.
// The rows go in pairs, whose products go in one pass over the limbs from the top down (TwoRows):
// the next pair's window reads the top ones first.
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
    const int64_t d5 = top(n - 5);  // the divisor limb that row j puts in the limb entering the window next

    // X for the first row: the dividend's limbs total - 4 .. total.
    TInt128 x = 0;
    for (std::ptrdiff_t i = 0; i <= static_cast<std::ptrdiff_t>(kWindow); ++i) x = x * base + rem[static_cast<std::ptrdiff_t>(total) - i];
    const auto next = [&](TInt128 window, int64_t qj, int64_t entering) {
        return (window - static_cast<TInt128>(qj) * dt) * base + (entering - qj * d5);
    };
    for (std::size_t j = k; j > 0;) {
        const std::size_t ju = j - 1;
        const auto qu = static_cast<int64_t>(ToDouble(x) * inverse);
        q[ju] = qu;
        // The limb entering the window below row ju's: rem[ju + nd - 5] (into the pad for small nd).
        x = next(x, qu, rem[static_cast<std::ptrdiff_t>(ju) + n - 5]);
        if (ju == 0) {
            TwoRows(rem, d, d, nd, qu, 0);
            break;
        }
        const std::size_t jl = ju - 1;
        const auto ql = static_cast<int64_t>(ToDouble(x) * inverse);
        q[jl] = ql;
        // Both rows' products, then the limb entering below row jl's: rem[jl + nd - 5], which row
        // ju's product reached too.
        rem[jl] -= ql * d[0];
        TwoRows(rem + ju, d, d + 1, nd - 1, qu, ql);
        rem[ju + nd - 1] -= qu * d[nd - 1];
        x = next(x, ql, rem[static_cast<std::ptrdiff_t>(jl) + n - 5] + ql * d5);
        j -= 2;
    }

    // The remainder rem[0 .. total] and the quotient, both normalized with signed tops.
    int64_t remTop = FloorNormalize(rem, total + 1, baseArg);
    int64_t quotientTop = FloorNormalize(q, k, baseArg);
    // At most two corrections: R lies in (-1.000002 D, 1.000002 D).
    int64_t step = 0;  // the correction of the quotient
    const auto above = [&] {
        for (std::size_t i = nd; i <= total; ++i) {
            if (rem[i] != 0) return true;
        }
        return false;
    };
    while (remTop < 0) {
        remTop += AddSignedMultiple(rem, total + 1, d, nd, 1, base);
        --step;
    }
    while (above() || LimbsCompare(ConstLimbSpan(rem, nd), ConstLimbSpan(d, nd)) >= 0) {
        remTop += AddSignedMultiple(rem, total + 1, d, nd, -1, base);
        ++step;
    }
    assert(remTop == 0);
    (void)remTop;
    for (std::size_t i = 0; i < k && step != 0; ++i) {
        const int64_t t = q[i] + step;
        step = t < 0 ? -1 : t / base;  // |step| <= 2 < base
        q[i] = t - step * base;
    }
    quotientTop += step;
    assert(quotientTop == 0);
    (void)quotientTop;
    std::copy(rem, rem + nd, r);
}

}  // namespace

bool LimbsDivRemFits(std::size_t nd, int64_t base) { return base >= kDivRemMinBase && base <= 1000000 && nd <= kDivRemMaxLimbs; }

std::size_t LimbsDivRemScratch(std::size_t na, std::size_t shift) { return kWindow + na + shift + 1; }

void LimbsDivRem(LimbSpan q, LimbSpan r, ConstLimbSpan a, std::size_t shift, ConstLimbSpan d, LimbSpan scratch,
                 int64_t base) {
    assert(!a.empty() && !d.empty() && d.back() != 0 && a.size() + shift >= d.size());
    assert(q.size() == a.size() + shift - d.size() + 1 && r.size() == d.size());
    assert(scratch.size() >= LimbsDivRemScratch(a.size(), shift) && LimbsDivRemFits(d.size(), base));
    WithLimbBase(base, [&](auto baseArg) {
        DivRem(q.data(), r.data(), a.data(), a.size(), shift, d.data(), d.size(), scratch.data(), baseArg);
    });
}

}  // namespace zorvan
