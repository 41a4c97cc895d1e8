// IntPower's short power: square-and-multiply on a fixed-point mantissa of base-10^9 words kept in a local
// array.
#include "float/power_short.h"

#include <algorithm>
#include <array>
#include <cmath>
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

// A product's column holds at most N products of two words, each below 10^18. Up to 16 words a
// column's sum and its carry, below 1.6 * 10^19 + 2 * 10^10 < 2^64, settle at once (a square's
// doubled cross terms sum to the same column). From 17 to 25 words the terms go to two sums of at
// most 16 products each (a square's cross terms: the pairs whose lower word lies below word 8,
// and the others, at most 8 pairs for 25 words, with the middle term: each sum of at most 17
// products below 1.7 * 10^19), settled by SettleColumn.
static_assert(kShortPowerMaxWords <= 25);
constexpr int32_t kSingleSumWords = 16;

// The word of a column whose terms sum to low + high (each below 2^64), carry := the carry out;
// the carry in is below 4 * 10^10: the three remainders sum below 3 * 10^9, the carry out stays
// below 2 * 1.85 * 10^10 + 40 + 2 < 4 * 10^10.
inline uint64_t SettleColumn(uint64_t low, uint64_t high, uint64_t& carry) {
    const uint64_t r = low % kWordBase + high % kWordBase + carry % kWordBase;
    carry = low / kWordBase + high / kWordBase + carry / kWordBase + r / kWordBase;
    return r % kWordBase;
}

// 10^-k for k = 0 .. 9 kShortPowerMaxWords, each within k 2^-53 relative of it (k divisions, each
// rounded to nearest).
constexpr std::array<double, kWordDigits* kShortPowerMaxWords + 1> kTenToMinus = [] {
    std::array<double, kWordDigits * kShortPowerMaxWords + 1> t{};
    t[0] = 1.0;
    for (size_t k = 1; k < t.size(); ++k) t[k] = t[k - 1] / 10.0;
    return t;
}();

// The value W * 10^exp10, W = sum w[i] 10^(9 i) with w[n - 1] != 0, and `error`: with T the true
// value it stands for, T (1 - error) <= W 10^exp10 <= T (in exact arithmetic on the doubles; the
// doubles' own rounding is covered where the bound is read, see FractionPower).
struct TWords {
    std::array<uint64_t, kShortPowerMaxWords> w;
    int32_t n;
    int64_t exp10;
    double error;
};

// The short power's working values for N words: W * 10^exp10 with W = sum w[i] 10^(9 i) held in
// all N words, the top one not 0 (a shorter value has zero words at the bottom), and the error
// bound as TWords has it. The products of N-word values then have 2N - 1 or 2N words, and a fixed
// N lets the compiler unroll them.
template <int32_t N>
struct TFixedWords {
    std::array<uint64_t, N> w;
    int64_t exp10;
    double error;
};

// z := the words col[0 .. 2N) of a product of two such values (each below 10^9, the top word or
// the one below it not 0) cut toward zero to the N leading words, z.error := error plus the cut's
// relative error where a dropped word is not 0: the kept integer K is at least its top word t
// times 10^(9 (N - 1)) units of its last word and the dropped part is below one unit: below
// 10^-(9 (N - 1)) / t relative.
template <int32_t N>
inline void CutTop(const std::array<uint64_t, 2 * N>& col, int64_t exp10, double error, TFixedWords<N>& z) {
    uint64_t dropped = 0;
    if (col[2 * N - 1] == 0) {
        for (int32_t k = 0; k < N - 1; ++k) dropped |= col[k];
        for (int32_t k = 0; k < N; ++k) z.w[k] = col[N - 1 + k];
        z.exp10 = exp10 + int64_t{kWordDigits} * (N - 1);
    } else {
        for (int32_t k = 0; k < N; ++k) dropped |= col[k];
        for (int32_t k = 0; k < N; ++k) z.w[k] = col[N + k];
        z.exp10 = exp10 + int64_t{kWordDigits} * N;
    }
    if (dropped != 0) error += kTenToMinus[kWordDigits * (N - 1)] / static_cast<double>(z.w[N - 1]);
    z.error = error;
}

// z := x y cut to N words (z may be x or y), column by column from the lowest, each column's sum
// and the carry into it settled into a word and the carry out. With x = X (1 - e), y = Y (1 - f)
// and the cut's 1 - c: z >= X Y (1 - e)(1 - f)(1 - c) >= X Y (1 - e - f - c).
template <int32_t N>
void FixedProduct(const TFixedWords<N>& x, const TFixedWords<N>& y, TFixedWords<N>& z) {
    std::array<uint64_t, 2 * N> col;
    uint64_t carry = 0;
#pragma GCC unroll 64
    for (int32_t k = 0; k < 2 * N - 1; ++k) {
        uint64_t sum = 0;
        uint64_t high = 0;
#pragma GCC unroll 32
        for (int32_t i = 0; i < N; ++i) {
            if (k - i < 0 || k - i >= N) continue;
            if (i < kSingleSumWords) {
                sum += x.w[i] * y.w[k - i];
            } else {
                high += x.w[i] * y.w[k - i];
            }
        }
        if constexpr (N <= kSingleSumWords) {
            const uint64_t v = sum + carry;
            col[k] = v % kWordBase;
            carry = v / kWordBase;
        } else {
            col[k] = SettleColumn(sum, high, carry);
        }
    }
    col[2 * N - 1] = carry;
    CutTop<N>(col, x.exp10 + y.exp10, x.error + y.error, z);
}

