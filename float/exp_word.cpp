// The exponential's word path: reduction by ln 10 and a table of e^(j / 32), a short Taylor series in fixed
// point.
#include "float/exp_word.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <tuple>

#include "float/exp_word_tables.h"
#include "float/precision.h"
#include "float/thresholds.h"
#include "float/zorvan.h"
#include "integer/decimal_digits.h"

namespace zorvan::exp_word {
namespace {

__extension__ typedef unsigned __int128 TWide;
template <size_t L>
using TWords = std::array<uint64_t, L>;

// An N-word number holds a value times 2^F, F = 64 N - 4 (values below 16), least significant word
// first; N + 1 words hold the argument (|x| < 10^6 < 2^20).
template <size_t N>
constexpr int kFractionBits = static_cast<int>(64 * N) - 4;

// The other algorithm's error bound taken here, in units of the last of the p + 6 digits the word
// path forms: relative 10^-(p+3) of a value below 10^(p+6) of those units; the reduction's is
// 2.57 10^-(p+5), the fast one's 1.11 10^-(p+6) (derived in float/exp.cpp).
constexpr int64_t kReductionErrorUnits = 1000;
// The word path's own error in those units (below 1.35, derived beside Approximate), plus one.
constexpr int64_t kDeclineMargin = kReductionErrorUnits + 3;
constexpr int kGuardDigits = 6;  // p + 6 digits are formed, p + 4 kept
constexpr int kKeptExtraDigits = 4;
// The argument's Exponent from this on is declined (|x| >= 10^6).
constexpr int32_t kMaxExponent = 6;
constexpr uint64_t kTenTo18 = 1000000000000000000ULL;
constexpr uint64_t kTenTo19 = 10000000000000000000ULL;

constexpr size_t kMasterWords = std::tuple_size_v<TMasterWords>;

// The top N of a table value's words: the value times 2^(64 N - 4), floored.
template <size_t N>
TWords<N> FromMaster(const TMasterWords& m) {
    TWords<N> r{};
    for (size_t i = 0; i < N; ++i) r[i] = m[kMasterWords - N + i];
    return r;
}

template <size_t L>
int Compare(const TWords<L>& a, const TWords<L>& b) {
    for (size_t i = L; i-- > 0;) {
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    }
    return 0;
}

template <size_t L>
void AddTo(TWords<L>& a, const TWords<L>& b) {
    uint64_t carry = 0;
    for (size_t i = 0; i < L; ++i) {
        const TWide t = TWide{a[i]} + b[i] + carry;
        a[i] = static_cast<uint64_t>(t);
        carry = static_cast<uint64_t>(t >> 64);
    }
}

// a - b for a >= b.
template <size_t L>
TWords<L> Difference(const TWords<L>& a, const TWords<L>& b) {
    TWords<L> r{};
    uint64_t borrow = 0;
    for (size_t i = 0; i < L; ++i) {
        const uint64_t d = a[i] - b[i];
        const uint64_t borrowOut = (a[i] < b[i]) || (d < borrow) ? 1 : 0;
        r[i] = d - borrow;
        borrow = borrowOut;
    }
    return r;
}

// a * b cut to the N-word scale (a product below 16).
template <size_t N>
TWords<N> Multiply(const TWords<N>& a, const TWords<N>& b) {
    std::array<uint64_t, 2 * N> p{};
    for (size_t i = 0; i < N; ++i) {
        uint64_t carry = 0;
        for (size_t j = 0; j < N; ++j) {
            const TWide t = TWide{a[i]} * b[j] + p[i + j] + carry;
            p[i + j] = static_cast<uint64_t>(t);
            carry = static_cast<uint64_t>(t >> 64);
        }
        p[i + N] = carry;
    }
    TWords<N> r{};
    for (size_t i = 0; i < N; ++i) r[i] = (p[N + i] << 4) | (p[N + i - 1] >> 60);
    return r;
}

// a * b from their top N - o words only (the o words below count as zero), cut to the N-word scale:
// below the exact product's cut by at most 2^(64 o) (|a| + |b|) + 1 units (0 <= o <= N - 2).
template <size_t N>
TWords<N> MultiplyTop(const TWords<N>& a, const TWords<N>& b, size_t o) {
    std::array<uint64_t, 2 * N> p{};  // p[k] is word 2 o + k of the product
    const size_t len = N - o;
    for (size_t i = 0; i < len; ++i) {
        uint64_t carry = 0;
        for (size_t j = 0; j < len; ++j) {
            const TWide t = TWide{a[o + i]} * b[o + j] + p[i + j] + carry;
            p[i + j] = static_cast<uint64_t>(t);
            carry = static_cast<uint64_t>(t >> 64);
        }
        p[i + len] = carry;
    }
    TWords<N> r{};
    for (size_t k = 0; k < N; ++k) {
        // Words N + k and N + k - 1 of the product, at p[N + k - 2 o] and the one below.
        if (N + k < 2 * o + 1) continue;
        const size_t hi = N + k - 2 * o;
        r[k] = (p[hi] << 4) | (p[hi - 1] >> 60);
    }
    return r;
}

// a * a cut to the N-word scale, as Multiply(a, a) gives it: the products of two different words
// once, doubled, then the squares of the words.
template <size_t N>
TWords<N> Square(const TWords<N>& a) {
    std::array<uint64_t, 2 * N> p{};
    for (size_t i = 0; i < N; ++i) {
        uint64_t carry = 0;
        for (size_t j = i + 1; j < N; ++j) {
            const TWide t = TWide{a[i]} * a[j] + p[i + j] + carry;
            p[i + j] = static_cast<uint64_t>(t);
            carry = static_cast<uint64_t>(t >> 64);
        }
        p[i + N] = carry;
    }
    uint64_t top = 0;
    for (size_t k = 0; k < 2 * N; ++k) {
        const uint64_t w = p[k];
        p[k] = (w << 1) | top;
        top = w >> 63;
    }
    uint64_t carry = 0;
    for (size_t i = 0; i < N; ++i) {
        const TWide sq = TWide{a[i]} * a[i];
        TWide t = TWide{p[2 * i]} + static_cast<uint64_t>(sq) + carry;
        p[2 * i] = static_cast<uint64_t>(t);
        t = TWide{p[2 * i + 1]} + static_cast<uint64_t>(sq >> 64) + static_cast<uint64_t>(t >> 64);
        p[2 * i + 1] = static_cast<uint64_t>(t);
        carry = static_cast<uint64_t>(t >> 64);
    }
    TWords<N> r{};
    for (size_t i = 0; i < N; ++i) r[i] = (p[N + i] << 4) | (p[N + i - 1] >> 60);
    return r;
}

// a := a * m + add; returns the word carried out of the top.
template <size_t L>
uint64_t MultiplySmall(TWords<L>& a, uint64_t m, uint64_t add) {
    uint64_t carry = add;
    for (size_t i = 0; i < L; ++i) {
        const TWide t = TWide{a[i]} * m + carry;
        a[i] = static_cast<uint64_t>(t);
        carry = static_cast<uint64_t>(t >> 64);
    }
    return carry;
}

// a := floor(a / d) for 0 < d.
template <size_t L>
void DivideSmall(TWords<L>& a, uint64_t d) {
    uint64_t rest = 0;
    for (size_t i = L; i-- > 0;) {
        const TWide t = (TWide{rest} << 64) | a[i];
        a[i] = static_cast<uint64_t>(t / d);
        rest = static_cast<uint64_t>(t % d);
    }
}

// a := floor(a / 10^19), the words from `top` down (those above are zero), by the quotient of two
// words by a normalized one from a precomputed reciprocal (10^19 >= 2^63): v = floor((2^128 - 1) /
// d) - 2^64, q = v nh + (nh + 1) 2^64 + nl, then at most two corrections (Moller and Granlund).
template <size_t L>
void DivideByTenTo19(TWords<L>& a, size_t top) {
    constexpr uint64_t d = kTenTo19;
    constexpr uint64_t v = static_cast<uint64_t>(~TWide{0} / d);  // the 2^64 falls off
    uint64_t rest = 0;
    for (size_t i = top + 1; i-- > 0;) {
        const TWide product = TWide{v} * rest + ((TWide{rest + 1} << 64) | a[i]);
        uint64_t q = static_cast<uint64_t>(product >> 64);
        uint64_t r = a[i] - q * d;
        if (r > static_cast<uint64_t>(product)) {
            --q;
            r += d;
        }
        if (r >= d) {
            ++q;
            r -= d;
        }
        a[i] = q;
        rest = r;
    }
}

uint64_t PowerOfTen(int64_t n) {
    uint64_t v = 1;
    for (int64_t i = 0; i < n; ++i) v *= 10;
    return v;
}

// X := |x| 2^F in N + 1 words, below the exact value by less than 2 units: x's digits from its
// leading one up to at least F log10 2 + 2 places after the point (the rest, below 10^-(F log10 2 + 2)
// < 2^-F, is cut off), times 2^F, divided by a power of ten and floored (floor(floor(a / b) / c) =
// floor(a / (b c)), so the steps add no error). False for |x| >= 10^6.
template <size_t N>
bool ReadArgument(const TZorvan& x, TWords<N + 1>& X) {
    if (x.Exponent > kMaxExponent) return false;
    const TDigits& limbs = x.Mantissa.fDigits;
    const auto base = static_cast<uint64_t>(x.Mantissa.GetBase());
    const int64_t g = x.Mantissa.GetBasePower();
    const int64_t wanted = int64_t{x.Exponent} + (int64_t{kFractionBits<N>} * 30103) / 100000 + 3;
    // acc below 10^(wanted + 18) < 2^(64 N + 60): N + 2 words. Up to three limbs at a time.
    TWords<N + 2> acc{};
    int64_t digits = 0;
    for (size_t i = limbs.size(); i-- > 0 && digits < wanted;) {
        uint64_t chunk = static_cast<uint64_t>(limbs[i]), scale = base;
        digits += i + 1 == limbs.size() ? DecimalDigitCount(limbs[i]) : g;
        for (int taken = 1; taken < 3 && i > 0 && digits < wanted; ++taken) {
            --i;
            chunk = chunk * base + static_cast<uint64_t>(limbs[i]);
            scale *= base;
            digits += g;
        }
        MultiplySmall(acc, scale, chunk);
    }
    int64_t after = digits - x.Exponent;  // digits of acc after the point
    if (after < 0) {
        MultiplySmall(acc, PowerOfTen(-after), 0);  // -after <= kMaxExponent
        after = 0;
    }
    // acc 2^F: a shift by N - 1 words and 60 bits.
    TWords<2 * N + 3> wide{};
    for (size_t i = 0; i < acc.size(); ++i) {
        wide[i + N - 1] |= acc[i] << 60;
        wide[i + N] |= acc[i] >> 4;
    }
    size_t top = wide.size() - 1;
    for (; after >= 19; after -= 19) {
        while (top > 0 && wide[top] == 0) --top;
        DivideByTenTo19(wide, top);
    }
    if (after > 0) DivideSmall(wide, PowerOfTen(after));
    for (size_t i = N + 1; i < wide.size(); ++i) {
        if (wide[i] != 0) return false;  // |x| >= 2^60
    }
    for (size_t i = 0; i <= N; ++i) X[i] = wide[i];
    return true;
}

// True when |a - b| < 2^bit units (bit >= 0).
template <size_t L>
bool Within(const TWords<L>& a, const TWords<L>& b, int bit) {
    const TWords<L> d = Compare(a, b) >= 0 ? Difference(a, b) : Difference(b, a);
    const auto word = static_cast<size_t>(bit / 64);
    for (size_t i = word + 1; i < L; ++i) {
        if (d[i] != 0) return false;
    }
    return word >= L || (d[word] >> (bit % 64)) == 0;
}

// The sign of the power of two k of the reduction algorithm for x = -a, 0.01 <= a < 10^6 (a given
// as X, below the exact value by less than 2 units): k = a 1.44269504089 rounded half away from
// zero, moved by whole ln 2 steps until 0.1 <= |x - k ln 2| < 1, is negative except for a in
// [0.1, 0.5 / 1.44269504089) (k stays 0) and in (ln 2 - 0.1, ln 2] (k goes from -1 to 0). The
// reduction finds its k at p + 8 digits, its x, x 1.44269504089 and x - k ln 2 within a few
// 10^-(p+8); an a within 2^-s < 10^-(p+6) of a border (s = floor((p + 6) log2 10), far above
// those and the 3 units of X) is declined: false in `decided`.
template <size_t N>
bool PowerIsNegative(const TWords<N + 1>& X, int32_t p, bool& decided) {
    const int bit = kFractionBits<N> - static_cast<int>(std::floor((p + 6) * 3.321928094887362));
    TWords<N + 1> border[4];
    for (size_t b = 0; b < 4; ++b) {
        const TWords<N> t = FromMaster<N>(kSignBorders[b]);
        border[b] = {};
        for (size_t i = 0; i < N; ++i) border[b][i] = t[i];
        if (Within(X, border[b], bit)) {
            decided = false;
            return false;
        }
    }
    decided = true;
    const bool inFirst = Compare(X, border[0]) > 0 && Compare(X, border[1]) < 0;
    const bool inSecond = Compare(X, border[2]) > 0 && Compare(X, border[3]) < 0;
    return !inFirst && !inSecond;
}

// The words N, halvings s and Taylor terms t the word path takes at p digits (derived beside
// ApproximateWith): the least N whose error bound, (52.4 without halvings, else 47.2 2^s + 32.2)
// units 2^-F with F = 64 N - 4, times 10^(p+5) stays at most 0.3; s = 0 up to 3 words, else 12; t
// the least count with (2^-(5+s))^(t+1) / (t+1)! <= 10^-(p+8) 2^-s. N = 0 where none serves.
struct TPlan {
    int32_t words = 0, halvings = 0, terms = 0;
};
constexpr size_t kMaxWords = kMasterWords - 1;  // ln 10 is read to N + 1 words
constexpr int32_t kManyWordHalvings = 12;

TPlan PlanFor(int32_t p) {
    TPlan plan;
    for (size_t n = 2; n <= kMaxWords; ++n) {
        const int32_t s = n <= 3 ? 0 : kManyWordHalvings;
        const double units = s == 0 ? 52.4 : 47.2 * std::ldexp(1.0, s) + 32.2;
        const double log10Error = std::log10(units) - (64.0 * n - 4.0) * 0.30102999566398120 + p + 5;
        if (log10Error > std::log10(0.3)) continue;
        plan.words = static_cast<int32_t>(n);
        plan.halvings = s;
        double logTerm = 0.0;  // log10 of (2^-(5+s))^m / m!
        const double target = -(p + 8.0) - s * 0.30102999566398120;
        for (int32_t m = 1;; ++m) {
            logTerm -= (5 + s) * 0.30102999566398120 + std::log10(static_cast<double>(m));
            if (logTerm <= target) {
                plan.terms = m - 1;
                break;
            }
        }
        break;
    }
    return plan;
}

const TPlan& Plan(int32_t p) {
    static const std::array<TPlan, kExpWordMaxDigits + 1> plans = [] {
        std::array<TPlan, kExpWordMaxDigits + 1> all{};
        for (int32_t q = 1; q <= kExpWordMaxDigits; ++q) all[static_cast<size_t>(q)] = PlanFor(q);
        return all;
    }();
    return plans[static_cast<size_t>(p)];
}

// digits[0 .. count) := the p + 6 digits of the value Y (1 <= Y < 10) from its leading one, cut;
// false for Y outside [1, 10).
template <size_t N>
bool Digits(const TWords<N>& Y, int32_t count, uint8_t* digits) {
    const uint64_t lead = Y[N - 1] >> 60;
    if (lead == 0 || lead >= 10) return false;
    digits[0] = static_cast<uint8_t>(lead);
    TWords<N> frac = Y;
    frac[N - 1] &= (uint64_t{1} << 60) - 1;
    for (int32_t at = 1; at < count; at += 18) {
        // frac 10^18: the 18 digits are the part at or above 2^F.
        const uint64_t top = MultiplySmall(frac, kTenTo18, 0);
        uint64_t chunk = (top << 4) | (frac[N - 1] >> 60);
        frac[N - 1] &= (uint64_t{1} << 60) - 1;
        for (int32_t i = 17; i >= 0; --i) {
            if (at + i < count) digits[at + i] = static_cast<uint8_t>(chunk % 10);
            chunk /= 10;
        }
    }
    return true;
}

// Error bound, in units u = 2^-F:
// - X is below |x| by less than 2 u (ReadArgument); K ln 10 from ln 10 to F + 64 bits times |K| <
//   2^19, floored at F bits: below 1.0001 u. So r' = x - K ln 10 in [0, ln 10) is off by below 3.01 u.
// - r' = j / 32 + r2 exactly (0 <= r2 < 1/32, j <= 73); with s halvings r3 = r2 / 2^s cut (below
//   u off, so e^r3 below 1.0001 u relative). S = Horner of 1/n!, n <= t (each 1/n! floored: below
//   u; each product cut: below u; an error carried is multiplied by r3 < 1/32): off from e^r3 by
//   below 2.07 u + 1.04 T, T = 10^-(p+8) 2^-s bounding the term after t (the terms fall by more
//   than 32 each). With halvings the product of step n reads only the top N - o_n words of its
//   operands (MultiplyTop, 2^(64 o_n) <= 2^((5+s) n - 8)): below 2^(64 o_n) (1.1 + 1) + 1 units
//   more, and reaching the sum times r3^n < 2^(-(5+s) n): at most 2.1 / 256 u + 2^(-(5+s) n) u per
//   step, below 0.52 u + 0.01 u over t <= 63 steps: 2.6 u + 1.04 T in all.
// - s squarings, each cut (below u, relative too as the values are at least 1): a relative error
//   e becomes at most 2 e + e^2 + u, so e_s + u <= 2^s (e_0 + u) (1.001): e_s < 2^s (4.62 u + 1.04 T)
//   for s > 0 (e_0 < 2.6 u + 1.0001 u + 1.04 T), e_0 < 2.07 u + 1.04 T for s = 0.
// - Y = e^(j/32) (floored: below u, < 9.78) times that (< 1.04), cut: off from e^(r' computed) by
//   below 10.2 e_s + 2.04 u; e^(r' computed) from e^r' (< 10) by below 30.1 u. In all below
//   (47.2 2^s + 32.2) u + 10.7 10^-(p+8) for s > 0, and 9.78 (2.07 u) + 2.04 u + 30.1 u + 10.2 T <
//   52.4 u + 10.2 10^-(p+8) for s = 0.
// - The p + 6 digits D of Y (floored, units 10^-(p+5)) lie within that times 10^(p+5) plus 1 of
//   e^r' 10^(p+5): with the plan's N (its u-term times 10^(p+5) at most 0.3, PlanFor) below
//   0.3 + 0.011 + 1 < 1.35 units.
// The other algorithm's approximation lies within kReductionErrorUnits of that same value, so
// both lie on the same side of every tie at digit p + 1 and of 10^K and 10^(K+1) unless D lies
// within kDeclineMargin of one: declined there.
template <size_t N>
bool ApproximateWith(TZorvan& x, int32_t p, const TPlan& plan) {
    TWords<N + 1> X{};
    if (!ReadArgument<N>(x, X)) return false;
    const bool negative = x.Mantissa.Sign < 0;
    const bool series = x.Exponent <= kExpSeriesMaxExponent;
    bool kNegative = false;
    if (negative && !series) {
        bool decided = false;
        kNegative = PowerIsNegative<N>(X, p, decided);
        if (!decided) return false;
    }
    // K = floor(x / ln 10), r' = x - K ln 10 in [0, ln 10).
    constexpr int F = kFractionBits<N>;
    const double magnitude =
        static_cast<double>(X[N]) * 16.0 + std::ldexp(static_cast<double>(X[N - 1]), -60);
    int64_t K = static_cast<int64_t>(std::floor((negative ? -magnitude : magnitude) / 2.302585092994046));
    TWords<N + 1> ln10Long{};  // ln 10 2^(F+64)
    for (size_t i = 0; i <= N; ++i) ln10Long[i] = kLn10[kMasterWords - 1 - N + i];
    TWords<N + 1> ln10{};
    const TWords<N> ln10Short = FromMaster<N>(kLn10);
    for (size_t i = 0; i < N; ++i) ln10[i] = ln10Short[i];
    TWords<N + 1> r{};
    bool settled = false;
    for (int attempt = 0; attempt < 4 && !settled; ++attempt) {
        const auto count = static_cast<uint64_t>(K < 0 ? -K : K);
        TWords<N + 2> product{};
        for (size_t i = 0; i <= N; ++i) product[i] = ln10Long[i];
        MultiplySmall(product, count, 0);
        TWords<N + 1> kLn10Value{};
        for (size_t i = 0; i <= N; ++i) kLn10Value[i] = product[i + 1];
        if (!negative) {
            if (K < 0) {
                ++K;
                continue;
            }
            if (Compare(X, kLn10Value) < 0) {
                --K;
                continue;
            }
            r = Difference(X, kLn10Value);
        } else {
            if (K >= 0 || Compare(kLn10Value, X) < 0) {
                --K;
                continue;
            }
            r = Difference(kLn10Value, X);
        }
        if (Compare(r, ln10) >= 0) {
            ++K;
            continue;
        }
        settled = true;
    }
    if (!settled) return false;

    const auto j = static_cast<size_t>(r[N - 1] >> (64 - 9));  // r' 32 floored, F = 64 N - 4
    TWords<N> r2{};
    for (size_t i = 0; i < N; ++i) r2[i] = r[i];
    r2[N - 1] &= (uint64_t{1} << (64 - 9)) - 1;
    const int32_t halvings = plan.halvings;
    if (halvings > 0) {
        // r2 / 2^s, cut.
        for (size_t i = 0; i < N; ++i) {
            r2[i] = (r2[i] >> halvings) | (i + 1 < N ? r2[i + 1] << (64 - halvings) : 0);
        }
    }
    TWords<N> s = FromMaster<N>(kInverseFactorials[static_cast<size_t>(plan.terms)]);
    for (int32_t n = plan.terms - 1; n >= 0; --n) {
        // With halvings the product of step n reaches the sum times r3^n < 2^(-(5+s) n): its top
        // N - o words suffice, o = floor(((5 + s) n - 8) / 64) (see the bound).
        size_t o = 0;
        if (halvings > 0) {
            const int64_t drop = ((5 + int64_t{halvings}) * n - 8) / 64;
            o = static_cast<size_t>(std::clamp<int64_t>(drop, 0, static_cast<int64_t>(N) - 2));
        }
        s = o == 0 ? Multiply<N>(s, r2) : MultiplyTop<N>(s, r2, o);
        AddTo(s, FromMaster<N>(kInverseFactorials[static_cast<size_t>(n)]));
    }
    for (int32_t i = 0; i < halvings; ++i) s = Square<N>(s);
    const TWords<N> y = Multiply<N>(FromMaster<N>(kExpOfSteps[j]), s);
    static_assert(F > 0);

    const int32_t count = p + kGuardDigits;
    uint8_t digits[kExpWordMaxDigits + kGuardDigits + 18] = {};
    if (!Digits<N>(y, count, digits)) return false;
    // The tail T (digits p + 1 .. p + 6) against the tie 500000; D against 10^(p+5) and 10^(p+6).
    int64_t tail = 0, last4 = 0;
    for (int32_t i = p; i < count; ++i) tail = tail * 10 + digits[i];
    for (int32_t i = count - 4; i < count; ++i) last4 = last4 * 10 + digits[i];
    if (std::llabs(tail - 500000) <= kDeclineMargin) return false;
    bool zeros = digits[0] == 1, nines = digits[0] == 9;
    for (int32_t i = 1; i < count - 4; ++i) {
        zeros = zeros && digits[i] == 0;
        nines = nines && digits[i] == 9;
    }
    if (zeros && last4 <= kDeclineMargin) return false;
    if (nines && 10000 - last4 <= kDeclineMargin) return false;

    // Served: the cache as the reduction asks it, then the kept p + 4 digits, cut.
    const int32_t q = WorkingPrecision(p, kExpGuardDigits);
    if (!series) {
        TZorvan cacheRequest;
        cacheRequest.ComputeLogConstants(q);
    }
    const int32_t kept = p + kKeptExtraDigits;
    const int64_t g = x.Mantissa.GetBasePower();
    TDigits& limbs = x.Mantissa.fDigits;
    limbs.resize(static_cast<size_t>((kept + g - 1) / g));
    for (size_t l = 0; l < limbs.size(); ++l) {
        int64_t limb = 0;
        const int64_t high = kept - static_cast<int64_t>(l + 1) * g;  // index of the limb's first digit
        for (int64_t i = high; i < high + g; ++i) limb = limb * 10 + (i >= 0 ? digits[i] : 0);
        limbs[l] = limb;
    }
    x.Mantissa.Sign = 1;
    x.Exponent = static_cast<int32_t>(K + 1);  // |K| < 434295
    x.SetSigDigits(series ? p : (kNegative ? WorkingPrecision(q, 4) : q));
    return true;
}

}  // namespace

int32_t WordsFor(int32_t p) { return p >= 1 && p <= kExpWordMaxDigits ? Plan(p).words : 0; }

bool Approximate(TZorvan& x, int32_t p) {
    if (x.IsZero() || p < 1 || p > kExpWordMaxDigits) return false;
    if (int64_t{x.Exponent} < -int64_t{p} - 10) return false;
    const TPlan& plan = Plan(p);
    switch (plan.words) {
        case 2:
            return ApproximateWith<2>(x, p, plan);
        case 3:
            return ApproximateWith<3>(x, p, plan);
        case 4:
            return ApproximateWith<4>(x, p, plan);
        case 5:
            return ApproximateWith<5>(x, p, plan);
        case 6:
            return ApproximateWith<6>(x, p, plan);
        case 7:
            return ApproximateWith<7>(x, p, plan);
        case 8:
            return ApproximateWith<8>(x, p, plan);
        case 9:
            return ApproximateWith<9>(x, p, plan);
        case 10:
            return ApproximateWith<10>(x, p, plan);
        case 11:
            return ApproximateWith<11>(x, p, plan);
        case 12:
            return ApproximateWith<12>(x, p, plan);
        default:
            return false;
    }
}

}  // namespace zorvan::exp_word
