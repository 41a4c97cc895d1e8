// TInteger addition and magnitude subtraction and comparison, the span kernels they share, and the digit
// shift of the float sums.
#include <algorithm>
#include <cassert>
#include <cfenv>
#include <cstddef>
#include <cstdint>
#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include "integer/base_dispatch.h"
#include "integer/integer.h"
#include "integer/lazy_carry.h"
#include "integer/limbs.h"
#include "platform/message_box.h"

namespace zorvan {

namespace {

// 1 when t >= limit + 1, for t and limit below 2^63: the sign bit of limit - t.
inline uint64_t Above(uint64_t t, uint64_t limit) { return (limit - t) >> 63; }

#if defined(__GNUC__)
// Four limbs in one vector (two SSE2 or one AVX2 register); loads and stores need no alignment.
// A comparison gives -1 in the lanes where it holds and 0 elsewhere.
using TFourLimbs = int64_t __attribute__((vector_size(32)));
// (Vectors pass by reference only, so that no call's ABI depends on the target.)
inline void LoadFour(TFourLimbs& v, const int64_t* p) { __builtin_memcpy(&v, p, sizeof v); }
inline void StoreFour(int64_t* p, const TFourLimbs& v) { __builtin_memcpy(p, &v, sizeof v); }
inline bool AnySet(const TFourLimbs& v) { return (v[0] | v[1] | v[2] | v[3]) != 0; }
inline bool AnyNegative(const TFourLimbs& v) { return (v[0] | v[1] | v[2] | v[3]) < 0; }
// The four limb sums or differences at p[i] and q[i].
inline void SumFour(TFourLimbs& t, const int64_t* p, const int64_t* q) {
    TFourLimbs a;
    TFourLimbs c;
    LoadFour(a, p);
    LoadFour(c, q);
    t = a + c;
}
inline void DifferenceFour(TFourLimbs& t, const int64_t* p, const int64_t* q) {
    TFourLimbs a;
    TFourLimbs c;
    LoadFour(a, p);
    LoadFour(c, q);
    t = a - c;
}
#endif

#if defined(__GNUC__)
#define ZORVAN_ALWAYS_INLINE inline __attribute__((always_inline))
#else
#define ZORVAN_ALWAYS_INLINE inline
#endif

// LimbsShiftDigitsUp for q = 10^(6 - r). Four limbs at a time from the bottom, in doubles (every
// step exact, round to nearest as the floating-point environment has it):
//  - a limb v < 10^6 < 2^52 put into the mantissa bits of 2^52 reads as the double 2^52 + v, and
//    subtracting 2^52 leaves v; the reverse, adding 2^52 and subtracting its bits, turns an integral
//    double below 2^52 back into the limb.
//  - n = v div q: v / q lies in [n, n + (q - 1) / q], so t = v / q - (q - 1) / (2q) lies within
//    (q - 1) / (2q) of n, at least 1 / (2q) >= 5e-6 away from n +- 1/2. t computed as v * (1/q)
//    minus the rounded constant is off by three roundings of numbers below 10^6 (each below
//    10^6 * 2^-53 < 2^-33), far below 5e-6, so rounding t to the nearest integer gives n exactly:
//    adding and subtracting 1.5 * 2^52 does that (|t| < 2^51, where doubles near 1.5 * 2^52 are
//    one apart).
//  - v - n q, (v - n q) * 10^r and the sum with the n of the limb below are integers below 10^6:
//    exact.
// The n of the limb below each lane comes from the block's own n moved up one lane, the lowest
// lane taking the top n of the block below.
// A program may have set another rounding direction (fesetround); then the rounding step above
// would give n - 1 or n + 1, so the blocks are left to the integer loop.
ZORVAN_ALWAYS_INLINE bool DoublesRoundToNearest() {
#if defined(__SSE2__)
    return (_mm_getcsr() & 0x6000u) == 0;  // MXCSR's rounding-control bits: 00 is to nearest
#else
    return std::fegetround() == FE_TONEAREST;
#endif
}

template <uint32_t Q>
ZORVAN_ALWAYS_INLINE void ShiftDigitsUp(int64_t* out, const int64_t* in, std::size_t n) {
    constexpr uint32_t kFactor = 1000000 / Q;
    std::size_t i = 0;
    uint32_t below = 0;  // in[i - 1] div Q
#if defined(__GNUC__)
    using TFourDoubles = double __attribute__((vector_size(32)));
    constexpr int64_t kTwo52Bits = 0x4330000000000000;
    constexpr double kTwo52 = 4503599627370496.0;
    constexpr double kRound = 6755399441055744.0;  // 1.5 * 2^52
    constexpr double kInverse = 1.0 / Q;
    constexpr double kCentre = (Q - 1) / (2.0 * Q);
    const TFourLimbs bits = {kTwo52Bits, kTwo52Bits, kTwo52Bits, kTwo52Bits};
    const TFourDoubles two52 = {kTwo52, kTwo52, kTwo52, kTwo52};
    const TFourDoubles round = {kRound, kRound, kRound, kRound};
    TFourDoubles lowerQuotients = {0, 0, 0, 0};
    const std::size_t blocks = DoublesRoundToNearest() ? n : 0;
    for (; i + 4 <= blocks; i += 4) {
        TFourLimbs a;
        LoadFour(a, in + i);
        const TFourDoubles v = reinterpret_cast<TFourDoubles>(a | bits) - two52;
        const TFourDoubles quotients = ((v * kInverse - kCentre) + round) - round;
        const TFourDoubles rest = v - quotients * static_cast<double>(Q);
#if defined(__clang__)
        const TFourDoubles fromBelow = __builtin_shufflevector(quotients, lowerQuotients, 7, 0, 1, 2);
#else
        const TFourDoubles fromBelow = __builtin_shuffle(quotients, lowerQuotients, TFourLimbs{7, 0, 1, 2});
#endif
        lowerQuotients = quotients;
        const TFourDoubles limbs = rest * static_cast<double>(kFactor) + fromBelow + two52;
        StoreFour(out + i, reinterpret_cast<TFourLimbs>(limbs) - bits);
    }
    // (From the block's quotients, not from in: in place, in[i - 1] is already out's.)
    if (i > 0) below = static_cast<uint32_t>(lowerQuotients[3]);
#endif
    for (; i < n; ++i) {
        const auto v = static_cast<uint32_t>(in[i]);
        const uint32_t high = v / Q;
        out[i] = int64_t{(v - high * Q) * kFactor + below};
        below = high;
    }
    out[n] = int64_t{below};
}

}  // namespace

ZORVAN_AVX2_CLONES
void LimbsShiftDigitsUp(int64_t* out, const int64_t* in, std::size_t n, int32_t r) {
    switch (r) {
        case 1:
            ShiftDigitsUp<100000>(out, in, n);
            return;
        case 2:
            ShiftDigitsUp<10000>(out, in, n);
            return;
        case 3:
            ShiftDigitsUp<1000>(out, in, n);
            return;
        case 4:
            ShiftDigitsUp<100>(out, in, n);
            return;
        default:
            assert(r == 5);
            ShiftDigitsUp<10>(out, in, n);
            return;
    }
}

// The limbs go from the top down, so that the limb sums at i and i - 1 are read before limb i is
// written and out may be either operand. With t_i = u_i + v_i (below 2 base) and g_i = [t_i >=
// base], limb i becomes t_i - g_i base + g_(i-1) (g_(-1) the carry in), which lies in 0 .. base;
// the sum they stand for, with g_(n-1) above them, is u + v + carryIn. A limb equal to the base
// is rare (t_i = base - 1 and g_(i-1) = 1); when one occurs, one pass from the bottom runs the
// carries through, each limb then at most base + 1 with its carry. Since u + v + 1 < 2 base^n,
// g_(n-1) and the pass's carry out are never both 1.
ZORVAN_AVX2_CLONES
int64_t LimbsAddLazy(int64_t* out, const int64_t* u, const int64_t* v, std::size_t n, int64_t base,
                     int64_t carryIn) {
    if (n == 0) return carryIn;
    const uint64_t b = static_cast<uint64_t>(base);
    const uint64_t below = b - 1;
    const auto sum = [u, v](std::size_t i) {
        return static_cast<uint64_t>(u[i]) + static_cast<uint64_t>(v[i]);
    };
    const uint64_t top = Above(sum(n - 1), below);
    uint64_t full = 0;
    std::size_t j = n;
#if defined(__GNUC__)
    const TFourLimbs bs = {base, base, base, base};
    const TFourLimbs belows = bs - 1;
    TFourLimbs fulls = {0, 0, 0, 0};
    while (j >= 5) {
        j -= 4;
        TFourLimbs t;
        TFourLimbs lower;
        SumFour(t, u + j, v + j);
        SumFour(lower, u + j - 1, v + j - 1);
        // A mask of -1 where the limb sum below generates a carry: subtracting it adds the carry.
        const TFourLimbs r = t - ((t > belows) & bs) - (lower > belows);
        fulls |= r > belows;
        StoreFour(out + j, r);
    }
    full = AnySet(fulls) ? 1 : 0;
#endif
    while (j-- > 0) {
        const uint64_t t = sum(j);
        const uint64_t carry = j > 0 ? Above(sum(j - 1), below) : static_cast<uint64_t>(carryIn);
        const uint64_t r = t - Above(t, below) * b + carry;
        full |= Above(r, below);
        out[j] = static_cast<int64_t>(r);
    }
    if (full == 0) return static_cast<int64_t>(top);
    uint64_t carry = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const uint64_t w = static_cast<uint64_t>(out[i]) + carry;
        carry = Above(w, below);
        out[i] = static_cast<int64_t>(w - carry * b);
    }
    return static_cast<int64_t>(top + carry);
}

