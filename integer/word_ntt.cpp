// Exact products of long spans by number-theoretic transforms on packed words modulo three 62-bit primes.
//
// A transform has length n = 2^k or n = 3 2^k (k >= 1), the shortest of them that holds the
// product's words: 3 2^k takes a radix-3 step (see TRadix3) before the power-of-two stages.
//
// The operands are packed into words of base W = 10^15, 10^16 or 10^18 (integer/packed.cpp), so a
// transform coefficient carries 15 to 18 digits (three limbs of base 10^6). A convolution sum of
// m word products, m the shorter operand's word count, is below m W^2 <= m 10^36. The three
// primes P1 > P2 > P3 lie in (2^62 - 2^39, 2^62), so P1 P2 P3 > 2^185 > 4.8 10^55, and every sum
// with m < 4.8 10^19 words is recovered exactly from its residues by Garner's method; it is
// formed in three 64-bit words (below 2^192). Its base-W digits d0 + d1 W + d2 W^2 (d2 < m < W)
// are joined by the carry pass of the word schoolbook, and the words are unpacked into limbs:
// exactly the schoolbook product.
//
// Arithmetic modulo P (P < 2^62, R = 2^64). Pointwise products and the final scaling are
// Montgomery products: for t = x y with x < 2^64 and y < P, t < P R, so with
// m = (t mod R) P^-1 mod R the difference t - m P is a multiple of R and (t - m P) / R =
// hi(t) - hi(m P) lies in (-P, P); adding P when it is negative gives x y R^-1 mod P in [0, P).
// The stages multiply by roots of unity with precomputed companions (Shoup, see TRoots), giving
// x w mod P in [0, 2P). Coefficients stay in [0, 2P) between the stages (4P < 2^64, no wrap):
//   forward (decimation in frequency, natural order in, bit-reversed out):
//     u, v in [0, 2P): u + v < 4P and u - v + 2P in (0, 4P), the sum reduced once by 2P and the
//     difference times the root (the last stage's root is 1: reduced once by 2P as well).
//   inverse (decimation in time, bit-reversed in, natural order out):
//     t = v w in [0, 2P); u + t < 4P and u - t + 2P in (0, 4P), each reduced once by 2P.
//   the radix-3 step (see Radix3Forward and Radix3Inverse) keeps its words in [0, 2P) alike.
// The pointwise products take the second factor reduced below P; they carry a factor R^-1, which
// one Montgomery product with R^2 n^-1 mod P per word of b (per coefficient for a square) removes
// with the n of the unnormalized inverse transform; the results are reduced into [0, P).
#include <algorithm>
#include <cassert>
#include <cstdint>
#include <vector>

#include "integer/limbs.h"
#include "integer/thresholds.h"
#include "integer/word_arith.h"

// The transforms and the product that runs them start on a 64-byte line (ZORVAN_LINE_ALIGNED).
namespace zorvan {
namespace {

using word_arith::TColumnJoiner;
using word_arith::TWordDivider;
using word_arith::u128;
using word_arith::WithWordBase;

// x - m if x >= m, else x, for x < 2m and m <= 2^63, without a branch (the outcome follows the
// data, which no predictor guesses): below m, x - m wraps to 2^64 - (m - x) > 2^63 > x, so the
// smaller of the two is the reduced value either way.
inline uint64_t ReduceOnce(uint64_t x, uint64_t m) { return std::min(x, x - m); }

// d + m when borrow is set, else d, without a branch.
inline uint64_t AddIfBorrow(uint64_t d, bool borrow, uint64_t m) {
    return d + (m & (0 - static_cast<uint64_t>(borrow)));
}

// A prime P = c 3 2^30 + 1 below 2^62 with a generator G of its multiplicative group, and the
// constants of its Montgomery products.
struct TPrime {
    uint64_t P;
    uint64_t G;
    uint64_t Inverse;  // P^-1 mod 2^64
    uint64_t R1;       // R mod P
    uint64_t R2;       // R^2 mod P

