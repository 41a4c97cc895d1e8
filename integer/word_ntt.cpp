// Exact products of long spans by number-theoretic transforms on packed words modulo three 62-bit primes.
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

// The transforms and the product that runs them start on a 64-byte line, so that the speed of their
// loops does not move with where the linker places them (two layouts of the same code measured 5%
// apart).
#if defined(__GNUC__)
#define ZORVAN_LINE_ALIGNED __attribute__((aligned(64)))
#else
#define ZORVAN_LINE_ALIGNED
#endif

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
inline uint64_t AddIfBorrow(uint64_t d, bool borrow, uint64_t m) { return d + (m & (0 - static_cast<uint64_t>(borrow))); }

// A prime P = c 2^32 + 1 below 2^62 with a generator G of its multiplicative group, and the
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

constexpr TPrime kPrimes[3] = {
    TPrime(4611685941117976577u, 3),   // 1073741806 * 2^32 + 1
    TPrime(4611685692009873409u, 19),  // 1073741748 * 2^32 + 1
    TPrime(4611685606110527489u, 3),   // 1073741728 * 2^32 + 1
};
static_assert(kPrimes[0].P > kPrimes[1].P && kPrimes[1].P > kPrimes[2].P &&
              kPrimes[2].P > (uint64_t{1} << 62) - (uint64_t{1} << 39));
static_assert(kPrimes[0].P < (uint64_t{1} << 62));
static_assert(kPrimes[0].P * kPrimes[0].Inverse == 1 && kPrimes[1].P * kPrimes[1].Inverse == 1 &&
              kPrimes[2].P * kPrimes[2].Inverse == 1);

// The roots of one transform of length n (a power of two, 2 <= n <= 2^32) for products by a fixed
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

// out[0 .. n) := the cyclic convolution of the words a and b modulo the prime, each in [0, P);
// fb is scratch of n words (unused for a square).
template <int I>
void Convolution(const uint64_t* a, std::size_t na, const uint64_t* b, std::size_t nb, bool square,
                 uint64_t* out, uint64_t* fb, std::size_t n, const TRoots& roots) {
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
    Forward<P>(roots, out, n);
    if (square) {
        for (std::size_t i = 0; i < n; ++i) {
            const uint64_t y = ReduceOnce(out[i], P);
            out[i] = prime.Mul(out[i], y);
        }
        Inverse<P>(roots, out, n);
        for (std::size_t i = 0; i < n; ++i) out[i] = prime.Mul(out[i], scale);
        return;
    }
    for (std::size_t j = 0; j < nb; ++j) fb[j] = prime.Mul(b[j], scale);
    std::fill(fb + nb, fb + n, 0);
    Forward<P>(roots, fb, n);
    for (std::size_t i = 0; i < n; ++i) {
        const uint64_t y = ReduceOnce(fb[i], P);
        out[i] = prime.Mul(out[i], y);
    }
    Inverse<P>(roots, out, n);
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

template <uint64_t W>
void JoinColumns(uint64_t* words, std::size_t size, const uint64_t* r1, const uint64_t* r2,
                 const uint64_t* r3) {
    const TGarner g;
    const TPrime& q2 = kPrimes[1];
    const TPrime& q3 = kPrimes[2];
    TColumnJoiner joiner;
    for (std::size_t c = 0; c + 1 < size; ++c) {
        // x = y1 + P1 y2 + P1 P2 y3 with y1 = r1, y2 < P2, y3 < P3.
        const uint64_t y1 = r1[c];
        const uint64_t y1Mod2 = ReduceOnce(y1, q2.P);  // y1 < P1 < 2 P2
        const uint64_t y2 = q2.Mul(AddIfBorrow(r2[c] - y1Mod2, r2[c] < y1Mod2, q2.P), g.InvP1ModP2);
        const uint64_t y1Mod3 = ReduceOnce(y1, q3.P);  // y1 < P1 < 2 P3
        const uint64_t low = q3.Mul(y2, g.P1ModP3);           // P1 y2 mod P3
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
        words[c] = static_cast<uint64_t>(joiner.Next<W>(d0, d1, d2));
    }
    words[size - 1] = static_cast<uint64_t>(joiner.Next<W>(0, 0, 0));
    assert(joiner.Drained());
}

// Products of at most kWordNttMaxLength words take transforms of at most 2^32, as the roots allow,
// and their column sums count fewer than 2^32 products, as the carry split needs.
static_assert(kWordNttMaxLength <= std::size_t{1} << 32);
std::size_t TransformLength(std::size_t pa, std::size_t pb) {
    std::size_t n = 2;
    while (n < pa + pb - 1) n <<= 1;
    return n;
}

// The calling thread's roots of unity for each prime and its scratch, kept from one product to
// the next. A root table for length N serves every length n <= N (a stage of half length h reads
// entries h .. 2h, whatever the length), so it is refilled only for a longer transform. It lives in
// a function-local thread_local: built on the thread's first transform, freed when the thread ends.
// Tables up to kWordNttKeptRootsLength and scratch up to kWordNttKeptScratchWords words are kept;
// longer ones are built for the product and dropped after it.
struct TTransformCache {
    TRoots Roots[3];
    std::size_t Length = 0;  // the length the tables serve (0: none)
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
    if (roots.Length < n) {
        for (int i = 0; i < 3; ++i) roots.Roots[i].Fill(kPrimes[i], n);
        roots.Length = n;
    }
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
    Convolution<0>(ua, pa, ub, pb, square, residues, fb, n, roots.Roots[0]);
    Convolution<1>(ua, pa, ub, pb, square, residues + n, fb, n, roots.Roots[1]);
    Convolution<2>(ua, pa, ub, pb, square, residues + 2 * n, fb, n, roots.Roots[2]);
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