// As LimbsAddLazy with d_i = u_i - v_i (above -base) and borrows h_i = [d_i < 0]: limb i becomes
// d_i + h_i base - h_(i-1), in -1 .. base - 1, the rare -1 starting one borrow pass from the
// bottom. Since u - v - 1 > -base^n, h_(n-1) and the pass's borrow out are never both 1.
ZORVAN_AVX2_CLONES
int64_t LimbsSubtractLazy(int64_t* out, const int64_t* u, const int64_t* v, std::size_t n, int64_t base,
                          int64_t borrowIn) {
    if (n == 0) return borrowIn;
    const uint64_t b = static_cast<uint64_t>(base);
    // Differences in two's complement: the sign bit is the borrow.
    const auto difference = [u, v](std::size_t i) {
        return static_cast<uint64_t>(u[i]) - static_cast<uint64_t>(v[i]);
    };
    const uint64_t top = difference(n - 1) >> 63;
    uint64_t negative = 0;
    std::size_t j = n;
#if defined(__GNUC__)
    const TFourLimbs bs = {base, base, base, base};
    const TFourLimbs zeros = {0, 0, 0, 0};
    TFourLimbs negatives = zeros;
    while (j >= 5) {
        j -= 4;
        TFourLimbs d;
        TFourLimbs lower;
        DifferenceFour(d, u + j, v + j);
        DifferenceFour(lower, u + j - 1, v + j - 1);
        // A mask of -1 where the difference below borrows: adding it takes the borrow.
        const TFourLimbs r = d + ((d < zeros) & bs) + (lower < zeros);
        negatives |= r;  // the sign bits
        StoreFour(out + j, r);
    }
    negative = AnyNegative(negatives) ? 1 : 0;
#endif
    while (j-- > 0) {
        const uint64_t d = difference(j);
        const uint64_t borrow = j > 0 ? difference(j - 1) >> 63 : static_cast<uint64_t>(borrowIn);
        const uint64_t r = d + (d >> 63) * b - borrow;
        negative |= r >> 63;
        out[j] = static_cast<int64_t>(r);
    }
    if (negative == 0) return static_cast<int64_t>(top);
    uint64_t borrow = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const uint64_t w = static_cast<uint64_t>(out[i]) - borrow;
        borrow = w >> 63;
        out[i] = static_cast<int64_t>(w + borrow * b);
    }
    return static_cast<int64_t>(top + borrow);
}

