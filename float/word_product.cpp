// The word paths of the rounded and the cut product: short base-1000000 mantissas multiplied in local words.
#include <array>
#include <cstddef>
#include <cstdint>

#include "float/constants.h"
#include "float/exponent.h"
#include "float/product_detail.h"
#include "float/thresholds.h"
#include "float/zorvan.h"
#include "integer/decimal_digits.h"
#include "integer/integer.h"

namespace zorvan::product_detail {
namespace {

constexpr int64_t kBase = 1000000;
constexpr int32_t kLimbDigits = 6;
constexpr std::size_t kMaxLimbs = kWordProductMaxLimbs;

// The exact product of two short non-zero magnitudes, least significant limb first, in normal form
// (after RoundWordProduct: its rounded value).
struct TWordProduct {
    int64_t limbs[2 * kMaxLimbs + 1];  // one more, read as 0 by the digit shift of the rounding
    std::size_t size;
    int64_t digits;  // the product's DigitCount
};

// True when both mantissas are in base 1000000, non-zero and at most kMaxLimbs limbs long.
bool ShortFactors(const TInteger& a, const TInteger& b) {
    return a.Base == kBase && b.Base == kBase && a.fDigits.size() <= kMaxLimbs &&
           b.fDigits.size() <= kMaxLimbs && !a.fDigits.empty() && !b.fDigits.empty() &&
           a.fDigits.back() != 0 && b.fDigits.back() != 0;
}

inline int64_t LimbCountDigits(std::size_t size, int64_t top) {
    return kLimbDigits * (static_cast<int64_t>(size) - 1) + DecimalDigitCount(top);
}

// m[0 .. kept) := floor(m[drop ..] / 10^R) limb by limb, m[drop + kept] read as the limb above the
// last (it is 0 there), with R a constant so that the divisions are multiplications. Returns true
// when the first digit dropped, digit R - 1 of m[drop], is 5 or more: the part of m[drop] below
// 10^R reaches 5 * 10^(R - 1).
template <int32_t R>
bool ShiftDownDigits(int64_t* m, std::size_t drop, std::size_t kept) {
    constexpr uint64_t kLow = kPowersOfTen[R];
    constexpr uint64_t kHigh = kPowersOfTen[kLimbDigits - R];
    const bool carry = static_cast<uint64_t>(m[drop]) % kLow >= 5 * kPowersOfTen[R - 1];
#pragma GCC unroll 12
    for (std::size_t j = 0; j < kept; ++j) {
        const auto limb = static_cast<uint64_t>(m[drop + j]);
        const auto above = static_cast<uint64_t>(m[drop + j + 1]);
        m[j] = static_cast<int64_t>(limb / kLow + above % kLow * kHigh);
    }
    return carry;
}

// Rounds the product to p < its digits half away from zero as RoundToPrec does (DropLowDigits and
// IncrementMagnitude in float/round.cpp), in place: k = c - p digits go, drop whole limbs and r
// digits more; limb j of floor(P / 10^k) is P[drop + j] div 10^r plus (P[drop + j + 1] mod 10^r)
// 10^(6 - r). One unit more when the first dropped digit is 5 or more; the carry through nines
// leaves a 1 and zeros of the same length where the top limb is all nines too, and otherwise a
// top limb one digit longer. Returns 1 when the carry raised the leading digit's position, else 0.
int32_t RoundWordProduct(TWordProduct& w, int64_t p) {
    const int64_t k = w.digits - p;
    const auto drop = static_cast<std::size_t>(k / kLimbDigits);
    const auto r = static_cast<std::size_t>(k % kLimbDigits);
    int64_t* m = w.limbs;
    std::size_t kept = w.size - drop;
    bool carry = false;
    switch (r) {
        case 0:
            // The first dropped digit is the top digit of limb drop - 1.
            carry = m[drop - 1] >= kBase / 2;
            for (std::size_t j = 0; j < kept; ++j) m[j] = m[drop + j];
            break;
        case 1:
            carry = ShiftDownDigits<1>(m, drop, kept);
            break;
        case 2:
            carry = ShiftDownDigits<2>(m, drop, kept);
            break;
        case 3:
            carry = ShiftDownDigits<3>(m, drop, kept);
            break;
        case 4:
            carry = ShiftDownDigits<4>(m, drop, kept);
            break;
        default:
            carry = ShiftDownDigits<5>(m, drop, kept);
            break;
    }
    if (m[kept - 1] == 0) --kept;  // floor(P / 10^k) has p digits: one zero limb at most
    w.size = kept;
    w.digits = p;
    if (!carry) return 0;
    std::size_t i = 0;
    while (i + 1 < kept && m[i] == kBase - 1) m[i++] = 0;
    const bool belowAllNines = i + 1 == kept;
    const int64_t top = m[kept - 1];
    const bool raises =
        belowAllNines && (top == kBase - 1 || DecimalDigitCount(top + 1) > DecimalDigitCount(top));
    if (m[i] == kBase - 1) {
        m[i] = kBase / 10;  // every limb all nines: a one and zeros, the same length
    } else {
        ++m[i];
    }
    return raises ? 1 : 0;
}

// r's mantissa := the first `size` limbs of w with the given sign (size <= the inline limbs, so
// that the resize allocates nothing).
void StoreLimbs(TZorvan& r, const TWordProduct& w, int32_t sign) {
    TDigits& limbs = r.Mantissa.fDigits;
    limbs.resize(w.size);
    for (std::size_t j = 0; j < w.size; ++j) limbs[j] = w.limbs[j];
    r.Mantissa.Sign = sign;
}

// ---- Factors of up to 18 digits: one 64-bit word each, the product in 128 bits ----

__extension__ typedef unsigned __int128 TWide;

constexpr std::array<TWide, 39> MakeWidePowers() {
    std::array<TWide, 39> powers{};
    TWide v = 1;
    for (std::size_t i = 0; i < powers.size(); ++i, v *= 10) powers[i] = v;
    return powers;
}

// 10^0 .. 10^38 (10^38 < 2^128).
constexpr std::array<TWide, 39> kWidePowers = MakeWidePowers();

// The value of a mantissa of at most kWordProductWideLimbs limbs: below 10^18 < 2^64.
uint64_t PackedValue(const TInteger& m) {
    const int64_t* d = m.fDigits.data();
    std::size_t i = m.fDigits.size();
    uint64_t v = static_cast<uint64_t>(d[--i]);
    while (i > 0) v = v * static_cast<uint64_t>(kBase) + static_cast<uint64_t>(d[--i]);
    return v;
}

// Decimal digits of v > 0. With b its bit length, 2^(b - 1) <= v, so v has at least
// floor((b - 1) log10 2) + 1 digits, and 1233 / 4096 < log10 2 makes the start no larger; the
// loop then climbs to the smallest d with v < 10^d (v < 2^128 < 10^39: one or two steps).
int64_t WideDigits(TWide v) {
    const auto high = static_cast<uint64_t>(v >> 64);
    const int bits = high != 0 ? 128 - __builtin_clzll(high) : 64 - __builtin_clzll(static_cast<uint64_t>(v));
    auto d = static_cast<std::size_t>(((bits - 1) * 1233 >> 12) + 1);
    while (v >= kWidePowers[d]) ++d;
    return static_cast<int64_t>(d);
}

// w := the limbs of v < 10^38 (at most 7), v > 0: the two halves v div 10^18 and v mod 10^18,
// each below 10^20, split by constant divisions.
void WideLimbs(TWide v, TWordProduct& w, int64_t digits) {
    constexpr uint64_t kB = kBase;
    constexpr uint64_t kHalf = 1000000000000000000ULL;  // 10^18
    uint64_t high = 0;
    uint64_t low = 0;
    if (v >> 64 == 0) {  // one 64-bit word: its division by the constant is a multiplication
        high = static_cast<uint64_t>(v) / kHalf;
        low = static_cast<uint64_t>(v) - high * kHalf;
    } else {
        high = static_cast<uint64_t>(v / kHalf);
        low = static_cast<uint64_t>(v - static_cast<TWide>(high) * kHalf);
    }
    w.limbs[0] = static_cast<int64_t>(low % kB);
    w.limbs[1] = static_cast<int64_t>(low / kB % kB);
    w.limbs[2] = static_cast<int64_t>(low / (kB * kB));
    w.limbs[3] = static_cast<int64_t>(high % kB);
    w.limbs[4] = static_cast<int64_t>(high / kB % kB);
    w.limbs[5] = static_cast<int64_t>(high / (kB * kB) % kB);
    w.limbs[6] = static_cast<int64_t>(high / (kB * kB * kB));
    w.size = static_cast<std::size_t>((digits + kLimbDigits - 1) / kLimbDigits);
    w.digits = digits;
}

// The product of two factors of at most kWordProductWideLimbs limbs rounded to p as RoundToPrec
// rounds it (see RoundWordProduct): P = A B < 10^36 exactly in 128 bits; for c = digits(P) > p
// and k = c - p, the kept value q = floor(P / 10^k) and one unit more when P - q 10^k >= 5 10^(k-1).
// A carry to q = 10^p (q was all nines) raises the Exponent; the digits are a 1 and p zeros, or
// a 1 and p - 1 zeros where the nines filled the top limb (p a multiple of 6: 10^(p - 1)). The
// result has at most 36 digits: 7 limbs at most, within the inline ones. Returns the raise (0, 1);
// c := digits(P).
int32_t WideRoundedProduct(const TInteger& a, const TInteger& b, int64_t p, TWordProduct& w, int64_t& c) {
    TWide q = static_cast<TWide>(PackedValue(a)) * PackedValue(b);
    c = WideDigits(q);
    if (c <= p) {
        WideLimbs(q, w, c);
        return 0;
    }
    const auto k = static_cast<std::size_t>(c - p);
    const TWide unit = kWidePowers[k];
    const TWide kept = q / unit;
    const bool carry = q - kept * unit >= 5 * kWidePowers[k - 1];
    q = kept + (carry ? 1 : 0);
    int32_t raised = 0;
    int64_t digits = p;
    if (q == kWidePowers[static_cast<std::size_t>(p)]) {
        raised = 1;
        if (p % kLimbDigits == 0) {
            q = kWidePowers[static_cast<std::size_t>(p - 1)];
        } else {
            digits = p + 1;
        }
    }
    WideLimbs(q, w, digits);
    return raised;
}

// v = high 10^18 + low for v below 10^18 * 2^64: one 64-bit division by the constant where v fits
// 64 bits, a 128-bit one otherwise.
uint64_t SplitHalves(TWide v, uint64_t& low) {
    constexpr uint64_t kHalf = 1000000000000000000ULL;  // 10^18
    if (v >> 64 == 0) {
        const uint64_t high = static_cast<uint64_t>(v) / kHalf;
        low = static_cast<uint64_t>(v) - high * kHalf;
        return high;
    }
    const auto high = static_cast<uint64_t>(v / kHalf);
    low = static_cast<uint64_t>(v - static_cast<TWide>(high) * kHalf);
    return high;
}

// The value of limbs [from, to) of m (at most 3): below 10^18.
uint64_t PackedLimbs(const TInteger& m, std::size_t from, std::size_t to) {
    const int64_t* d = m.fDigits.data();
    uint64_t v = 0;
    for (std::size_t i = to; i-- > from;) v = v * static_cast<uint64_t>(kBase) + static_cast<uint64_t>(d[i]);
    return v;
}

// out := |a| * |b| for factors of at most 6 limbs in words of 10^18 (3 limbs each): A = A1 10^18
// + A0, B likewise, each word below 10^18; the columns A0 B0, A0 B1 + A1 B0 and A1 B1 lie below
// 2 10^36 < 2^128, and with the carry of the column below (below 2 10^18 + 1) each stays below
// 10^18 * 2^64, so SplitHalves takes it: the column mod 10^18 is the word, the quotient carries.
// The product is below 10^(6 (la + lb)): its words give la + lb limbs, the top one perhaps 0.
void FormProductByWords(const TInteger& a, const TInteger& b, TWordProduct& out) {
    const std::size_t la = a.fDigits.size();
    const std::size_t lb = b.fDigits.size();
    const uint64_t a0 = PackedLimbs(a, 0, la < 3 ? la : 3);
    const uint64_t a1 = la > 3 ? PackedLimbs(a, 3, la) : 0;
    const uint64_t b0 = PackedLimbs(b, 0, lb < 3 ? lb : 3);
    const uint64_t b1 = lb > 3 ? PackedLimbs(b, 3, lb) : 0;
    uint64_t words[4];
    uint64_t carry = SplitHalves(static_cast<TWide>(a0) * b0, words[0]);
    carry = SplitHalves(static_cast<TWide>(a0) * b1 + static_cast<TWide>(a1) * b0 + carry, words[1]);
    words[3] = SplitHalves(static_cast<TWide>(a1) * b1 + carry, words[2]);
    constexpr uint64_t kB = kBase;
    for (std::size_t j = 0; j < 4; ++j) {
        out.limbs[3 * j] = static_cast<int64_t>(words[j] % kB);
        out.limbs[3 * j + 1] = static_cast<int64_t>(words[j] / kB % kB);
        out.limbs[3 * j + 2] = static_cast<int64_t>(words[j] / (kB * kB));
    }
    const std::size_t n = la + lb;
    out.size = out.limbs[n - 1] != 0 ? n : n - 1;
    out.limbs[out.size] = 0;
    out.digits = LimbCountDigits(out.size, out.limbs[out.size - 1]);
}

}  // namespace

// Exponent: 0.A * 0.B = 0.C * 10^(c - a - b) as in ProductExponent, plus one where the rounding
// carry raised the leading digit. With c - a - b in {-1, 0}, the result's Exponent lies in
// sum - 1 .. sum + 1: the path declines unless all of that fits, so no message is ever due here.
bool WordRoundedProduct(TZorvan& r, const TZorvan& x, int32_t p) {
    const TInteger& am = r.Mantissa;
    const TInteger& bm = x.Mantissa;
    if (r.IsZero() || x.IsZero()) {
        if (am.Base != kBase || bm.Base != kBase) return false;
        r.AssignZero();
        if (p > r.SigDigits) r.SetSigDigits(p);
        return true;
    }
    if (!ShortFactors(am, bm)) return false;
    const int64_t sum = int64_t{r.Exponent} + x.Exponent;
    if (!ExponentFits(sum - 1) || !ExponentFits(sum + 1)) return false;
    TWordProduct w;
    const int64_t a = LimbCountDigits(am.fDigits.size(), am.fDigits.back());
    const int64_t b = LimbCountDigits(bm.fDigits.size(), bm.fDigits.back());
    int64_t exponent = 0;
    int32_t raised = 0;
    if (am.fDigits.size() <= kWordProductWideLimbs && bm.fDigits.size() <= kWordProductWideLimbs) {
        int64_t c = 0;
        raised = WideRoundedProduct(am, bm, p, w, c);
        exponent = ProductExponent(sum, a, b, c);
    } else {
        FormProductByWords(am, bm, w);
        exponent = ProductExponent(sum, a, b, w.digits);
        if (w.digits > p) raised = RoundWordProduct(w, p);
    }
    if (w.size > TDigits::kInlineLimbs) return false;  // 9 .. 12 limbs: the general path holds them
    const int32_t sign = am.Sign * bm.Sign;
    StoreLimbs(r, w, sign);
    r.Exponent = static_cast<int32_t>(exponent + raised);
    if (p > r.SigDigits) r.SetSigDigits(p);
    return true;
}

// The cut: CutLongProduct's rule on the local product (whole low limbs dropped, Exponent that of
// the exact product). ExactProduct forms the exponent in place when sum and sum - 1 fit, and so
// does this path, declining otherwise; a cut product longer than the inline limbs declines too.
bool WordCutProduct(TZorvan& r, const TZorvan& x) {
    const TInteger& am = r.Mantissa;
    const TInteger& bm = x.Mantissa;
    if (r.IsZero() || x.IsZero()) {
        if (am.Base != kBase || bm.Base != kBase) return false;
        r.AssignZero();
        return true;
    }
    if (!ShortFactors(am, bm)) return false;
    const int64_t sum = int64_t{r.Exponent} + x.Exponent;
    if (!ExponentFits(sum) || !ExponentFits(sum - 1)) return false;
    TWordProduct w;
    FormProductByWords(am, bm, w);
    const int64_t exponent = ProductExponent(sum, LimbCountDigits(am.fDigits.size(), am.fDigits.back()),
                                             LimbCountDigits(bm.fDigits.size(), bm.fDigits.back()), w.digits);
    const int64_t excess = w.digits - kCutExtraDigits - kLimbDigits - 2 * int64_t{r.SigDigits};
    std::size_t drop = 0;
    if (excess > 0) drop = static_cast<std::size_t>(excess / kLimbDigits);
    if (w.size - drop > TDigits::kInlineLimbs) return false;
    for (std::size_t j = 0; j + drop < w.size; ++j) w.limbs[j] = w.limbs[j + drop];
    w.size -= drop;
    const int32_t sign = am.Sign * bm.Sign;
    StoreLimbs(r, w, sign);
    r.Exponent = static_cast<int32_t>(exponent);
    return true;
}

}  // namespace zorvan::product_detail