// x := x^2 cut to N words: the columns of the product x x (each cross term twice, the same sums),
// the error 2e + c as for the product.
template <int32_t N>
void FixedSquare(TFixedWords<N>& x) {
    std::array<uint64_t, 2 * N> col;
    uint64_t carry = 0;
#pragma GCC unroll 64
    for (int32_t k = 0; k < 2 * N - 1; ++k) {
        uint64_t cross = 0;
        uint64_t crossHigh = 0;
#pragma GCC unroll 32
        for (int32_t i = 0; i < N; ++i) {
            if (k - i <= i || k - i >= N) continue;
            if (N <= kSingleSumWords || i < kSingleSumWords / 2) {
                cross += x.w[i] * x.w[k - i];
            } else {
                crossHigh += x.w[i] * x.w[k - i];
            }
        }
        const uint64_t middle = k % 2 == 0 ? x.w[k / 2] * x.w[k / 2] : 0;
        if constexpr (N <= kSingleSumWords) {
            const uint64_t v = 2 * cross + middle + carry;
            col[k] = v % kWordBase;
            carry = v / kWordBase;
        } else {
            col[k] = SettleColumn(2 * cross, 2 * crossHigh + middle, carry);
        }
    }
    col[2 * N - 1] = carry;
    CutTop<N>(col, 2 * x.exp10, 2 * x.error, x);
}

// a := the base v (v.n <= N words) to the power m >= 1 by square-and-multiply in N words.
template <int32_t N>
void FixedPower(const TWords& v, int64_t m, TWords& a) {
    TFixedWords<N> base;
    const int32_t shift = N - v.n;
    for (int32_t k = 0; k < N; ++k) base.w[k] = k < shift ? 0 : v.w[k - shift];
    base.exp10 = v.exp10 - int64_t{kWordDigits} * shift;
    base.error = v.error;
    TFixedWords<N> power = base;
    int64_t e = m;
    while (e % 2 == 0) {  // the lowest set bit: the power starts as that square
        FixedSquare<N>(power);
        e /= 2;
    }
    base = power;
    for (e /= 2; e > 0; e /= 2) {
        FixedSquare<N>(base);
        if (e % 2 == 1) FixedProduct<N>(power, base, power);
    }
    a.n = N;
    for (int32_t k = 0; k < N; ++k) a.w[k] = power.w[k];
    a.exp10 = power.exp10;
    a.error = power.error;
}

// FixedPower for N = 1 .. kShortPowerMaxWords, by N.
template <size_t... I>
constexpr std::array<void (*)(const TWords&, int64_t, TWords&), sizeof...(I)> FixedPowers(
    std::index_sequence<I...>) {
    return {&FixedPower<static_cast<int32_t>(I) + 1>...};
}
constexpr auto kFixedPowers = FixedPowers(std::make_index_sequence<kShortPowerMaxWords>());

// v := |b| cut toward zero to its leading whole limbs that fit in `keep` words; where a limb is
// left out (b has no trailing zeros, so such a limb is not all zero) v.error is the cut's relative
// error as CutTop takes it, otherwise 0.
void ReadBase(const TZorvan& b, int32_t keep, TWords& v) {
    const TDigits& limbs = b.Mantissa.fDigits;
    const int64_t count = static_cast<int64_t>(limbs.size());
    const int32_t basePower = b.Mantissa.GetBasePower();
    const auto base = static_cast<uint64_t>(b.Mantissa.Base);
    const int64_t room = int64_t{kWordDigits} * keep - DecimalDigitCount(limbs[count - 1]);
    const int64_t read = std::min(count, 1 + room / basePower);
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
    const int32_t digits = kWordDigits * (v.n - 1) + DecimalDigitCount(static_cast<int64_t>(v.w[v.n - 1]));
    v.error = read < count ? kTenToMinus[static_cast<size_t>(digits - 1)] : 0.0;
}

// x := v (SigDigits sig, Sign `sign`) in the engine's base; false where its Exponent would leave
// the 32-bit range. The limbs are taken from v's decimal digits from the last one up.
bool AssignWords(const TWords& v, int32_t sign, int32_t sig, TZorvan& x) {
    const int64_t digits =
        int64_t{kWordDigits} * (v.n - 1) + DecimalDigitCount(static_cast<int64_t>(v.w[v.n - 1]));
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
    return (digits + kWordDigits - 1) / kWordDigits;
}

