// The short logarithm: ln x in binary fixed point by two table reductions and a short series.
#include "float/log_short.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "float/log_fast.h"
#include "float/log_short_table.h"
#include "float/precision.h"
#include "float/thresholds.h"
#include "float/zorvan.h"
#include "integer/integer.h"

namespace zorvan::log_short {
namespace {

__extension__ typedef unsigned __int128 u128;

// A fixed-point number: value = sum of w[i] 2^(64 (i - 13)), thirteen fraction words below the integer
// word w[13]. A computation at F fraction words reads and writes words lo = 13 - F .. 13 alone, so its
// values are multiples of ulp = 2^-64F; the words below lo stay 0 (constants read in whole are said so).
constexpr int kWords = 14;
constexpr int kTop = 13;
constexpr int kMaxFractionWords = 13;
constexpr int kFractionBits = 64 * kTop;
using TFix = std::array<uint64_t, kWords>;

constexpr int32_t kLimbDigits = 6;
constexpr int64_t kLimbBase = 1000000;
// The leading limbs of the mantissa read into a binary integer of at most this many words (48
// limbs, 10^288 < 2^957, fit in fifteen).
constexpr int kIntegerWords = 16;
constexpr int kMaxInputLimbs = 48;
// The series' terms: at most 64 F / 13 for F = 13.
constexpr int kMaxTerms = 64 * kMaxFractionWords / 13;
// Fraction limbs of the result beyond the digits it is to carry.
constexpr int64_t kExtraResultDigits = 7;

// The words lo .. 13 of w, zeros below: w cut to a multiple of ulp (lo = 0: whole).
TFix FromWords(const uint64_t (&w)[kWords], int lo = 0) {
    TFix r{};
    for (int i = lo; i < kWords; ++i) r[i] = w[i];
    return r;
}

// 1/k cut to a multiple of 2^-832, k = 1 .. kMaxTerms, by long division.
constexpr std::array<TFix, kMaxTerms + 1> MakeReciprocals() {
    std::array<TFix, kMaxTerms + 1> r{};
    for (uint64_t k = 1; k <= kMaxTerms; ++k) {
        u128 rem = 1;
        r[k][kTop] = 1 / k;
        rem = 1 % k;
        for (int i = kTop - 1; i >= 0; --i) {
            const u128 cur = rem << 64;
            r[k][i] = static_cast<uint64_t>(cur / k);
            rem = cur % k;
        }
    }
    return r;
}
constexpr std::array<TFix, kMaxTerms + 1> kReciprocals = MakeReciprocals();

// r := a * b cut to a multiple of ulp (lo = 5 - F): the exact product of the words lo .. 5, its
// lower words dropped (below one ulp). The product must stay below 2^64.
TFix MulCut(const TFix& a, const TFix& b, int lo) {
    uint64_t acc[2 * kWords] = {};
    for (int i = lo; i < kWords; ++i) {
        uint64_t carry = 0;
        for (int j = lo; j < kWords; ++j) {
            const u128 t = static_cast<u128>(a[i]) * b[j] + acc[i + j] + carry;
            acc[i + j] = static_cast<uint64_t>(t);
            carry = static_cast<uint64_t>(t >> 64);
        }
        acc[i + kWords] = carry;
    }
    TFix r{};
    for (int k = lo; k < kWords; ++k) r[k] = acc[k + kTop];
    return r;
}

// a := a * m exactly (the product must stay below 2^64).
void MulSmall(TFix& a, uint64_t m, int lo) {
    uint64_t carry = 0;
    for (int i = lo; i < kWords; ++i) {
        const u128 t = static_cast<u128>(a[i]) * m + carry;
        a[i] = static_cast<uint64_t>(t);
        carry = static_cast<uint64_t>(t >> 64);
    }
}

// a := a / 2^s cut to a multiple of ulp, 0 < s < 64.
void ShiftRight(TFix& a, int s, int lo) {
    for (int i = lo; i < kWords; ++i) {
        const uint64_t above = i + 1 < kWords ? a[i + 1] : 0;
        a[i] = (a[i] >> s) | (above << (64 - s));
    }
}

// a := a + b, a := a - b (b <= a), words lo .. 5 (sums below 2^64).
void Add(TFix& a, const TFix& b, int lo) {
    uint64_t carry = 0;
    for (int i = lo; i < kWords; ++i) {
        const u128 t = static_cast<u128>(a[i]) + b[i] + carry;
        a[i] = static_cast<uint64_t>(t);
        carry = static_cast<uint64_t>(t >> 64);
    }
}
void Subtract(TFix& a, const TFix& b, int lo) {
    uint64_t borrow = 0;
    for (int i = lo; i < kWords; ++i) {
        const uint64_t bi = b[i];
        const uint64_t d = a[i] - bi - borrow;
        borrow = (a[i] < bi || (a[i] == bi && borrow != 0)) ? 1 : 0;
        a[i] = d;
    }
}
bool Less(const TFix& a, const TFix& b) {
    for (int i = kTop; i >= 0; --i) {
        if (a[i] != b[i]) return a[i] < b[i];
    }
    return false;
}

// The 64 bits of m (n words) from bit `start` on (bits outside m read 0).
uint64_t BitsFrom(const uint64_t* m, int n, int64_t start) {
    const int64_t word = start >= 0 ? start / 64 : -((-start + 63) / 64);
    const int64_t off = start - word * 64;  // 0 .. 63
    const uint64_t lowPart = word >= 0 && word < n ? m[word] : 0;
    const uint64_t highPart = word + 1 >= 0 && word + 1 < n ? m[word + 1] : 0;
    return off == 0 ? lowPart : (lowPart >> off) | (highPart << (64 - off));
}

// Decimal digits of a limb above zero.
int64_t LimbDigits(int64_t limb) {
    int64_t d = 1;
    for (int64_t p = 10; limb >= p; p *= 10) ++d;
    return d;
}

// ln(1 + t) for 0 <= t < 2^-13.9 by t (1 - t (1/2 - t (1/3 - ...))), n = floor(64 F / 13) terms, the
// level of 1/k at word lo_k = lo + floor(13 (k - 1) / 64) (ulp_k = 2^(64 (lo_k - lo)) ulp <= 2^(13 (k-1))
// ulp). Error: acc_k = 1/k - t acc_(k+1) carries the cut 1/k, t cut to lo_k and the cut product (below 3
// ulp_k, as acc < 1.01) plus t times the error of acc_(k+1); S = t acc_1 cut (one ulp). The error of level
// k reaches S times t^k < 2^(-13.9 k): below 1 + 3 sum_k 2^(13 (k-1) - 13.9 k) < 1.001 ulp in all. The
// terms left out, t^(n+1) / (n + 1) and less (an alternating series with falling terms), stay below one
// ulp: (n + 1) 13.9 > 64 F. In all below 2.01 ulp.
TFix LogOnePlusSeries(const TFix& t, int fractionWords, int lo) {
    const int n = 64 * fractionWords / 13;
    const auto levelWord = [lo](int k) { return std::min(kTop - 1, lo + 13 * (k - 1) / 64); };
    TFix acc = kReciprocals[n];
    for (int i = 0; i < levelWord(n); ++i) acc[i] = 0;
    for (int k = n - 1; k >= 1; --k) {
        const int lk = levelWord(k);
        const TFix prod = MulCut(t, acc, lk);
        TFix next = kReciprocals[k];
        for (int i = 0; i < lk; ++i) next[i] = 0;
        Subtract(next, prod, lk);  // 1/k - t acc > 1/k - 2^-13 > 0
        acc = next;
    }
    return MulCut(t, acc, lo);
}

// The mantissa's leading limbs as a binary integer m (words m[0 ..), lowest first); returns the
// count of limbs left out below them.
int64_t ReadLeadingLimbs(const TZorvan& x, int32_t limbs, uint64_t (&m)[kIntegerWords], int& used) {
    const auto& d = x.Mantissa.fDigits;
    const int64_t total = static_cast<int64_t>(d.size());
    const int64_t take = std::min<int64_t>(total, limbs);
    used = 1;
    for (int64_t i = total - 1; i >= total - take; --i) {
        uint64_t carry = static_cast<uint64_t>(d[static_cast<size_t>(i)]);
        for (int w = 0; w < used; ++w) {
            const u128 t = static_cast<u128>(m[w]) * kLimbBase + carry;
            m[w] = static_cast<uint64_t>(t);
            carry = static_cast<uint64_t>(t >> 64);
        }
        if (carry != 0) m[used++] = carry;
    }
    return total - take;
}

int BitLength(const uint64_t* m, int used) {
    for (int w = used - 1; w >= 0; --w) {
        if (m[w] != 0) return 64 * w + 64 - __builtin_clzll(m[w]);
    }
    return 0;
}

// y := the fixed-point magnitude v with `sign`, in base 10^6 limbs, cut after the first limb that
// brings its significant digits to at least `digits`; returns the count of fraction limbs formed
// (the cut is below 10^(-6 times that)), or -1 when v is zero or so small that the limbs run out.
int64_t ToDecimal(const TFix& v, int32_t sign, int64_t digits, int lo, TZorvan& y) {
    int64_t limbs[kMaxInputLimbs + 4];
    int count = 0;
    uint64_t whole = v[kTop];
    int64_t wholeLimbs[4];
    int wholeCount = 0;
    while (whole != 0) {
        wholeLimbs[wholeCount++] = static_cast<int64_t>(whole % kLimbBase);
        whole /= kLimbBase;
    }
    int64_t sig = 0;
    for (int i = wholeCount - 1; i >= 0; --i) {
        limbs[count++] = wholeLimbs[i];
        sig += i == wholeCount - 1 ? LimbDigits(wholeLimbs[i]) : kLimbDigits;
    }
    TFix f = v;
    f[kTop] = 0;
    int64_t fractionLimbs = 0;
    const int maxLimbs = static_cast<int>(sizeof limbs / sizeof limbs[0]);
    while (sig < digits && count < maxLimbs) {
        MulSmall(f, kLimbBase, lo);
        const int64_t limb = static_cast<int64_t>(f[kTop]);
        f[kTop] = 0;
        ++fractionLimbs;
        if (count == 0 && limb == 0) continue;  // a leading zero limb: only the scale counts it
        limbs[count++] = limb;
        sig += count == 1 ? LimbDigits(limb) : kLimbDigits;
        if (fractionLimbs > 400) break;
    }
    if (count == 0 || sig < digits) return -1;
    y.Mantissa.fDigits.assign(static_cast<size_t>(count), int64_t{0});
    for (int i = 0; i < count; ++i) y.Mantissa.fDigits[static_cast<size_t>(count - 1 - i)] = limbs[i];
    y.Mantissa.Sign = sign;
    const int64_t exponent = int64_t{y.Mantissa.DigitCount()} - kLimbDigits * fractionLimbs;
    y.Exponent = static_cast<int32_t>(exponent);
    return fractionLimbs;
}

// The first three digits of x's mantissa as a number from 100 to 999 (missing digits read 0).
int64_t LeadingThreeDigits(const TZorvan& x) {
    const auto& d = x.Mantissa.fDigits;
    int64_t lead = 0;
    int64_t digits = 0;
    for (size_t i = d.size(); i-- > 0 && digits < 3;) {
        const int64_t limb = d[i];
        const int64_t n = digits == 0 ? LimbDigits(limb) : kLimbDigits;
        int64_t scale = 1;
        for (int64_t k = 0; k < n; ++k) scale *= 10;
        for (int64_t k = 0; k < n && digits < 3; ++k) {
            scale /= 10;
            lead = lead * 10 + (limb / scale) % 10;
            ++digits;
        }
    }
    for (; digits < 3; ++digits) lead *= 10;
    return lead;
}

// The first digits of v checked for a power of ten next to it (see LogApproximation).
constexpr int32_t kPowerOfTenCheckDigits = 15;

// The working digits w of the path by one exponential, and its first cache request; exact: as that
// path finds them (otherwise an upper bound of w, the request not yet known).
struct TWorkingDigits {
    int64_t w = 0;
    int64_t cacheRequest = 0;
    bool exact = false;
};

bool ExactWorkingDigits(const TZorvan& x, int32_t p, TWorkingDigits& d) {
    d.exact = log_fast::ByExpWorkingDigits(x, p, d.w, d.cacheRequest);
    return d.exact;
}

// What the path by one exponential takes for an ln x of Exponent ey, found from its 80-bit estimate
// floor(log10 |ln x|) + 1: w = max(p + wanted - min(ey, 0) + slack, p + wanted) digits, and a first
// request for the larger of p + kLogCacheGuardDigits and w (below kLogByExpOwnCacheMaxDigits).
TWorkingDigits WorkingDigitsFor(int32_t p, int64_t ey) {
    TWorkingDigits d;
    const int64_t want = WorkingPrecision(p, kLogFastWantedExtraDigits);
    d.w = std::max(want - std::min<int64_t>(ey, 0) + kLogByExpSlackDigits, want);
    d.cacheRequest = std::max(int64_t{p} + kLogCacheGuardDigits, d.w);
    d.exact = true;
    return d;
}

// For x with Exponent 0 or 1, where that path estimates log10 |ln x| from an 80-bit x - 1: an upper
// bound of its w from a double reading of ln x = ln(leading digits) - (digits) ln 10, good to below
// 10^-12 absolute (13 digits or more read); one decade below its floor covers the estimate falling
// short by one. Too close to 1 to tell: the path's own estimate.
bool UpperWorkingDigits(const TZorvan& x, int32_t p, TWorkingDigits& d) {
    const auto& limbs = x.Mantissa.fDigits;
    double lead = 0.0;
    int64_t digits = 0;
    for (size_t i = limbs.size(), n = 0; i-- > 0 && n < 3; ++n) {
        lead = lead * static_cast<double>(kLimbBase) + static_cast<double>(limbs[i]);
        digits += n == 0 ? LimbDigits(limbs[i]) : kLimbDigits;
    }
    const double estimate =
        std::fabs(std::log(lead) - static_cast<double>(digits - x.Exponent) * 2.302585092994046);
    if (estimate < 1e-9) return ExactWorkingDigits(x, p, d);
    const int64_t eyLow = static_cast<int64_t>(std::floor(std::log10(estimate * 0.999))) + 1 - 1;
    d = WorkingDigitsFor(p, eyLow);
    d.exact = false;
    return true;
}

// ln(M 10^K) in fixed point at F fraction words (steps 2 to 6 below): its magnitude, its sign in `sign`.
TFix FixedLog(const uint64_t* m, int used, int bits, int64_t K, int fractionWords, int32_t& sign) {
    const int lo = kTop - fractionWords;
    // f = M / 2^(B-1): bit j of f (from 2^-832 up) is bit j - 832 + B - 1 of M.
    TFix f{};
    for (int i = lo; i < kWords; ++i) f[i] = BitsFrom(m, used, 64 * int64_t{i} - kFractionBits + bits - 1);

    const int i1 = static_cast<int>(f[kTop - 1] >> 57);
    TFix u = f;
    const uint64_t twoTo23 = uint64_t{1} << 23;
    MulSmall(u, twoTo23 / (128 + i1) + (twoTo23 % (128 + i1) != 0), lo);
    ShiftRight(u, 16, lo);
    const int i2 = static_cast<int>(u[kTop - 1] >> 50);  // u in [1, 1 + 2^-7 + 2^-15): i2 <= 128
    const uint64_t twoTo44 = uint64_t{1} << 44;
    MulSmall(u, twoTo44 / ((uint64_t{1} << 14) + i2) + (twoTo44 % ((uint64_t{1} << 14) + i2) != 0), lo);
    ShiftRight(u, 30, lo);
    u[kTop] = 0;  // t = u2 - 1 < 2^-13.9

    TFix positive = LogOnePlusSeries(u, fractionWords, lo);
    TFix term = FromWords(kLn2Words, lo);
    MulSmall(term, static_cast<uint64_t>(bits - 1), lo);
    Add(positive, term, lo);
    Add(positive, FromWords(kStep1Words[i1], lo), lo);
    Add(positive, FromWords(kStep2Words[i2], lo), lo);
    TFix tens = FromWords(kLn10Words, lo);
    MulSmall(tens, static_cast<uint64_t>(K < 0 ? -K : K), lo);
    sign = 1;
    if (K >= 0) {
        Add(positive, tens, lo);
    } else if (Less(positive, tens)) {
        Subtract(tens, positive, lo);
        sign = -1;
        return tens;
    } else {
        Subtract(positive, tens, lo);
    }
    return positive;
}

}  // namespace

// x = 0.d1 d2 ... dn 10^E. Steps and their errors (absolute, on ln x; ulp = 2^-64F):
// 1. M = the leading limbs of the mantissa (at least w + 8 digits, w the working digits of the path
//    by one exponential) as a binary integer of B bits: x = M 10^K (1 + delta), K = E - n + 6 (limbs
//    left out), 0 <= delta < 1 / M where limbs were left out (0 otherwise): below 1 / M.
// 2. f = M / 2^(B-1) in [1, 2), cut to F fraction words: below one ulp relative, one ulp on ln f.
// 3. i1 = the first 7 fraction bits of f, c1 = 1 + i1 / 128 <= f < c1 + 2^-7, r1 = ceil(2^23 / (128 +
//    i1)) (R1 = r1 / 2^16 in [1/c1, 1/c1 + 2^-16)), u = f R1 cut to ulp: 1 <= u < 1 + 2^-7 + 2^-15
//    (f R1 >= c1 R1 >= 1, and 1 is a multiple of ulp), one ulp on ln u. ln f = ln u + ln(2^16 / r1).
// 4. i2 = floor((u - 1) 2^14) <= 128, c2 = 1 + i2 / 2^14, r2 = ceil(2^44 / (2^14 + i2)) (R2 = r2 / 2^30
//    in [1/c2, 1/c2 + 2^-30)), u2 = u R2 cut to ulp: 1 <= u2 < (c2 + 2^-14)(1/c2 + 2^-30) < 1 + 2^-14 +
//    2^-29 < 1 + 2^-13.9, one ulp. ln u = ln u2 + ln(2^30 / r2).
// 5. ln u2 = ln(1 + t) by the series (LogOnePlusSeries): below 2.01 ulp. Steps 2 to 5: 5.01 ulp.
// 6. ln x = (B - 1) ln 2 + ln(2^16 / r1) + ln(2^30 / r2) + ln(1 + t) + K ln 10, the constants cut to
//    ulp (each within 2^-833 of its value in the table, float/log_short_table.h, so within 1.001 ulp
//    once cut) and their multiples exact: (B - 1 + |K| + 2) 1.001 ulp, which the choice of F covers
//    (its log2(B + |K| + 8) bits). The sum and difference are exact.
// 7. v in decimal, cut after at least W2 + 7 significant digits, f fraction limbs: below 10^(-6 f);
//    then rounded to W2 digits as the path by one exponential rounds: half a unit of digit W2.
// The sum of these, against a unit of y's digit c, gives the count c (as in float/log_fast.cpp).
bool LogApproximation(const TZorvan& x, int32_t p, TZorvan& y, int32_t& accurate) {
    if (x.Mantissa.Sign <= 0 || x.Mantissa.Base != kLimbBase || BaseVal() != kLimbBase) return false;
    const int32_t want = WorkingPrecision(p, kLogFastWantedExtraDigits);
    TWorkingDigits digits;
    if (!(x.Exponent == 0 || x.Exponent == 1 ? UpperWorkingDigits(x, p, digits)
                                             : ExactWorkingDigits(x, p, digits)))
        return false;

    uint64_t m[kIntegerWords] = {};
    int used = 0;
    const int32_t limbs = std::min<int32_t>(kMaxInputLimbs, static_cast<int32_t>((digits.w + 8 + 5) / 6 + 1));
    const int64_t dropped = ReadLeadingLimbs(x, limbs, m, used);
    const int bits = BitLength(m, used);
    if (bits == 0) return false;
    const int64_t K = int64_t{x.Exponent} - x.Mantissa.DigitCount() + kLimbDigits * dropped;
    const uint64_t absK = static_cast<uint64_t>(K < 0 ? -K : K);
    if (absK > (uint64_t{1} << 40)) return false;

    // F from the digits after the point the path by one exponential works with (w, at least those
    // its count needs) and the multiples of the constants.
    const double bitsNeeded = (static_cast<double>(digits.w) + 2.0) * 3.3219280948873623 +
                              std::log2(static_cast<double>(bits + absK + 8)) + 3.0;
    const int fractionWords = static_cast<int>(std::ceil(bitsNeeded / 64.0));
    if (fractionWords > kMaxFractionWords) return false;
    int32_t sign = 1;
    const TFix magnitude = FixedLog(m, used, bits, K, fractionWords, sign);

    TZorvan v;
    const int64_t fractionLimbs = ToDecimal(
        magnitude, sign, WorkingPrecision(digits.w, 2 + kExtraResultDigits), kTop - fractionWords, v);
    if (fractionLimbs < 0) return false;
    if (!digits.exact) {
        // ey = floor(log10 |ln x|) + 1 is v's Exponent, but where |ln x| lies within 10^-14 of a power of
        // ten relative, the 80-bit estimate of the path by one exponential may fall on the other side.
        if (LeadsNextToPowerOfTen(v, kPowerOfTenCheckDigits)) {
            if (!ExactWorkingDigits(x, p, digits)) return false;
        } else {
            digits = WorkingDigitsFor(p, v.Exponent);
        }
    }
    const int32_t W2 = WorkingPrecision(SaturatedPrecision(digits.w), 2);
    // At so few working digits the path by one exponential may find s e^-y0 = 1 exactly and leave y0
    // alone, of its 18 digits or fewer, for x in [1, sqrt 2): that length is its own, so it serves.
    if (W2 <= kLogShortByExpShortY0Digits && x.Exponent == 1 && LeadingThreeDigits(x) < 142) return false;
    v.RoundToPrec(W2);
    v.SetSigDigits(W2);

    // In double: the terms are bounds, and a margin of 10^-6 digits covers the rounding of the logarithms.
    const double log10of2 = 0.30102999566398120;
    const double Ey = static_cast<double>(v.Exponent);
    double terms[5] = {
        std::log10(1.001 * static_cast<double>(bits + absK + 2)) - 64.0 * fractionWords * log10of2,  // 6
        0.69984 - 64.0 * fractionWords * log10of2,  // 2 .. 5: log10 5.01
        -6.0 * static_cast<double>(fractionLimbs),  // 7
        -0.30103 + Ey - static_cast<double>(W2),    // 7: log10 0.5
        -1.0e30,                                    // 1
    };
    if (dropped > 0) terms[4] = -static_cast<double>(bits - 1) * log10of2;         // 1 / M <= 2^(1-B)
    const double logError = *std::max_element(terms, terms + 5) + 0.69898 + 1e-6;  // + log10 5
    const double count = std::floor(Ey - logError) - 1.0;
    if (count < static_cast<double>(want)) return false;

    TZorvan cache;  // the receiver of a refill plays no part
    cache.ComputeLogConstants(SaturatedPrecision(digits.cacheRequest));
    y = v;
    accurate = SaturatedPrecision(static_cast<int64_t>(count));
    return true;
}

bool LeadsNextToPowerOfTen(const TZorvan& v, int32_t n) {
    const auto& d = v.Mantissa.fDigits;
    int32_t seen = 0;
    bool nines = true;
    bool oneZeros = true;
    for (size_t i = d.size(); i-- > 0 && seen < n;) {
        const int64_t limb = d[i];
        int64_t scale = 1;
        if (i + 1 == d.size()) {
            while (scale * 10 <= limb) scale *= 10;
        } else {
            scale = kLimbBase / 10;
        }
        for (; scale >= 1 && seen < n; scale /= 10, ++seen) {
            const int64_t digit = (limb / scale) % 10;
            nines = nines && digit == 9;
            oneZeros = oneZeros && digit == (seen == 0 ? 1 : 0);
        }
    }
    return nines || oneZeros;
}

std::string TableEntryText(int32_t which, int32_t i, int32_t digits) {
    const uint64_t(&w)[kWords] = which == 0   ? kLn2Words
                                 : which == 1 ? kLn10Words
                                 : which == 2 ? kStep1Words[i]
                                              : kStep2Words[i];
    TFix f = FromWords(w);
    std::string text = std::to_string(f[kTop]) + ".";
    f[kTop] = 0;
    for (int32_t k = 0; k < digits; ++k) {
        MulSmall(f, 10, 0);
        text += static_cast<char>('0' + f[kTop]);
        f[kTop] = 0;
    }
    return text;
}

}  // namespace zorvan::log_short