    constexpr TPrime(uint64_t p, uint64_t g) : P(p), G(g), Inverse(InverseMod2To64(p)), R1(0), R2(0) {
        R1 = static_cast<uint64_t>((u128{1} << 64) % p);
        R2 = static_cast<uint64_t>(u128{R1} * R1 % p);
    }

    static constexpr uint64_t InverseMod2To64(uint64_t p) {
        uint64_t x = p;  // right in the low 3 bits for odd p; each step doubles the right bits
        for (int i = 0; i < 5; ++i) x *= 2 - p * x;
        return x;
    }

    // x y R^-1 mod P in [0, P), for x < 2^64 and y < P.
    uint64_t Mul(uint64_t x, uint64_t y) const {
        const u128 t = static_cast<u128>(x) * y;
        const uint64_t m = static_cast<uint64_t>(t) * Inverse;
        const uint64_t mp = static_cast<uint64_t>((static_cast<u128>(m) * P) >> 64);
        const uint64_t th = static_cast<uint64_t>(t >> 64);
        return AddIfBorrow(th - mp, th < mp, P);
    }

    // x R mod P, for x < 2^64.
    uint64_t ToMontgomery(uint64_t x) const { return Mul(x, R2); }

    // (x R)^e R^(1 - e) = x^e R mod P, for x R mod P given.
    uint64_t Pow(uint64_t xR, uint64_t e) const {
        uint64_t r = R1;
        while (e > 0) {
            if (e & 1) r = Mul(r, xR);
            xR = Mul(xR, xR);
            e >>= 1;
        }
        return r;
    }
};

// P - 1 = c 3 2^30: every length 2^k and 3 2^k up to 2^30 divides it, so each has its roots of unity.
// The generators were checked: G^((P - 1) / f) != 1 for each prime factor f of P - 1
// (P1 - 1 = 2^31 3^2 238609289, P2 - 1 = 2^30 3 17891 80021, P3 - 1 = 2^30 3^2 31 41 375467).
constexpr TPrime kPrimes[3] = {
    TPrime(4611685917495656449u, 11),  // 1431655734 * 3 * 2^30 + 1
    TPrime(4611685843407470593u, 5),   // 1431655711 * 3 * 2^30 + 1
    TPrime(4611685714558451713u, 5),   // 1431655671 * 3 * 2^30 + 1
};
static_assert(kPrimes[0].P > kPrimes[1].P && kPrimes[1].P > kPrimes[2].P &&
              kPrimes[2].P > (uint64_t{1} << 62) - (uint64_t{1} << 39));
static_assert(kPrimes[0].P < (uint64_t{1} << 62));
static_assert(kPrimes[0].P * kPrimes[0].Inverse == 1 && kPrimes[1].P * kPrimes[1].Inverse == 1 &&
              kPrimes[2].P * kPrimes[2].Inverse == 1);

// The roots of one transform of length n (a power of two, 2 <= n <= 2^30) for products by a fixed
// factor (Shoup): forward[h + k] = w_2h^k and inverse[h + k] = w_2h^-k for each half length h and
// k < h, where w_2h = G^((P - 1) / 2h) is a primitive 2h-th root of unity, each beside its
// companion w' = floor(w 2^64 / P). A stage reads its roots in order.
//
// For x < 2^64 and w < P, q = floor(x w' / 2^64) gives x w - q P in [0, 2P), formed modulo 2^64
// (x w / P - 1 < q <= x w / P, since x w' / 2^64 > x (w / P - 2^-64) > x w / P - 1).
// The companion needs no division: with wR = w 2^64 mod P (the Montgomery form),
// w 2^64 = w' P + wR exactly, so w' = (w 2^64 - wR) / P = -wR P^-1 mod 2^64 (w' < 2^64).
// The inverse roots are w_2h^-k = w_2h^(2h - k) = -w_2h^(h - k) (as w_2h^h = -1), so P - w for
// k >= 1, whose companion is floor((P - w) 2^64 / P) = 2^64 - 1 - w' (w 2^64 / P is no integer).
struct TRoots {
    std::vector<uint64_t> Forward, ForwardShoup;
    std::vector<uint64_t> Inverse, InverseShoup;