std::size_t LimbsTrimmedLength(ConstLimbSpan a) {
    std::size_t n = a.size();
    while (n > 0 && a[n - 1] == 0) --n;
    return n;
}

int LimbsCompare(ConstLimbSpan a, ConstLimbSpan b) {
    const std::size_t na = LimbsTrimmedLength(a);
    const std::size_t nb = LimbsTrimmedLength(b);
    if (na != nb) return na > nb ? 1 : -1;
    for (std::size_t i = na; i-- > 0;) {
        if (a[i] != b[i]) return a[i] > b[i] ? 1 : -1;
    }
    return 0;
}

int64_t LimbsAddInto(LimbSpan dst, ConstLimbSpan src, int64_t base) {
    int64_t carry = LimbsAddLazy(dst.data(), dst.data(), src.data(), src.size(), base, 0);
    std::size_t i = src.size();
    for (; carry != 0 && i < dst.size(); ++i) {
        int64_t t = dst[i] + 1;
        carry = t >= base ? 1 : 0;
        dst[i] = t - carry * base;
    }
    return carry;
}

int64_t LimbsSubInto(LimbSpan dst, ConstLimbSpan src, int64_t base) {
    int64_t borrow = LimbsSubtractLazy(dst.data(), dst.data(), src.data(), src.size(), base, 0);
    std::size_t i = src.size();
    for (; borrow != 0 && i < dst.size(); ++i) {
        int64_t t = dst[i] - 1;
        borrow = t < 0 ? 1 : 0;
        dst[i] = t + borrow * base;
    }
    return borrow;
}

