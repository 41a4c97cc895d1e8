// The word paths of the rounded and the cut product and of the rounding: short base-1000000 mantissas in
// local words.
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "float/constants.h"
#include "float/exponent.h"
#include "float/product_detail.h"
#include "float/round_detail.h"
#include "float/thresholds.h"
#include "float/zorvan.h"
#include "integer/decimal_digits.h"
#include "integer/integer.h"

namespace zorvan::product_detail {
namespace {

constexpr int64_t kBase = 1000000;
constexpr int32_t kLimbDigits = 6;
constexpr std::size_t kMaxLimbs = kWordProductMaxLimbs;

__extension__ typedef unsigned __int128 TWide;

// The product is formed, rounded and cut in words of 10^18 (three limbs each), and written out
// as limbs once at the end.
constexpr uint64_t kWord = 1000000000000000000ULL;  // 10^18 < 2^60
constexpr int32_t kWordDigits = 18;
// Words of a factor on the long word path, and of the product (the short path's 4 fit too).
constexpr std::size_t kLongFactorWords = (kWordProductLongMaxLimbs + 2) / 3;
constexpr std::size_t kMaxWords = 2 * kLongFactorWords;

// The exact product of two short non-zero magnitudes (after RoundWords: its rounded value) in
// words of 10^18, least significant first, with words[size] read as 0 by the digit shift.
template <std::size_t N>
struct TWordBuffer {
    uint64_t words[N + 1];
    std::size_t size;  // words up to the top non-zero one
    int64_t digits;    // the value's DigitCount
};
constexpr std::size_t kShortWords = 4;  // of a product of two factors of at most 6 limbs
using TWordProduct = TWordBuffer<kShortWords>;
using TLongWordProduct = TWordBuffer<kMaxWords>;  // of two factors of the long word path
// Words of a mantissa on the rounding's word path.
constexpr std::size_t kRoundWords = (kWordRoundMaxLimbs + 2) / 3;

// True when both mantissas are in base 1000000, non-zero and at most `limbs` limbs long.
bool ShortFactors(const TInteger& a, const TInteger& b, std::size_t limbs = kMaxLimbs) {
    return a.Base == kBase && b.Base == kBase && a.fDigits.size() <= limbs && b.fDigits.size() <= limbs &&
           !a.fDigits.empty() && !b.fDigits.empty() && a.fDigits.back() != 0 && b.fDigits.back() != 0;
}

inline int64_t LimbCountDigits(std::size_t size, int64_t top) {
    return kLimbDigits * (static_cast<int64_t>(size) - 1) + DecimalDigitCount(top);
}

// ---- Division-free steps on words ----

// Division of n < 2^60 by 10^r, r = 1 .. 17, as a multiplication: with l = ceil(log2 10^r),
// s = max(64, 60 + l) and m = ceil(2^s / 10^r), m 10^r = 2^s + e with 0 <= e < 10^r <= 2^(s - 60),
// so n m / 2^s = n / 10^r + n e / (10^r 2^s), the second term below 2^60 / 2^(s - 60) / 10^r
// <= 1 / 10^r: it cannot reach the next integer, and floor(n m / 2^s) = floor(n / 10^r). m < 2^64
// (s = 64 only for r = 1, where m = ceil(2^64 / 10); else m < 2^(60 + l) / 2^(l - 1) + 1 = 2^61 + 1),
// so the quotient is the high word of n m shifted right by s - 64.
struct TDivisor {
    uint64_t multiplier;
    int32_t shift;  // s - 64
};

constexpr std::array<TDivisor, kWordDigits> MakeDivisors() {
    std::array<TDivisor, kWordDigits> table{};
    for (std::size_t r = 1; r < table.size(); ++r) {
        const auto d = static_cast<uint64_t>(kPowersOfTen[r]);
        int32_t l = 0;
        while ((TWide{1} << l) < d) ++l;
        const int32_t s = 60 + l > 64 ? 60 + l : 64;
        const TWide power = TWide{1} << s;
        table[r] = {static_cast<uint64_t>((power + d - 1) / d), s - 64};
    }
    return table;
}

constexpr std::array<TDivisor, kWordDigits> kDivisors = MakeDivisors();

// floor(n / 10^r) for n < 2^60 and r = 1 .. 17 (see TDivisor).
inline uint64_t DivideByPower(uint64_t n, std::size_t r) {
    const TDivisor& d = kDivisors[r];
    return static_cast<uint64_t>((static_cast<TWide>(n) * d.multiplier) >> 64) >> d.shift;
}

// v = q 10^k + rem for 1 <= k <= 19 and v below 10^k 2^64, without a division: the division of a
// two-word number by a normalized one-word divisor with a precomputed inverse (Moller and
// Granlund, "Improved division by invariant integers", algorithm 4). D = 10^k 2^s, s the leading
// zero bits of 10^k, has its top bit set; u = 2^s v has its high word below D since v < 10^k 2^64,
// so floor(u / D) = floor(v / 10^k) fits one word, and the remainder of u is 2^s times that of v.
// With the inverse I = floor((2^128 - 1) / D) - 2^64, the estimate q1 + 1 from I u1 + u is at
// most one above and one below the quotient; the two corrections below fix it.
struct TWideDivisor {
    uint64_t normalized;  // D
    uint64_t inverse;     // I
    int32_t shift;        // s
};

constexpr int32_t kWideDivisorDigits = 19;  // 10^19 < 2^64

constexpr std::array<TWideDivisor, kWideDivisorDigits + 1> MakeWideDivisors() {
    std::array<TWideDivisor, kWideDivisorDigits + 1> table{};
    uint64_t d = 1;
    for (std::size_t k = 1; k < table.size(); ++k) {
        d *= 10;
        int32_t s = 0;
        while ((d << s) >> 63 == 0) ++s;
        const uint64_t normalized = d << s;
        table[k] = {normalized, static_cast<uint64_t>(~TWide{0} / normalized - (TWide{1} << 64)), s};
    }
    return table;
}

constexpr std::array<TWideDivisor, kWideDivisorDigits + 1> kWideDivisors = MakeWideDivisors();

inline uint64_t DivideWide(TWide v, std::size_t k, uint64_t& rem) {
    const TWideDivisor& d = kWideDivisors[k];
    const TWide u = v << d.shift;
    const auto u1 = static_cast<uint64_t>(u >> 64);
    const auto u0 = static_cast<uint64_t>(u);
    const TWide q = static_cast<TWide>(d.inverse) * u1 + u;
    auto q1 = static_cast<uint64_t>(q >> 64) + 1;
    const auto q0 = static_cast<uint64_t>(q);
    uint64_t r = u0 - q1 * d.normalized;  // modulo 2^64
    if (r > q0) {
        --q1;
        r += d.normalized;
    }
    if (r >= d.normalized) {
        ++q1;
        r -= d.normalized;
    }
    rem = r >> d.shift;
    return q1;
}

}  // namespace

uint64_t DividePowerOfTenForTest(TWide v, int32_t k, uint64_t& rem) {
    return DivideWide(v, static_cast<std::size_t>(k), rem);
}

namespace {

// v = high 10^18 + low, for v below 10^18 2^64.
inline uint64_t SplitWords(TWide v, uint64_t& low) { return DivideWide(v, kWordDigits, low); }

// Decimal digits of 0 < v < 10^18. With b its bit length, 2^(b - 1) <= v, so v has at least
// floor((b - 1) log10 2) + 1 digits, and 1233 / 4096 < log10 2 makes the start no larger; the
// loop then climbs to the smallest d with v < 10^d (one step at most).
inline int64_t WordDigits(uint64_t v) {
    const int bits = 64 - __builtin_clzll(v);
    auto d = static_cast<std::size_t>(((bits - 1) * 1233 >> 12) + 1);
    while (v >= static_cast<uint64_t>(kPowersOfTen[d])) ++d;
    return static_cast<int64_t>(d);
}

// size and digits of w from its words (at least one non-zero).
template <std::size_t N>
void SetWordCount(TWordBuffer<N>& w, std::size_t n) {
    while (w.words[n - 1] == 0) --n;
    w.size = n;
    w.words[n] = 0;
    w.digits = kWordDigits * static_cast<int64_t>(n - 1) + WordDigits(w.words[n - 1]);
}

// The value of limbs [from, to) of m (one to three): below 10^18, the limbs weighted apart rather
// than one after the other.
inline uint64_t PackedLimbs(const TInteger& m, std::size_t from, std::size_t to) {
    constexpr auto kB = static_cast<uint64_t>(kBase);
    const int64_t* d = m.fDigits.data() + from;
    const std::size_t n = to - from;
    uint64_t v = static_cast<uint64_t>(d[0]);
    if (n > 1) v += static_cast<uint64_t>(d[1]) * kB;
    if (n > 2) v += static_cast<uint64_t>(d[2]) * (kB * kB);
    return v;
}

// t mod 10^18 for t < 3 10^18, and carry := t div 10^18 (0, 1 or 2).
inline uint64_t CarryOut(uint64_t t, uint64_t& carry) {
    carry = (t >= kWord ? 1 : 0) + (t >= 2 * kWord ? 1 : 0);
    return t - carry * kWord;
}

// out := |a| * |b| in words of 10^18 for factors of at most 6 limbs: A = A1 10^18 + A0, B
// likewise, each word below 10^18 (3 limbs). Factors of at most 3 limbs: one product below
// 10^36, split once. Otherwise each of the four products Ai Bj lies below 10^36 < 10^18 2^64 and
// splits on its own (SplitWords, the four independent of each other) into Hij 10^18 + Lij; then
// the words are W0 = L00, W1 = H00 + L01 + L10 and W2 = H01 + H10 + L11 + carry, each below
// 3 10^18 + 2 < 2^64 before its carry (0 .. 2) goes up, and W3 = H11 + carry, below 10^18 since
// the product is below 10^72.
void FormProductWords(const TInteger& a, const TInteger& b, TWordProduct& out) {
    const std::size_t la = a.fDigits.size();
    const std::size_t lb = b.fDigits.size();
    const uint64_t a0 = PackedLimbs(a, 0, la < 3 ? la : 3);
    const uint64_t b0 = PackedLimbs(b, 0, lb < 3 ? lb : 3);
    if (la <= kWordProductWideLimbs && lb <= kWordProductWideLimbs) {
        out.words[1] = SplitWords(static_cast<TWide>(a0) * b0, out.words[0]);
        SetWordCount(out, 2);
        return;
    }
    const uint64_t a1 = la > 3 ? PackedLimbs(a, 3, la) : 0;
    const uint64_t b1 = lb > 3 ? PackedLimbs(b, 3, lb) : 0;
    uint64_t l00 = 0;
    uint64_t l01 = 0;
    uint64_t l10 = 0;
    uint64_t l11 = 0;
    const uint64_t h00 = SplitWords(static_cast<TWide>(a0) * b0, l00);
    const uint64_t h01 = SplitWords(static_cast<TWide>(a0) * b1, l01);
    const uint64_t h10 = SplitWords(static_cast<TWide>(a1) * b0, l10);
    const uint64_t h11 = SplitWords(static_cast<TWide>(a1) * b1, l11);
    uint64_t carry = 0;
    out.words[0] = l00;
    out.words[1] = CarryOut(h00 + l01 + l10, carry);
    out.words[2] = CarryOut(h01 + h10 + l11 + carry, carry);
    out.words[3] = h11 + carry;
    SetWordCount(out, 4);
}

// out[0 .. words) := m's limbs packed three to a word of 10^18; returns the word count.
std::size_t PackWords(const TInteger& m, uint64_t* out) {
    const std::size_t n = m.fDigits.size();
    const std::size_t words = (n + 2) / 3;
    for (std::size_t i = 0; i + 1 < words; ++i) out[i] = PackedLimbs(m, 3 * i, 3 * i + 3);
    out[words - 1] = PackedLimbs(m, 3 * (words - 1), n);
    return words;
}

// out := |a| * |b| in words of 10^18 by columns, for factors of at most kWordProductLongMaxLimbs
// limbs (at most kLongFactorWords = 12 words). Column j sums min(na, nb) <= 12 products below 10^36
// and the carry of the column below, which stays below 13 10^18: so each column lies below
// 12 10^36 + 13 10^18 < 10^18 2^64 (about 1.8 10^37), fits 128 bits, and SplitWords splits it into
// the word (mod 10^18) and the carry up. The product is below 10^(18 (na + nb)): the last carry is
// its top word.
void FormLongProductWords(const TInteger& a, const TInteger& b, TLongWordProduct& out) {
    static_assert(kLongFactorWords <= 12, "the column bound below holds for 12 words a factor");
    uint64_t x[kLongFactorWords];
    uint64_t y[kLongFactorWords];
    const std::size_t na = PackWords(a, x);
    const std::size_t nb = PackWords(b, y);
    uint64_t carry = 0;
    for (std::size_t j = 0; j + 1 < na + nb; ++j) {
        TWide column = carry;
        const std::size_t from = j + 1 > nb ? j + 1 - nb : 0;
        const std::size_t to = j < na ? j : na - 1;
        for (std::size_t i = from; i <= to; ++i) column += static_cast<TWide>(x[i]) * y[j - i];
        carry = SplitWords(column, out.words[j]);
    }
    out.words[na + nb - 1] = carry;
    SetWordCount(out, na + nb);
}

// w := 10^e (e < 18 N), e + 1 digits.
template <std::size_t N>
void SetPowerOfTen(TWordBuffer<N>& w, int64_t e) {
    const auto at = static_cast<std::size_t>(e / kWordDigits);
    for (std::size_t j = 0; j < at; ++j) w.words[j] = 0;
    w.words[at] = static_cast<uint64_t>(kPowersOfTen[static_cast<std::size_t>(e % kWordDigits)]);
    w.size = at + 1;
    w.words[at + 1] = 0;
    w.digits = e + 1;
}

// Rounds the product P (c digits) to p < c half away from zero as RoundToPrec does (DropLowDigits
// and IncrementMagnitude in float/round.cpp), in place: k = c - p digits go, whole words
// k div 18 and r = k mod 18 digits more, so word j of q = floor(P / 10^k) is
// W[drop + j] div 10^r + (W[drop + j + 1] mod 10^r) 10^(18 - r), below 10^18. One unit more when
// the first dropped digit is 5 or more. q has p digits (P >= 10^(c - 1)); q + 1 reaches 10^p only
// where q was all nines: then the value is 10^p, which RoundToPrec leaves as a 1 and p zeros,
// except where the nines filled the top limb (p a multiple of 6), which leaves the same length,
// 10^(p - 1); either way the leading digit moved up one place. Returns that raise (0 or 1).
template <std::size_t N>
int32_t RoundWords(TWordBuffer<N>& w, int64_t p) {
    const int64_t k = w.digits - p;
    const auto drop = static_cast<std::size_t>(k / kWordDigits);
    const auto r = static_cast<std::size_t>(k % kWordDigits);
    uint64_t* m = w.words;
    const std::size_t kept = w.size - drop;
    bool carry = false;
    if (r == 0) {
        carry = m[drop - 1] >= kWord / 2;  // the first dropped digit tops word drop - 1
        for (std::size_t j = 0; j < kept; ++j) m[j] = m[drop + j];
    } else {
        const auto low = static_cast<uint64_t>(kPowersOfTen[r]);
        const auto high = static_cast<uint64_t>(kPowersOfTen[kWordDigits - r]);
        uint64_t quotient = DivideByPower(m[drop], r);
        carry = m[drop] - quotient * low >= 5 * static_cast<uint64_t>(kPowersOfTen[r - 1]);
        for (std::size_t j = 0; j < kept; ++j) {
            const uint64_t above = m[drop + j + 1];
            const uint64_t next = DivideByPower(above, r);
            m[j] = quotient + (above - next * low) * high;
            quotient = next;
        }
    }
    const auto words = static_cast<std::size_t>((p + kWordDigits - 1) / kWordDigits);  // of q
    w.size = words;
    w.words[words] = 0;
    w.digits = p;
    if (!carry) return 0;
    std::size_t i = 0;
    while (i < words && m[i] == kWord - 1) m[i++] = 0;
    if (i < words) ++m[i];
    const int64_t topDigits = p - kWordDigits * static_cast<int64_t>(words - 1);
    if (i < words && m[words - 1] < static_cast<uint64_t>(kPowersOfTen[static_cast<std::size_t>(topDigits)]))
        return 0;
    SetPowerOfTen(w, p % kLimbDigits == 0 ? p - 1 : p);
    return 1;
}

// out := the limbs of w's words, three per word (the top ones perhaps 0).
void WordLimbs(const TWordProduct& w, int64_t* out) {
    constexpr uint64_t kB = kBase;
    for (std::size_t i = 0; i < w.size; ++i) {
        const uint64_t v = w.words[i];
        out[3 * i] = static_cast<int64_t>(v % kB);
        out[3 * i + 1] = static_cast<int64_t>(v / kB % kB);
        out[3 * i + 2] = static_cast<int64_t>(v / (kB * kB));
    }
}

// r's mantissa := the limbs of w with the given sign (its limbs fit the inline ones, so that the
// resize allocates nothing).
template <std::size_t N>
void StoreLimbs(TZorvan& r, const TWordBuffer<N>& w, int32_t sign) {
    constexpr uint64_t kB = kBase;
    const auto size = static_cast<std::size_t>((w.digits + kLimbDigits - 1) / kLimbDigits);
    TDigits& limbs = r.Mantissa.fDigits;
    limbs.resize(size);
    int64_t* d = limbs.data();
    std::size_t j = 0;
    for (std::size_t i = 0; j < size; ++i) {
        const uint64_t v = w.words[i];
        const uint64_t upper = v / kB;
        d[j++] = static_cast<int64_t>(v - upper * kB);
        if (j == size) break;
        const uint64_t top = upper / kB;
        d[j++] = static_cast<int64_t>(upper - top * kB);
        if (j == size) break;
        d[j++] = static_cast<int64_t>(top);
    }
    r.Mantissa.Sign = sign;
}

// ---- Factors of up to 18 digits: the product in one 128-bit word ----

constexpr std::array<TWide, 37> MakeWidePowers() {
    std::array<TWide, 37> powers{};
    TWide v = 1;
    for (std::size_t i = 0; i < powers.size(); ++i, v *= 10) powers[i] = v;
    return powers;
}

// 10^0 .. 10^36 (10^36 < 2^120).
constexpr std::array<TWide, 37> kWidePowers = MakeWidePowers();

// The product of factors of at most kWordProductWideLimbs limbs (a and b digits, values below
// 10^18) rounded to p: P = A B < 10^36 in one word has c = a + b - 1 digits, or a + b where it
// reaches 10^(a + b - 1). Where k = c - p lies in 1 .. 19 and p <= 18, q = floor(P / 10^k) has
// p <= 18 digits, so P < 10^k 2^64 and one division by 10^k (DivideWide) gives q and the dropped
// part, whose comparison with 5 10^(k - 1) decides the unit; q + 1 = 10^p raises as in
// RoundWords. Other p go through words of 10^18 and RoundWords. w := the result, c := digits(P); returns the
// raise.
int32_t WideRoundedProduct(const TInteger& am, const TInteger& bm, int64_t ab, int64_t p, TWordProduct& w,
                           int64_t& c) {
    const TWide v =
        static_cast<TWide>(PackedLimbs(am, 0, am.fDigits.size())) * PackedLimbs(bm, 0, bm.fDigits.size());
    c = v >= kWidePowers[static_cast<std::size_t>(ab - 1)] ? ab : ab - 1;
    const int64_t k = c - p;
    if (k < 1 || k > kWideDivisorDigits || p > kWordDigits) {
        w.words[1] = SplitWords(v, w.words[0]);
        w.size = c > kWordDigits ? 2 : 1;
        w.words[w.size] = 0;
        w.digits = c;
        return k > 0 ? RoundWords(w, p) : 0;
    }
    uint64_t dropped = 0;
    uint64_t q = DivideWide(v, static_cast<std::size_t>(k), dropped);
    if (dropped >= 5 * static_cast<uint64_t>(kPowersOfTen[static_cast<std::size_t>(k - 1)])) {
        ++q;
        if (q == static_cast<uint64_t>(kPowersOfTen[static_cast<std::size_t>(p)])) {
            SetPowerOfTen(w, p % kLimbDigits == 0 ? p - 1 : p);
            return 1;
        }
    }
    w.words[0] = q;
    w.words[1] = 0;
    w.size = 1;
    w.digits = p;
    return 0;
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
    const int64_t a = LimbCountDigits(am.fDigits.size(), am.fDigits.back());
    const int64_t b = LimbCountDigits(bm.fDigits.size(), bm.fDigits.back());
    TWordProduct w;
    int64_t exponent = 0;
    int32_t raised = 0;
    if (am.fDigits.size() <= kWordProductWideLimbs && bm.fDigits.size() <= kWordProductWideLimbs) {
        int64_t c = 0;
        raised = WideRoundedProduct(am, bm, a + b, p, w, c);
        exponent = ProductExponent(sum, a, b, c);
    } else {
        FormProductWords(am, bm, w);
        exponent = ProductExponent(sum, a, b, w.digits);
        if (w.digits > p) raised = RoundWords(w, p);
    }
    // 9 .. 12 limbs: the general path holds them
    if (w.digits > kLimbDigits * static_cast<int64_t>(TDigits::kInlineLimbs)) return false;
    const int32_t sign = am.Sign * bm.Sign;
    StoreLimbs(r, w, sign);
    r.Exponent = static_cast<int32_t>(exponent + raised);
    if (p > r.SigDigits) r.SetSigDigits(p);
    return true;
}

// The long word path: the same rule for factors of at most kWordProductLongMaxLimbs limbs, formed
// by columns in words of 10^18 (FormLongProductWords) and rounded there (RoundWords); the result
// takes r's limbs, growing them where they are too few (as the general path would). Declines a
// zero factor, exponents near the range's ends, and two factors of kWordProductLongHighMinLimbs
// limbs or more rounded to at most kWordProductLongHighMaxPrecision digits.
bool WordLongRoundedProduct(TZorvan& r, const TZorvan& x, int32_t p) {
    const TInteger& am = r.Mantissa;
    const TInteger& bm = x.Mantissa;
    if (!ShortFactors(am, bm, kWordProductLongMaxLimbs)) return false;
    // Both factors long and p short: the high product leaves out enough columns to be faster.
    if (am.fDigits.size() >= kWordProductLongHighMinLimbs &&
        bm.fDigits.size() >= kWordProductLongHighMinLimbs && p <= kWordProductLongHighMaxPrecision)
        return false;
    const int64_t sum = int64_t{r.Exponent} + x.Exponent;
    if (!ExponentFits(sum - 1) || !ExponentFits(sum + 1)) return false;
    TLongWordProduct w;
    FormLongProductWords(am, bm, w);
    const int64_t exponent = ProductExponent(sum, LimbCountDigits(am.fDigits.size(), am.fDigits.back()),
                                             LimbCountDigits(bm.fDigits.size(), bm.fDigits.back()), w.digits);
    const int32_t raised = w.digits > p ? RoundWords(w, p) : 0;
    StoreLimbs(r, w, am.Sign * bm.Sign);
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
    FormProductWords(am, bm, w);
    const int64_t exponent = ProductExponent(sum, LimbCountDigits(am.fDigits.size(), am.fDigits.back()),
                                             LimbCountDigits(bm.fDigits.size(), bm.fDigits.back()), w.digits);
    const int64_t excess = w.digits - kCutExtraDigits - kLimbDigits - 2 * int64_t{r.SigDigits};
    std::size_t drop = 0;
    if (excess > 0) drop = static_cast<std::size_t>(excess / kLimbDigits);
    const auto size = static_cast<std::size_t>((w.digits + kLimbDigits - 1) / kLimbDigits);
    if (size - drop > TDigits::kInlineLimbs) return false;
    int64_t limbs[3 * kShortWords];
    WordLimbs(w, limbs);
    TDigits& out = r.Mantissa.fDigits;
    out.resize(size - drop);
    for (std::size_t j = 0; j + drop < size; ++j) out[j] = limbs[j + drop];
    r.Mantissa.Sign = am.Sign * bm.Sign;
    r.Exponent = static_cast<int32_t>(exponent);
    return true;
}

}  // namespace zorvan::product_detail

namespace zorvan::round_detail {

// The mantissa's limbs packed into words of 10^18 (at most 3 for 8 limbs), rounded there as the
// product is (RoundWords, which leaves the limbs, the carry's raise and its all-nines rule as
// DropLowDigits and IncrementMagnitude do), and written back over the limbs, fewer of them or as
// many, so nothing is allocated. The raise adds one to an Exponent below the largest: it fits.
bool WordRoundToPrec(TZorvan& z, int32_t n) {
    using namespace product_detail;
    const TInteger& m = z.Mantissa;
    const std::size_t size = m.fDigits.size();
    if (m.Base != kBase || size == 0 || size > kWordRoundMaxLimbs ||
        z.Exponent == std::numeric_limits<int32_t>::max())
        return false;
    if (n > z.SigDigits) z.SigDigits = n;
    const int64_t digits = LimbCountDigits(size, m.fDigits.back());
    if (digits <= n) return true;
    TWordBuffer<kRoundWords> w;
    const std::size_t words = (size + 2) / 3;
    for (std::size_t i = 0; i + 1 < words; ++i) w.words[i] = PackedLimbs(m, 3 * i, 3 * i + 3);
    w.words[words - 1] = PackedLimbs(m, 3 * (words - 1), size);
    w.words[words] = 0;
    w.size = words;
    w.digits = digits;
    const int32_t raised = RoundWords(w, n);
    StoreLimbs(z, w, m.Sign);
    z.Exponent += raised;
    return true;
}

}  // namespace zorvan::round_detail
