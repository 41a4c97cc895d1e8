// Exact products of long limb spans by number-theoretic transforms modulo three primes, joined by CRT.
//
// Every limb is below 10^6, so a convolution sum of k limb products is below k * 10^12; with at
// most 2^22 limbs in the shorter operand it stays below 2^63. Three NTT primes below 2^30 have a
// product above 2^86, so the sums are recovered exactly from their residues, and the
// recovery can run modulo 2^64 because the true sum fits 64 bits. One carry pass then gives the
// normalized product, which is the schoolbook product limb for limb.
#include <algorithm>
#include <cassert>
#include <cstdint>
#include <vector>

#include "integer/limbs.h"
#include "integer/thresholds.h"

namespace zorvan {
namespace {

// a^e mod P.
template <uint32_t P>
uint32_t PowMod(uint64_t a, uint64_t e) {
    uint64_t r = 1;
    a %= P;
    while (e > 0) {
        if (e & 1) r = r * a % P;
        a = a * a % P;
        e >>= 1;
    }
    return static_cast<uint32_t>(r);
}

// In-place transform of length n (a power of two, n divides 2^Order) with primitive root G;
// `inverse` runs the inverse transform including the division by n.
template <uint32_t P, uint32_t G>
void Transform(std::vector<uint32_t>& a, bool inverse) {
    const std::size_t n = a.size();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    // roots[half + k] = w_len^k for each stage length len = 2 half, so that a stage reads its
    // roots in order; each also as floor(w 2^32 / P), so that y w mod P needs no division: with
    // q = floor(y w' / 2^32), y w - q P lies in [0, 2P).
    std::vector<uint32_t> roots(std::max<std::size_t>(n, 2));
    std::vector<uint32_t> shoup(roots.size());
    for (std::size_t half = 1; half < n; half <<= 1) {
        uint32_t w = PowMod<P>(G, (P - 1) / (2 * half));
        if (inverse) w = PowMod<P>(w, P - 2);
        roots[half] = 1;
        for (std::size_t k = 1; k < half; ++k) {
            roots[half + k] = static_cast<uint32_t>(uint64_t{roots[half + k - 1]} * w % P);
        }
    }
    for (std::size_t k = 1; k < roots.size(); ++k) shoup[k] = static_cast<uint32_t>((uint64_t{roots[k]} << 32) / P);
    for (std::size_t half = 1; half < n; half <<= 1) {
        const uint32_t* rt = roots.data() + half;
        const uint32_t* sh = shoup.data() + half;
        for (std::size_t i = 0; i < n; i += 2 * half) {
            uint32_t* x = a.data() + i;
            uint32_t* y = x + half;
            for (std::size_t k = 0; k < half; ++k) {
                const uint32_t u = x[k];
                const uint64_t yk = y[k];
                const uint64_t q = (yk * sh[k]) >> 32;
                uint32_t v = static_cast<uint32_t>(yk * rt[k] - q * P);
                if (v >= P) v -= P;
                x[k] = u + v >= P ? u + v - P : u + v;
                y[k] = u >= v ? u - v : u + P - v;
            }
        }
    }
    if (inverse) {
        const uint64_t invN = PowMod<P>(n, P - 2);
        for (uint32_t& v : a) v = static_cast<uint32_t>(v * invN % P);
    }
}

// The cyclic convolution of a and b modulo P, length n (no wrap: n >= a.size() + b.size() - 1).
template <uint32_t P, uint32_t G>
std::vector<uint32_t> Convolution(ConstLimbSpan a, ConstLimbSpan b, std::size_t n, bool square) {
    std::vector<uint32_t> fa(n, 0);
    for (std::size_t i = 0; i < a.size(); ++i) fa[i] = static_cast<uint32_t>(a[i]);  // limbs < 10^6 < P
    Transform<P, G>(fa, false);
    if (square) {
        for (uint32_t& v : fa) v = static_cast<uint32_t>(uint64_t{v} * v % P);
    } else {
        std::vector<uint32_t> fb(n, 0);
        for (std::size_t i = 0; i < b.size(); ++i) fb[i] = static_cast<uint32_t>(b[i]);
        Transform<P, G>(fb, false);
        for (std::size_t i = 0; i < n; ++i) fa[i] = static_cast<uint32_t>(uint64_t{fa[i]} * fb[i] % P);
    }
    Transform<P, G>(fa, true);
    return fa;
}

// The three primes c * 2^k + 1 with primitive root 3; the first bounds the length to 2^23.
constexpr uint32_t kP1 = 998244353;  // 119 * 2^23 + 1
constexpr uint32_t kP2 = 167772161;  // 5 * 2^25 + 1
constexpr uint32_t kP3 = 469762049;  // 7 * 2^26 + 1
constexpr uint32_t kRoot = 3;

void MulNtt(LimbSpan out, ConstLimbSpan a, ConstLimbSpan b, int64_t base, bool square) {
    const std::size_t size = a.size() + b.size();
    std::size_t n = 1;
    while (n < size - 1) n <<= 1;
    const std::vector<uint32_t> r1 = Convolution<kP1, kRoot>(a, b, n, square);
    const std::vector<uint32_t> r2 = Convolution<kP2, kRoot>(a, b, n, square);
    const std::vector<uint32_t> r3 = Convolution<kP3, kRoot>(a, b, n, square);
    // Garner: x = r1 + P1 * (y2 + P2 * y3) with y2 mod P2 and y3 mod P3, the sums taken mod 2^64.
    const uint64_t inv1Mod2 = PowMod<kP2>(kP1, kP2 - 2);
    const uint64_t p1Mod3 = kP1 % kP3;
    const uint64_t inv12Mod3 = PowMod<kP3>(uint64_t{p1Mod3} * (kP2 % kP3) % kP3, kP3 - 2);
    const auto ubase = static_cast<uint64_t>(base);
    uint64_t carry = 0;
    for (std::size_t k = 0; k < size; ++k) {
        uint64_t sum = 0;
        if (k + 1 < size) {
            const uint64_t x1 = r1[k];
            const uint64_t y2 = (r2[k] + kP2 - x1 % kP2) % kP2 * inv1Mod2 % kP2;
            const uint64_t x12Mod3 = (x1 + uint64_t{kP1} % kP3 * y2) % kP3;
            const uint64_t y3 = (r3[k] + kP3 - x12Mod3) % kP3 * inv12Mod3 % kP3;
            sum = x1 + uint64_t{kP1} * y2 + uint64_t{kP1} * kP2 * y3;
        }
        // sum < 2^63 and carry < 2^63 / base: the total fits 64 bits.
        const uint64_t t = sum + carry;
        out[k] = static_cast<int64_t>(t % ubase);
        carry = t / ubase;
    }
    assert(carry == 0);
}

}  // namespace

bool LimbsNttPays(std::size_t na, std::size_t nb) {
    const std::size_t shorter = std::min(na, nb);
    if (shorter < kNttMulThreshold || !LimbsNttFits(na, nb)) return false;
    std::size_t n = 1;
    while (n < na + nb - 1) n <<= 1;
    return shorter >= kNttLooseThreshold || 4 * (na + nb) >= 3 * n;
}

bool LimbsNttFits(std::size_t na, std::size_t nb) {
    return std::min(na, nb) <= kNttMaxShorterLimbs && na + nb <= kNttMaxLength;
}

void LimbsMulNtt(LimbSpan out, ConstLimbSpan a, ConstLimbSpan b, int64_t base) {
    assert(out.size() == a.size() + b.size() && LimbsNttFits(a.size(), b.size()));
    MulNtt(out, a, b, base, false);
}

void LimbsSqrNtt(LimbSpan out, ConstLimbSpan a, int64_t base) {
    assert(out.size() == 2 * a.size() && LimbsNttFits(a.size(), a.size()));
    MulNtt(out, a, a, base, true);
}

}  // namespace zorvan