    // Fills the tables for this prime and length (the storage is kept from one prime to the next).
    void Fill(const TPrime& prime, std::size_t n) {
        Forward.resize(n);
        ForwardShoup.resize(n);
        Inverse.resize(n);
        InverseShoup.resize(n);
        const std::size_t top = n / 2;
        const uint64_t w = prime.Pow(prime.ToMontgomery(prime.G), (prime.P - 1) / n);
        uint64_t power = prime.R1;  // w^k R mod P
        for (std::size_t k = 0; k < top; ++k) {
            Forward[top + k] = prime.Mul(power, 1);
            ForwardShoup[top + k] = (0 - power) * prime.Inverse;
            power = prime.Mul(power, w);
        }
        // w_h = w_2h^2: the roots of a shorter stage are every other one of the next.
        for (std::size_t h = top / 2; h >= 1; h /= 2) {
            for (std::size_t k = 0; k < h; ++k) {
                Forward[h + k] = Forward[2 * h + 2 * k];
                ForwardShoup[h + k] = ForwardShoup[2 * h + 2 * k];
            }
        }
        for (std::size_t h = 1; h < n; h *= 2) {
            Inverse[h] = Forward[h];
            InverseShoup[h] = ForwardShoup[h];
            for (std::size_t k = 1; k < h; ++k) {
                Inverse[h + k] = prime.P - Forward[2 * h - k];
                InverseShoup[h + k] = ~ForwardShoup[2 * h - k];
            }
        }
    }
};

// x w mod P in [0, 2P) for x < 2^64, w < P with companion w' (TRoots).
template <uint64_t P>
inline uint64_t MulShoup(uint64_t x, uint64_t w, uint64_t wShoup) {
    const uint64_t q = static_cast<uint64_t>((static_cast<u128>(x) * wShoup) >> 64);
    return x * w - q * P;
}

// The stage of pairs (x[i], x[i + 1]) whose root is 1, the same butterfly forward and inverse:
// both in [0, 2P) in and out.
template <uint64_t P>
inline void UnitRootStage(uint64_t* x, std::size_t n) {
    constexpr uint64_t p2 = 2 * P;
    for (std::size_t i = 0; i < n; i += 2) {
        const uint64_t a = x[i];
        const uint64_t b = x[i + 1];
        const uint64_t s = a + b;
        const uint64_t d = a - b + p2;
        x[i] = ReduceOnce(s, p2);
        x[i + 1] = ReduceOnce(d, p2);
    }
}

// The stage of half-length h: butterfly(u, v, w, w') on each pair (x[i + k], x[i + h + k]) of
// every block of 2h words, with the stage's roots w = roots[h + k] and their companions.
template <class Butterfly>
inline void Stage(uint64_t* x, std::size_t n, std::size_t h, const std::vector<uint64_t>& roots,
                  const std::vector<uint64_t>& shoup, Butterfly butterfly) {
    const uint64_t* w = roots.data() + h;
    const uint64_t* ws = shoup.data() + h;
    for (std::size_t i = 0; i < n; i += 2 * h) {
        uint64_t* u = x + i;
        uint64_t* v = u + h;
        for (std::size_t k = 0; k < h; ++k) butterfly(u[k], v[k], w[k], ws[k]);
    }
}

template <uint64_t P>
ZORVAN_LINE_ALIGNED void Forward(const TRoots& roots, uint64_t* x, std::size_t n) {
    constexpr uint64_t p2 = 2 * P;
    for (std::size_t h = n / 2; h >= 2; h /= 2) {
        Stage(x, n, h, roots.Forward, roots.ForwardShoup,
              [](uint64_t& u, uint64_t& v, uint64_t w, uint64_t ws) {
                  const uint64_t a = u;
                  const uint64_t b = v;
                  const uint64_t s = a + b;
                  u = ReduceOnce(s, p2);
                  v = MulShoup<P>(a - b + p2, w, ws);
              });
    }
    UnitRootStage<P>(x, n);  // the last stage's root is 1
}

template <uint64_t P>
ZORVAN_LINE_ALIGNED void Inverse(const TRoots& roots, uint64_t* x, std::size_t n) {
    constexpr uint64_t p2 = 2 * P;
    UnitRootStage<P>(x, n);  // the first stage's root is 1
    for (std::size_t h = 2; h < n; h *= 2) {
        Stage(x, n, h, roots.Inverse, roots.InverseShoup,
              [](uint64_t& u, uint64_t& v, uint64_t w, uint64_t ws) {
                  const uint64_t a = u;
                  const uint64_t t = MulShoup<P>(v, w, ws);
                  const uint64_t s = a + t;
                  const uint64_t d = a - t + p2;
                  u = ReduceOnce(s, p2);
                  v = ReduceOnce(d, p2);
              });
    }
}

// The radix-3 step of a transform of length n = 3m (m = 2^k >= 2), with w = w_n = G^((P - 1) / n)
// and the cube root of unity c = w^m (c^2 + c + 1 = 0, as c != 1 and c^3 = 1):
//   forward (decimation in frequency): for j < m, from x0, x1, x2 = x[j], x[m + j], x[2m + j],
//     y0 = x0 + x1 + x2, y1 = (x0 + c x1 + c^2 x2) w^j, y2 = (x0 + c^2 x1 + c x2) w^2j,
//     then the power-of-two transform of length m on each third (its root w_m = G^((P - 1) / m) =
//     w^3, so the third r holds the outputs 3k + r in the bit-reversed order of k);
//   inverse (decimation in time): the power-of-two inverse of length m on each third, then for j < m
//     t1 = z1 w^-j, t2 = z2 w^-2j, x0 = z0 + t1 + t2, x1 = z0 + c^-1 t1 + c^-2 t2,
//     x2 = z0 + c^-2 t1 + c^-1 t2: n times the input of the forward (m from the thirds, 3 here).
// With c^2 = -1 - c the two rotated sums take one product by c:
//   x0 + c x1 + c^2 x2 = x0 - x2 + c (x1 - x2),  x0 + c^2 x1 + c x2 = x0 - x1 - c (x1 - x2),
// and with d = c^-1 (d^2 = c = -1 - d) alike: x1 = z0 - t2 + d (t1 - t2), x2 = z0 - t1 - d (t1 - t2).
// Every word is in [0, 2P) in and out; each sum below of two words in [0, 2P), or of one plus the
// 2P that keeps a difference positive, is below 4P < 2^64 and is reduced once by 2P (ReduceOnce), or
// is a factor of a Shoup product (any x < 2^64), which gives [0, 2P).
struct TRadix3 {
    std::size_t Length = 0;                  // n (0: none)
    uint64_t Cube, CubeShoup;                // c
    uint64_t CubeInverse, CubeInverseShoup;  // c^-1 = c^2
    std::vector<uint64_t> Twiddles;          // per j < m: w^j, w^2j, w^-j, w^-2j and their companions