void TInteger::Add(const TInteger& x) {
    assert(HasEngineBase(*this) && HasEngineBase(x));
    // The pad keeps x's value even when x is the receiver.
    TScratchPad p(x);
    if (Sign == p->Sign) {
        AbsAdd(*p);
    } else {
        AbsSubtract(*p);
    }
}

void TInteger::AbsAdd(const TInteger& x) {
    assert(HasEngineBase(*this) && HasEngineBase(x));
    // Each result limb is written only after both operand limbs at its index were read, so the
    // sum is right also when x is the receiver itself.
    const std::size_t own = fDigits.size();
    const std::size_t other = x.fDigits.size();
    const std::size_t longer = std::max(own, other);
    const std::size_t shorter = std::min(own, other);
    fDigits.resize(longer + 1, 0);
    const int64_t* xs = x.fDigits.data();
    int64_t* rs = fDigits.data();
    const int64_t* rest = own >= other ? rs : xs;
    rs[longer] = WithLimbBase(Base, [&](auto baseArg) {
        const int64_t base = baseArg;
        // A limb sum in 0 .. 2 base - 1 (limbs in normal form) has a carry of 0 or 1, found by one
        // comparison; any other (limbs out of normal form) goes through the division.
        const auto split = [base](int64_t t, int64_t& carry) {
            if (t < 0 || t >= 2 * base) {
                carry = t / base;
                return t % base;
            }
            carry = t >= base ? 1 : 0;
            return t - carry * base;
        };
        int64_t carry = 0;
        std::size_t i = 0;
        for (; i < shorter; ++i) rs[i] = split(xs[i] + rs[i] + carry, carry);
        for (; i < longer; ++i) rs[i] = split(rest[i] + carry, carry);
        return carry;
    });
    Trim();
}

int32_t TInteger::AbsCompare(const TInteger& x) const {
    assert(HasEngineBase(*this) && HasEngineBase(x));
    if (Sign == 0 && x.Sign == 0) return 0;
    if (fDigits.size() != x.fDigits.size()) return fDigits.size() > x.fDigits.size() ? 1 : -1;
    for (std::size_t i = fDigits.size(); i-- > 0;) {
        if (fDigits[i] != x.fDigits[i]) return fDigits[i] > x.fDigits[i] ? 1 : -1;
    }
    return 0;
}

void TInteger::AbsSubtract(const TInteger& x) {
    assert(HasEngineBase(*this) && HasEngineBase(x));
    if (&x == this) {
        AssignZero();
        return;
    }
    const int32_t c = AbsCompare(x);
    // The receiver ends up holding the larger magnitude (with its sign), `smaller` the other.
    TScratchPad smallerPad;
    const TInteger* smaller = &x;
    if (c < 0) {
        smallerPad->Assign(*this);
        Assign(x);
        smaller = &*smallerPad;
    }
    const std::size_t count = smaller->fDigits.size();
    // Operands out of normal form can make the smaller one the longer; the extra receiver limbs
    // are zero, so every borrow they need finds no limb and reports.
    if (fDigits.size() < count) fDigits.resize(count, 0);
    const int64_t base = Base;
    int64_t* r = fDigits.data();
    const std::size_t top = fDigits.size() - 1;
    for (std::size_t i = 0; i < count; ++i) {
        const int64_t s = smaller->fDigits[i];
        if (r[i] < s) {
            std::size_t j = i + 1;
            while (j <= top && r[j] == 0) ++j;
            if (j > top) {
                ShowMessage(kSubtractErrorMessage);
                continue;  // this limb stays as it is
            }
            // The zero limbs between i and j become base-1, limb j loses one, limb i gains base.
            --r[j];
            for (std::size_t k = j - 1; k > i; --k) r[k] = base - 1;
            r[i] += base;
        }
        r[i] -= s;
    }
    Trim();
}

}  // namespace zorvan
