// IntPower's short power: square-and-multiply on a fixed-point mantissa of base-10^9 words kept in a local array.
#include "float/power_short.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>

#include "float/boundary_retry.h"
#include "float/constants.h"
#include "float/precision.h"
#include "float/thresholds.h"
#include "float/zorvan.h"
#include "integer/digit_count.h"

namespace zorvan::power_short {
namespace {

constexpr uint64_t kWordBase = 1000000000;
constexpr int32_t kWordDigits = 9;

// A product's columns hold at most kShortPowerMaxWords sums of two words, each below 10^18, and a
// carry below 2^64 / 10^9: below 1.6 * 10^19 + 2 * 10^10 < 2^64 for 16 words.
static_assert(kShortPowerMaxWords <= 16);

// The value W * 10^exp10, W = sum w[i] 10^(9 i) with w[n - 1] != 0.
struct TWords {
    std::array<uint64_t, kShortPowerMaxWords> w;
    int32_t n;
    int64_t exp10;
};

// z := the columns col[0 .. len) with their carries, cut toward zero to the `keep` leading words;
// `cut` is set where a dropped word is not 0. The carries end within len words: the columns are
// those of a product of a len-word value.
void Settle(std::array<uint64_t, 2 * kShortPowerMaxWords>& col, int32_t len, int32_t keep, int64_t exp10,
            TWords& z, bool& cut) {
    uint64_t carry = 0;
    for (int32_t k = 0; k < len; ++k) {
        const uint64_t v = col[k] + carry;
        col[k] = v % kWordBase;
        carry = v / kWordBase;
    }
    while (len > 1 && col[len - 1] == 0) --len;
    const int32_t drop = std::max(0, len - keep);
    for (int32_t k = 0; k < drop; ++k) cut = cut || col[k] != 0;
    z.n = len - drop;
    std::copy_n(col.begin() + drop, z.n, z.w.begin());
    z.exp10 = exp10 + int64_t{kWordDigits} * drop;
}

// z := x y cut to `keep` words (z may be x or y).
void Product(const TWords& x, const TWords& y, int32_t keep, TWords& z, bool& cut) {
    std::array<uint64_t, 2 * kShortPowerMaxWords> col;
    const int32_t len = x.n + y.n;
    std::fill_n(col.begin(), len, 0);
    for (int32_t i = 0; i < x.n; ++i) {
        for (int32_t j = 0; j < y.n; ++j) col[i + j] += x.w[i] * y.w[j];
    }
    Settle(col, len, keep, x.exp10 + y.exp10, z, cut);
}

// x := x^2 cut to `keep` words; the columns are those of the product x x (each cross term twice).
void Square(TWords& x, int32_t keep, bool& cut) {
    std::array<uint64_t, 2 * kShortPowerMaxWords> col;
    const int32_t len = 2 * x.n;
    std::fill_n(col.begin(), len, 0);
    for (int32_t i = 0; i < x.n; ++i) {
        col[2 * i] += x.w[i] * x.w[i];
        for (int32_t j = i + 1; j < x.n; ++j) col[i + j] += 2 * (x.w[i] * x.w[j]);
    }
    Settle(col, len, keep, 2 * x.exp10, x, cut);
}

// v := |b| cut toward zero to its leading whole limbs that fit in `keep` words (at least
// 9 keep - 5 digits, as a limb holds at most 6); `cut` tells whether any limb was left out (b has
// no trailing zeros, so a limb left out is not all zero).
void ReadBase(const TZorvan& b, int32_t keep, TWords& v, bool& cut) {
    const TDigits& limbs = b.Mantissa.fDigits;
    const int64_t count = static_cast<int64_t>(limbs.size());
    const int32_t basePower = b.Mantissa.GetBasePower();
    const auto base = static_cast<uint64_t>(b.Mantissa.Base);
    const int64_t room = int64_t{kWordDigits} * keep - DecimalDigitCount(limbs[count - 1]);
    const int64_t read = std::min(count, 1 + room / basePower);
    cut = read < count;
    v.n = 1;
    v.w[0] = 0;
    for (int64_t i = count - 1; i >= count - read; --i) {
        // v := v Base + limb: each word below 10^9 10^6 + 10^6 < 2^64 before its carry.
        uint64_t carry = static_cast<uint64_t>(limbs[i]);
        for (int32_t k = 0; k < v.n; ++k) {
            const uint64_t t = v.w[k] * base + carry;
            v.w[k] = t % kWordBase;
            carry = t / kWordBase;
        }
        if (carry > 0) v.w[v.n++] = carry;  // carry < 10^6 < 10^9: one word
    }
    v.exp10 = int64_t{basePower} * (count - read) - b.Mantissa.DigitCount();
}

// x := v (SigDigits sig, Sign `sign`) in the engine's base; false where its Exponent would leave
// the 32-bit range. The limbs are taken from v's decimal digits from the last one up.
bool AssignWords(const TWords& v, int32_t sign, int32_t sig, TZorvan& x) {
    const int64_t digits = int64_t{kWordDigits} * (v.n - 1) + DecimalDigitCount(static_cast<int64_t>(v.w[v.n - 1]));
    const int64_t exponent = digits + v.exp10;
    if (exponent < std::numeric_limits<int32_t>::min() || exponent > std::numeric_limits<int32_t>::max())
        return false;
    TInteger& mantissa = x.Mantissa;
    mantissa.Base = BaseVal();
    const int32_t basePower = mantissa.GetBasePower();
    const auto base = static_cast<uint64_t>(mantissa.Base);
    mantissa.fDigits.clear();
    uint64_t pending = 0;  // below 10^pendingDigits, pendingDigits < basePower <= 6
    int32_t pendingDigits = 0;
    for (int32_t i = 0; i < v.n; ++i) {
        pending += v.w[i] * static_cast<uint64_t>(kPowersOfTen[static_cast<size_t>(pendingDigits)]);
        pendingDigits += kWordDigits;
        for (; pendingDigits >= basePower; pendingDigits -= basePower) {
            mantissa.fDigits.push_back(static_cast<int64_t>(pending % base));
            pending /= base;
        }
    }
    if (pending > 0) mantissa.fDigits.push_back(static_cast<int64_t>(pending));
    while (mantissa.fDigits.back() == 0) mantissa.fDigits.pop_back();  // the top word's leading zeros
    mantissa.Sign = sign;
    x.Exponent = static_cast<int32_t>(exponent);
    x.SigDigits = sig;
    return true;
}

// Whether rounding a to p digits half away from zero carries into a new leading digit: its first
// p digits are 9 and digit p + 1 is 5 or more.
bool RoundingCarries(const TZorvan& a, int32_t p) {
    if (!boundary_retry::NearBoundary(a, 0, p, boundary_retry::TShownDigits::Cut)) return false;
    TZorvan rounded(a);
    rounded.RoundToPrec(p);
    return rounded.Exponent != a.Exponent;
}

}  // namespace

int32_t WordsFor(int32_t p, int32_t orderDigits) {
    const int32_t digits = p + orderDigits + kShortPowerGuardDigits;
    return (digits + kWordDigits - 1) / kWordDigits + 1;
}

// The power of IntPower in N = WordsFor(p, D) words (D the decimal digits of m, m < 10^D): the base
// read to whole limbs, every square and every product cut toward zero to N words. A value of N
// words with a top word of at least 1 is at least 10^(9 (N - 1)) units of its last word, so each
// cut has a relative error below c = 10^-(9 (N - 1)), and 9 (N - 1) >= p + D + G with G >=
// kShortPowerGuardDigits the guard digits N holds beyond p + D. As for the cut power beside
// roots_fast::FractionPower: the base's cut carries c, the square of b^(2^i) at most (2^(i+1) - 1) c,
// the running product the sum of those of its factors and one c per product, so for the true
// power T: T (1 - 2m c) <= |A| <= T. Where A's first p digits are not all 9, T lies below the
// next power of ten as well, so A and T have the same digit p, of which T holds below 10^p units:
//   T - |A| <= 2m c T < 2 * 10^D 10^-(p + D + G) 10^p = 2 * 10^-G units of digit p.
// A negative power takes 1/|A| rounded to 9 (N - 1) + 4 digits (Reciprocal), which adds below
// 10^-(9 (N - 1) + 3) relative; 1/|A| lies within 2m c / (1 - 2m c) above 1/T, so that q differs
// from 1/T by below 2.03 * 10^-G + 10^-(G + D + 3) < 2.1 * 10^-G units of its digit p.
// Both bounds lie below 10^-check units, check = G - 2: where no tie lies within 10^-check units of
// digit p of the approximation, the rounding half away from zero of the approximation is that of
// the true value. Declined: a power no cut touched (exact; the exact running product keeps its
// digits), a power near a tie, and one whose rounding carries into a new digit (its first p
// digits 9, the next one 5 or more: the carry's length follows the limbs of the approximation;
// also a reciprocal whose digits 2 .. p + check are all 0 or all 9, as 1/T may lie below the
// power of ten it lies on or above). Where the first p digits of A are 9 but the rounding does
// not carry, the tie check has found |A| below 10^x (1 - 10^-p / 2 - 10^-(p + check)), and T, within
// 2 * 10^-G units above it, lies below 10^x too. What is kept is what FractionPower keeps:
// the approximation with SigDigits p (the reciprocal p + 4), and shift as it leaves it.
bool FractionPower(const TZorvan& b, int64_t m, bool negative, int32_t p, TZorvan& r, int64_t& shift) {
    const int32_t orderDigits = DecimalDigitCount(m);
    const int32_t keep = WordsFor(p, orderDigits);
    if (keep > kShortPowerMaxWords) return false;
    const int32_t check = kWordDigits * (keep - 1) - p - orderDigits - 2;

    bool cut = false;
    TWords base;
    ReadBase(b, keep, base, cut);
    TWords a;
    bool first = true;
    for (int64_t e = m; e > 0;) {
        if (e % 2 == 1) {
            if (first) {
                a = base;
                first = false;
            } else {
                Product(a, base, keep, a, cut);
            }
        }
        e /= 2;
        if (e > 0) Square(base, keep, cut);
    }
    if (!cut) return false;
    const int32_t sign = b.Mantissa.Sign < 0 && m % 2 == 1 ? -1 : 1;
    TZorvan approx;
    if (!AssignWords(a, sign, p, approx)) return false;
    using boundary_retry::NearBoundary;
    using boundary_retry::TShownDigits;
    if (!negative) {
        if (RoundingCarries(approx, p)) return false;
        if (NearBoundary(approx, p, check, TShownDigits::Rounded)) return false;
        r = std::move(approx);
        return true;
    }
    TZorvan q(approx);
    q.Mantissa.Sign = 1;
    q.Exponent = 0;
    q.Reciprocal(kWordDigits * (keep - 1));
    if (RoundingCarries(q, p) || NearBoundary(q, 1, p + check - 1, TShownDigits::Cut) ||
        NearBoundary(q, p, check, TShownDigits::Rounded)) {
        return false;
    }
    shift = -(shift + approx.Exponent);
    q.Mantissa.Sign = approx.Mantissa.Sign;
    r.Assign(q, SaturatedPrecision(int64_t{p} + kReciprocalGuardDigits));  // as Reciprocal(p) leaves it
    return true;
}

}  // namespace zorvan::power_short