    void Fill(const TPrime& prime, std::size_t n) {
        const std::size_t m = n / 3;
        Length = n;
        Twiddles.resize(8 * m);
        const uint64_t wR = prime.Pow(prime.ToMontgomery(prime.G), (prime.P - 1) / n);  // w R
        const uint64_t wInverseR = prime.Pow(wR, n - 1);                                // w^-1 R
        const uint64_t cR = prime.Pow(wR, m);
        const uint64_t cInverseR = prime.Mul(cR, cR);
        // A root from its Montgomery form xR: the root Mul(xR, 1) and its companion -xR P^-1 mod
        // 2^64 (see TRoots).
        const auto companion = [&prime](uint64_t xR) { return (0 - xR) * prime.Inverse; };
        Cube = prime.Mul(cR, 1);
        CubeShoup = companion(cR);
        CubeInverse = prime.Mul(cInverseR, 1);
        CubeInverseShoup = companion(cInverseR);
        const uint64_t w2R = prime.Mul(wR, wR);
        const uint64_t w2InverseR = prime.Mul(wInverseR, wInverseR);
        // w^j, w^2j, w^-j and w^-2j times R.
        uint64_t p1 = prime.R1, p2 = prime.R1, q1 = prime.R1, q2 = prime.R1;
        for (std::size_t j = 0; j < m; ++j) {
            uint64_t* t = Twiddles.data() + 8 * j;
            t[0] = prime.Mul(p1, 1);
            t[1] = companion(p1);
            t[2] = prime.Mul(p2, 1);
            t[3] = companion(p2);
            t[4] = prime.Mul(q1, 1);
            t[5] = companion(q1);
            t[6] = prime.Mul(q2, 1);
            t[7] = companion(q2);
            p1 = prime.Mul(p1, wR);
            p2 = prime.Mul(p2, w2R);
            q1 = prime.Mul(q1, wInverseR);
            q2 = prime.Mul(q2, w2InverseR);
        }
    }
};

template <uint64_t P>
void Radix3Forward(const TRadix3& r3, uint64_t* x, std::size_t m) {
    constexpr uint64_t p2 = 2 * P;
    uint64_t* x1 = x + m;
    uint64_t* x2 = x + 2 * m;
    for (std::size_t j = 0; j < m; ++j) {
        const uint64_t* t = r3.Twiddles.data() + 8 * j;
        const uint64_t a = x[j], b = x1[j], c = x2[j];
        const uint64_t e = MulShoup<P>(b - c + p2, r3.Cube, r3.CubeShoup);  // c (x1 - x2)
        x[j] = ReduceOnce(ReduceOnce(a + b, p2) + c, p2);
        x1[j] = MulShoup<P>(ReduceOnce(a + e, p2) - c + p2, t[0], t[1]);
        x2[j] = MulShoup<P>(ReduceOnce(a - b + p2, p2) - e + p2, t[2], t[3]);
    }
}

template <uint64_t P>
void Radix3Inverse(const TRadix3& r3, uint64_t* x, std::size_t m) {
    constexpr uint64_t p2 = 2 * P;
    uint64_t* x1 = x + m;
    uint64_t* x2 = x + 2 * m;
    for (std::size_t j = 0; j < m; ++j) {
        const uint64_t* t = r3.Twiddles.data() + 8 * j;
        const uint64_t z0 = x[j];
        const uint64_t t1 = MulShoup<P>(x1[j], t[4], t[5]);
        const uint64_t t2 = MulShoup<P>(x2[j], t[6], t[7]);
        const uint64_t e = MulShoup<P>(t1 - t2 + p2, r3.CubeInverse, r3.CubeInverseShoup);  // c^-1 (t1 - t2)
        x[j] = ReduceOnce(ReduceOnce(z0 + t1, p2) + t2, p2);
        x1[j] = ReduceOnce(ReduceOnce(z0 + e, p2) - t2 + p2, p2);
        x2[j] = ReduceOnce(ReduceOnce(z0 - t1 + p2, p2) - e + p2, p2);
    }
}

// The tables of one prime for a transform: the power-of-two roots, and for n = 3m the radix-3 step.
struct TTables {
    const TRoots* Roots;
    const TRadix3* Radix3;  // null for n = 2^k
};

template <uint64_t P>
void Transform(const TTables& tables, uint64_t* x, std::size_t n) {
    if (tables.Radix3 == nullptr) {
        Forward<P>(*tables.Roots, x, n);
        return;
    }
    const std::size_t m = n / 3;
    Radix3Forward<P>(*tables.Radix3, x, m);
    for (int r = 0; r < 3; ++r) Forward<P>(*tables.Roots, x + r * m, m);
}

template <uint64_t P>
void InverseTransform(const TTables& tables, uint64_t* x, std::size_t n) {
    if (tables.Radix3 == nullptr) {
        Inverse<P>(*tables.Roots, x, n);
        return;
    }
    const std::size_t m = n / 3;
    for (int r = 0; r < 3; ++r) Inverse<P>(*tables.Roots, x + r * m, m);
    Radix3Inverse<P>(*tables.Radix3, x, m);
}

// out[0 .. n) := the cyclic convolution of the words a and b modulo the prime, each in [0, P);
// fb is scratch of n words (unused for a square).
template <int I>
void Convolution(const uint64_t* a, std::size_t na, const uint64_t* b, std::size_t nb, bool square,
                 uint64_t* out, uint64_t* fb, std::size_t n, const TTables& tables) {
    constexpr TPrime prime = kPrimes[I];
    constexpr uint64_t P = prime.P;
    // The pointwise products carry a factor R^-1 and the inverse transform a factor n; a product
    // with scale = R^2 n^-1 mod P (Mul(x, scale) = x R n^-1) takes both off: on b's words before
    // its transform (nb products), or for a square on the coefficients after the inverse one.
    // n^-1 = P - (P - 1) / n since n divides P - 1.
    const uint64_t nInverse = P - (P - 1) / n;
    const uint64_t scale = prime.ToMontgomery(prime.ToMontgomery(nInverse));
    std::copy(a, a + na, out);  // words < 10^18 < P
    std::fill(out + na, out + n, 0);
    Transform<P>(tables, out, n);
    if (square) {
        for (std::size_t i = 0; i < n; ++i) {
            const uint64_t y = ReduceOnce(out[i], P);
            out[i] = prime.Mul(out[i], y);
        }
        InverseTransform<P>(tables, out, n);
        for (std::size_t i = 0; i < n; ++i) out[i] = prime.Mul(out[i], scale);
        return;
    }
    for (std::size_t j = 0; j < nb; ++j) fb[j] = prime.Mul(b[j], scale);
    std::fill(fb + nb, fb + n, 0);
    Transform<P>(tables, fb, n);
    for (std::size_t i = 0; i < n; ++i) {
        const uint64_t y = ReduceOnce(fb[i], P);
        out[i] = prime.Mul(out[i], y);
    }
    InverseTransform<P>(tables, out, n);
    // Coefficients in [0, 2P): reduced once.
    for (std::size_t i = 0; i < n; ++i) out[i] = ReduceOnce(out[i], P);
}

// Garner's constants: P1^-1 mod P2, P1 mod P3 and (P1 P2)^-1 mod P3, each times R (Montgomery
// form), and P1 P2 as two words.
struct TGarner {
    uint64_t InvP1ModP2;
    uint64_t P1ModP3;
    uint64_t InvP12ModP3;
    u128 P12;

