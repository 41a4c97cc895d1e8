// The exponential's word path: reduction by ln 10 and a table of e^(j / 32), a short Taylor series in fixed point.
#include "float/exp_word.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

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

// The reduction algorithm's error bound taken here, in units of the last of the p + 6 digits the
// word path forms: relative 10^-(p+3) (38 times the 2.57 10^-(p+5) derived in float/exp.cpp) of a
// value below 10^(p+6) of those units.
constexpr int64_t kReductionErrorUnits = 1000;
// The word path's own error in those units (below 1.35, derived beside Approximate), plus one.
constexpr int64_t kDeclineMargin = kReductionErrorUnits + 3;
constexpr int kGuardDigits = 6;  // p + 6 digits are formed, p + 4 kept
constexpr int kKeptExtraDigits = 4;
// The argument's Exponent from this on is declined (|x| >= 10^6).
constexpr int32_t kMaxExponent = 6;
constexpr uint64_t kTenTo18 = 1000000000000000000ULL;
constexpr uint64_t kTenTo19 = 10000000000000000000ULL;

// The top N of the table's four words: the value times 2^(64 N - 4), floored.
template <size_t N>
TWords<N> FromMaster(const TMasterWords& m) {
    TWords<N> r{};
    for (size_t i = 0; i < N; ++i) r[i] = m[4 - N + i];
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
    TWords<5> acc{};  // below 10^(wanted + g) <= 10^71 < 2^236
    int64_t digits = 0;
    for (size_t i = limbs.size(); i-- > 0 && digits < wanted;) {
        MultiplySmall(acc, base, static_cast<uint64_t>(limbs[i]));
        digits += i + 1 == limbs.size() ? DecimalDigitCount(limbs[i]) : g;
    }
    int64_t after = digits - x.Exponent;  // digits of acc after the point
    if (after < 0) {
        MultiplySmall(acc, PowerOfTen(-after), 0);  // -after <= kMaxExponent
        after = 0;
    }
    // acc 2^F: a shift by N - 1 words and 60 bits.
    TWords<N + 6> wide{};
    for (size_t i = 0; i < acc.size(); ++i) {
        wide[i + N - 1] |= acc[i] << 60;
        wide[i + N] |= acc[i] >> 4;
    }
    for (; after >= 19; after -= 19) DivideSmall(wide, kTenTo19);
    if (after > 0) DivideSmall(wide, PowerOfTen(after));
    for (size_t i = N + 1; i < wide.size(); ++i) {
        if (wide[i] != 0) return false;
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

// The count t of Taylor terms after 1 with (1/32)^(t+1) / (t+1)! <= 10^-(p+8).
int32_t TaylorTerms(int32_t p) {
    double logTerm = 0.0;
    for (int32_t n = 1;; ++n) {
        logTerm -= std::log10(32.0) + std::log10(static_cast<double>(n));
        if (logTerm <= -(p + 8.0)) return n - 1;
    }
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
// - r' = j / 32 + r2 exactly (0 <= r2 < 1/32, j <= 73). S = Horner of 1/n!, n <= t (each 1/n!
//   floored: below u; each product cut: below u; an error carried is multiplied by r2 < 1/32):
//   off from e^r2 by below 2.07 u + 1.04 10^-(p+8) (the terms after t, by the choice of t).
// - Y = e^(j/32) (floored: below u) times S, cut: off from e^(r' computed) by below
//   9.78 (2.07 u + 1.04 10^-(p+8)) + 1.04 u + u < 22.3 u + 1.02 10^-(p+7); e^(r' computed) is off
//   from e^r' by below 10 (3.01 u) relative... absolutely 30.1 u (e^r' < 10). In all below 52.4 u +
//   1.02 10^-(p+7).
// - The p + 6 digits D of Y (floored, units 10^-(p+5)) lie within 52.4 2^-F 10^(p+5) + 0.102 + 1
//   units of e^r' 10^(p+5): below 1.35 for F = 124 and p <= 30 (52.4 10^35 / 2^124 < 0.25) and for
//   F = 188 and p <= 44.
// The reduction algorithm's approximation lies within kReductionErrorUnits of that same value, so
// both lie on the same side of every tie at digit p + 1 and of 10^K and 10^(K+1) unless D lies
// within kDeclineMargin of one: declined there.
template <size_t N>
bool ApproximateWith(TZorvan& x, int32_t p) {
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
    const double magnitude = static_cast<double>(X[N]) * 16.0 + std::ldexp(static_cast<double>(X[N - 1]), -60);
    int64_t K = static_cast<int64_t>(std::floor((negative ? -magnitude : magnitude) / 2.302585092994046));
    TWords<N + 1> ln10Long{};  // ln 10 2^(F+64)
    for (size_t i = 0; i <= N; ++i) ln10Long[i] = kLn10[3 - N + i];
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
    const int32_t terms = TaylorTerms(p);
    TWords<N> s = FromMaster<N>(kInverseFactorials[static_cast<size_t>(terms)]);
    for (int32_t n = terms - 1; n >= 0; --n) {
        s = Multiply<N>(s, r2);
        AddTo(s, FromMaster<N>(kInverseFactorials[static_cast<size_t>(n)]));
    }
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

bool Approximate(TZorvan& x, int32_t p) {
    if (x.IsZero() || p < 1 || p > kExpWordMaxDigits) return false;
    if (int64_t{x.Exponent} < -int64_t{p} - 10) return false;
    return p <= kExpWordTwoWordMaxDigits ? ApproximateWith<2>(x, p) : ApproximateWith<3>(x, p);
}

}  // namespace zorvan::exp_word