// The power of IntPower in N = WordsFor(p, D) words (D the decimal digits of m, m < 10^D): the base
// read to whole limbs, every square and every product cut toward zero to N words, each cut's
// relative error c_j below 10^-(9 (N - 1)) / t_j for the top word t_j it keeps (CutTop; the
// base's below 10^-(d - 1) for its d digits, ReadBase). The error bound follows the cuts: the
// product of values low by e and f is low by at most e + f + c, the square by 2e + c
// (FixedProduct, FixedSquare), so the power A has T (1 - E) <= |A| <= T for the true power T and
// the E the words carry. As every c_j is below c = 10^-(9 (N - 1)), E is at most that of the cut
// power beside roots_fast::FractionPower with that c: 2m c < 2 * 10^(D - 9 (N - 1)) <=
// 2 * 10^-(p + kShortPowerGuardDigits - 9), but most cuts keep a larger top word and the E formed
// is smaller. The doubles take at most 2 * 31 terms of the error, each add and division rounded
// to nearest (and each 10^-k within k 2^-53 of it): their own error, below 10^-13 relative, is
// far below the factor 1.0001 applied to E before it is read, and the table's in the comparison
// below far below its factor 1.01.
// Where A's rounding does not carry into a new digit, T lies below the next power of ten as well
// (see below), so A and T have the same digit p, of which T holds below 10^p units:
//   T - |A| <= E T <= E |A| / (1 - E) < u = 10^p E / (1 - E) units of digit p.
// A negative power takes q = 1/|A| rounded to 9 (N - 1) + 4 digits (Reciprocal), which adds below
// 10^-(9 (N - 1) + 3) relative; 1/|A| lies within E / (1 - E) above 1/T, so q differs from 1/T by
// below u = 10^p (E / (1 - E) + 10^-(9 (N - 1) + 3)) units of its digit p.
// With check the largest with 1.01 u <= 10^-check, u < 10^-check: where no tie lies within 10^-check units of
// digit p of the approximation, its rounding half away from zero is that of the true value. It
// declines a check below kShortPowerMinCheck (the worst bound above, for the guard digits of N,
// gives check >= 2), a power no cut touched (exact; the exact running product keeps its digits),
// a power near a tie, and one whose rounding carries into a new digit (its first p digits 9, the
// next one 5 or more: the carry's length follows the limbs of the approximation; also a
// reciprocal whose digits 2 .. p + check are all 0 or all 9, as 1/T may lie below the power of
// ten it lies on or above). Where the first p digits of A are 9 but the rounding does not carry,
// the tie check has found |A| below 10^x (1 - 10^-p / 2 - 10^-(p + check)) for the power of ten
// 10^x above it, and T, within u < 10^-check units above A, lies below 10^x too.
// What is kept is what FractionPower keeps: the approximation with SigDigits p (the reciprocal
// p + 4), and shift as it leaves it.
bool FractionPower(const TZorvan& b, int64_t m, bool negative, int32_t p, TZorvan& r, int64_t& shift) {
    const int32_t keep = WordsFor(p, DecimalDigitCount(m));
    if (keep > kShortPowerMaxWords) return false;

    TWords base;
    ReadBase(b, keep, base);
    TWords a;
    kFixedPowers[static_cast<size_t>(keep - 1)](base, m, a);
    if (a.error == 0.0 || a.error > 0.01) return false;  // exact, or no useful bound
    const double error = 1.0001 * a.error / (1.0 - 1.0001 * a.error);
    const int32_t sign = b.Mantissa.Sign < 0 && m % 2 == 1 ? -1 : 1;
    TZorvan approx;
    if (!AssignWords(a, sign, p, approx)) return false;
    const int32_t reciprocalDigits = kWordDigits * (keep - 1);
    const double units =
        (negative ? error + kTenToMinus[static_cast<size_t>(reciprocalDigits)] / 1000.0 : error) /
        kTenToMinus[static_cast<size_t>(p)];
    int32_t check = 0;  // the largest with 1.01 u <= 10^-check, so u < 10^-check
    while (check + 1 < static_cast<int32_t>(kTenToMinus.size()) &&
           1.01 * units <= kTenToMinus[static_cast<size_t>(check + 1)]) {
        ++check;
    }
    if (check < kShortPowerMinCheck) return false;
    using boundary_retry::NearBoundary;
    using boundary_retry::TShownDigits;
    if (!negative) {
        if (RoundingCarries(approx, p) || NearBoundary(approx, p, check, TShownDigits::Rounded)) return false;
        r = std::move(approx);
        return true;
    }
    TZorvan q(approx);
    q.Mantissa.Sign = 1;
    q.Exponent = 0;
    q.Reciprocal(reciprocalDigits);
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