    TGarner() {
        const TPrime& q2 = kPrimes[1];
        const TPrime& q3 = kPrimes[2];
        const uint64_t p1 = kPrimes[0].P;
        // a^-1 = a^(P - 2); Pow on a R gives a^-1 R.
        InvP1ModP2 = q2.Pow(q2.ToMontgomery(p1), q2.P - 2);
        P1ModP3 = q3.ToMontgomery(p1);
        const uint64_t p12Mod3R = q3.Mul(q3.ToMontgomery(p1), q3.ToMontgomery(q2.P));  // P1 P2 R mod P3
        InvP12ModP3 = q3.Pow(p12Mod3R, q3.P - 2);
        P12 = static_cast<u128>(p1) * q2.P;
    }
};

// words[0 .. size) := the product's words from the residues r1, r2, r3 of its columns (each < P),
// which are overwritten with the columns' base-W digits on the way.
template <uint64_t W>
void JoinColumns(uint64_t* words, std::size_t size, uint64_t* r1, uint64_t* r2, uint64_t* r3) {
    const TGarner g;
    const TPrime& q2 = kPrimes[1];
    const TPrime& q3 = kPrimes[2];
    for (std::size_t c = 0; c + 1 < size; ++c) {
        // x = y1 + P1 y2 + P1 P2 y3 with y1 = r1, y2 < P2, y3 < P3.
        const uint64_t y1 = r1[c];
        const uint64_t y1Mod2 = ReduceOnce(y1, q2.P);  // y1 < P1 < 2 P2
        const uint64_t y2 = q2.Mul(AddIfBorrow(r2[c] - y1Mod2, r2[c] < y1Mod2, q2.P), g.InvP1ModP2);
        const uint64_t y1Mod3 = ReduceOnce(y1, q3.P);  // y1 < P1 < 2 P3
        const uint64_t low = q3.Mul(y2, g.P1ModP3);    // P1 y2 mod P3
        uint64_t t = AddIfBorrow(r3[c] - y1Mod3, r3[c] < y1Mod3, q3.P);
        t = AddIfBorrow(t - low, t < low, q3.P);
        const uint64_t y3 = q3.Mul(t, g.InvP12ModP3);
        // Three words x2 x1 x0 of x: head = y1 + P1 y2 < P1 P2 < 2^124; P12 y3 taken as its low
        // word times y3 (below 2^126, so head plus it stays below 2^127) and its high word (below
        // 2^60) times y3, which is below 2^122.
        const u128 head = static_cast<u128>(kPrimes[0].P) * y2 + y1;
        const u128 sum0 = static_cast<u128>(static_cast<uint64_t>(g.P12)) * y3 + head;
        const uint64_t x0 = static_cast<uint64_t>(sum0);
        const u128 upper = static_cast<u128>(static_cast<uint64_t>(g.P12 >> 64)) * y3 + (sum0 >> 64);
        const uint64_t x1 = static_cast<uint64_t>(upper);
        const uint64_t x2 = static_cast<uint64_t>(upper >> 64);
        // x < m W^2 (m < 2^32 words), so x2 < W and the quotients fit: x / W < m W < W 2^64.
        uint64_t rest, d0, d1;
        const uint64_t qHigh = TWordDivider<W>::Divide(x2, x1, rest);
        const uint64_t qLow = TWordDivider<W>::Divide(rest, x0, d0);
        const uint64_t d2 = TWordDivider<W>::Divide(qHigh, qLow, d1);
        r1[c] = d0;
        r2[c] = d1;
        r3[c] = d2;
    }
    TColumnJoiner joiner;
    // The digits joined in a second pass: the first has no carry from one column to the next.
    for (std::size_t c = 0; c + 1 < size; ++c)
        words[c] = static_cast<uint64_t>(joiner.Next<W>(r1[c], r2[c], r3[c]));
    words[size - 1] = static_cast<uint64_t>(joiner.Next<W>(0, 0, 0));
    assert(joiner.Drained());
}

// Products of at most kWordNttMaxLength words take transforms of at most 2^30, as the roots allow,
// and their column sums count fewer than 2^32 products, as the carry split needs.
static_assert(kWordNttMaxLength <= std::size_t{1} << 30);
// The shortest length 2^k (k >= 1) or 3 2^k (k >= 1) that holds the pa + pb - 1 columns.
std::size_t TransformLength(std::size_t pa, std::size_t pb) {
    const std::size_t columns = pa + pb - 1;
    std::size_t n = 2;
    while (n < columns) n <<= 1;
    return n >= 8 && 3 * (n / 4) >= columns ? 3 * (n / 4) : n;
}

bool IsPowerOfTwo(std::size_t n) { return (n & (n - 1)) == 0; }

// The calling thread's roots of unity for each prime and its scratch, kept from one product to
// the next. A root table for length N serves every length n <= N (a stage of half length h reads
// entries h .. 2h, whatever the length), so it is refilled only for a longer transform. It lives in
// a function-local thread_local: built on the thread's first transform, freed when the thread ends.
// Tables up to kWordNttKeptRootsLength and scratch up to kWordNttKeptScratchWords words are kept;
// longer ones are built for the product and dropped after it.
struct TTransformCache {
    TRoots Roots[3];
    std::size_t Length = 0;  // the power-of-two length the tables serve (0: none)
    TRadix3 Radix3[3];       // the radix-3 step of the last length 3 2^k
    std::vector<uint64_t> Scratch;
};

TTransformCache& TransformCache() {
    thread_local TTransformCache cache;
    return cache;
}

ZORVAN_LINE_ALIGNED void MulWordNtt(LimbSpan out, ConstLimbSpan a, ConstLimbSpan b, int64_t base,
                                    bool square) {
    const std::size_t pa = LimbsPackedLength(a.size(), base);
    const std::size_t pb = LimbsPackedLength(b.size(), base);
    const std::size_t n = TransformLength(pa, pb);
    TTransformCache& cache = TransformCache();
    TTransformCache local;  // the tables and scratch of a transform too long to keep
    const bool keep = n <= kWordNttKeptRootsLength;
    TTransformCache& roots = keep ? cache : local;
    const bool radix3 = !IsPowerOfTwo(n);
    const std::size_t rootsLength = radix3 ? n / 3 : n;  // the power-of-two stages' length
    if (roots.Length < rootsLength) {
        for (int i = 0; i < 3; ++i) roots.Roots[i].Fill(kPrimes[i], rootsLength);
        roots.Length = rootsLength;
    }
    if (radix3 && roots.Radix3[0].Length != n) {
        for (int i = 0; i < 3; ++i) roots.Radix3[i].Fill(kPrimes[i], n);
    }
    const auto tables = [&](int i) { return TTables{&roots.Roots[i], radix3 ? &roots.Radix3[i] : nullptr}; };
    // Scratch: the three residue vectors, one transform of b, the words of a and b, and the product's
    // words; each part is written before it is read.
    const std::size_t pbWords = square ? 0 : pb;
    const std::size_t fbWords = square ? 0 : n;
    const std::size_t size = 3 * n + fbWords + pa + pbWords + pa + pb;
    std::vector<uint64_t>& scratch = size <= kWordNttKeptScratchWords ? cache.Scratch : local.Scratch;
    if (scratch.size() < size) scratch.resize(size);
    uint64_t* residues = scratch.data();
    uint64_t* fb = residues + 3 * n;
    uint64_t* ua = fb + fbWords;
    uint64_t* wb = ua + pa;
    uint64_t* product = wb + pbWords;
    // The words are int64_t spans for packing and uint64_t for the transform: words below W < 2^63
    // read the same either way.
    LimbsPack(LimbSpan(reinterpret_cast<int64_t*>(ua), pa), a, base);
    if (!square) LimbsPack(LimbSpan(reinterpret_cast<int64_t*>(wb), pb), b, base);
    const uint64_t* ub = square ? ua : wb;
    Convolution<0>(ua, pa, ub, pb, square, residues, fb, n, tables(0));
    Convolution<1>(ua, pa, ub, pb, square, residues + n, fb, n, tables(1));
    Convolution<2>(ua, pa, ub, pb, square, residues + 2 * n, fb, n, tables(2));
    WithWordBase(LimbsWordBase(base), [&](auto w) {
        JoinColumns<decltype(w)::value>(product, pa + pb, residues, residues + n, residues + 2 * n);
    });
    LimbsUnpack(out, ConstLimbSpan(reinterpret_cast<const int64_t*>(product), pa + pb), base);
}

}  // namespace

bool LimbsWordNttFits(std::size_t na, std::size_t nb, int64_t base) {
    return LimbsPackedLength(na, base) + LimbsPackedLength(nb, base) <= kWordNttMaxLength;
}

namespace {

bool Pays(std::size_t pa, std::size_t pb, std::size_t threshold, std::size_t looseThreshold) {
    const std::size_t shorter = std::min(pa, pb);
    if (shorter < threshold || pa + pb > kWordNttMaxLength) return false;
    return shorter >= looseThreshold || 4 * (pa + pb) >= 3 * TransformLength(pa, pb);
}

}  // namespace

bool LimbsWordNttPays(std::size_t na, std::size_t nb, int64_t base) {
    return Pays(LimbsPackedLength(na, base), LimbsPackedLength(nb, base), kWordNttMulThreshold,
                kWordNttMulLooseThreshold);
}

bool LimbsWordNttSqrPays(std::size_t n, int64_t base) {
    const std::size_t p = LimbsPackedLength(n, base);
    return Pays(p, p, kWordNttSqrThreshold, kWordNttSqrLooseThreshold);
}

void LimbsMulWordNtt(LimbSpan out, ConstLimbSpan a, ConstLimbSpan b, int64_t base) {
    assert(out.size() == a.size() + b.size() && !a.empty() && !b.empty() &&
           LimbsWordNttFits(a.size(), b.size(), base));
    MulWordNtt(out, a, b, base, false);
}

void LimbsSqrWordNtt(LimbSpan out, ConstLimbSpan a, int64_t base) {
    assert(out.size() == 2 * a.size() && !a.empty() && LimbsWordNttFits(a.size(), a.size(), base));
    MulWordNtt(out, a, a, base, true);
}

}  // namespace zorvan
