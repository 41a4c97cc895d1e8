// Sqrt's word path: the integer root of the scaled short mantissa formed in stack limbs, written once.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "float/roots_detail.h"
#include "float/short_limbs.h"
#include "float/thresholds.h"
#include "float/zorvan.h"

namespace zorvan {
namespace {

using short_limbs::kBase;
using short_limbs::kBaseDigits;
using short_limbs::TLimbs;

__extension__ typedef unsigned __int128 TUint128;

// f = max(p + 16, 40) <= 116 for p <= 100: the scaled mantissa M has 2f + 3 or 2f + 4 <= 236
// digits (at most 40 limbs, 41 before a zero carry limb is trimmed), its root one limb per pair of
// them (at most 21, below 10^126, so that its square as a double stays far inside the range); the
// remainder works in M's own limbs, with room above them for the top pair's missing limb and a
// step's carries.
constexpr std::size_t kScaledLimbs = 2 * 21 + 4;
constexpr std::size_t kRootLimbs = 23;
// The root's top limbs come from one floor root of the top kLeadPairs limb pairs (below 10^36).
constexpr std::size_t kLeadPairs = 3;

using TScaled = TLimbs<kScaledLimbs>;
using TRoot = TLimbs<kRootLimbs>;

// B^j as doubles (each the correctly rounded literal) for the limb positions below: a step's
// remainder has at most j + 5 limbs for j < kRootLimbs root limbs so far, read from its top four.
constexpr double kLimbPowers[] = {1e0,   1e6,   1e12,  1e18,  1e24,  1e30,  1e36,  1e42, 1e48,
                                  1e54,  1e60,  1e66,  1e72,  1e78,  1e84,  1e90,  1e96, 1e102,
                                  1e108, 1e114, 1e120, 1e126, 1e132, 1e138, 1e144, 1e150};
static_assert(sizeof kLimbPowers / sizeof kLimbPowers[0] >= kRootLimbs + 2);

// The value of w[from .. to) (limbs below B, the top ones perhaps 0) divided by B^from, as a double
// from its top four limbs below the top non-zero one: a relative error below 10^-15 (10^-18 from
// the limbs left out, the top one at least 1, and a few roundings of 2^-53).
double LeadingValue(const int64_t* w, std::size_t from, std::size_t to) {
    while (to > from && w[to - 1] == 0) --to;
    if (to == from) return 0.0;
    const std::size_t low = to - from > 4 ? to - 4 : from;
    double v = 0.0;
    for (std::size_t i = to; i-- > low;) v = v * static_cast<double>(kBase) + static_cast<double>(w[i]);
    return v * kLimbPowers[low - from];
}

// Carries w[from .. to) back into 0 .. B - 1 (each limb within +-2^43 on entry) and returns the
// signed carry out of limb to - 1: the value is unchanged, the limbs read as it modulo B^(to - from).
int64_t Normalize(int64_t* w, std::size_t from, std::size_t to) {
    // floor(t / B) for |t| < 2^44 as an unsigned quotient by a constant: t + 2^24 B is positive.
    constexpr int64_t kOffset = int64_t{1} << 24;
    int64_t carry = 0;
    for (std::size_t i = from; i < to; ++i) {
        const int64_t t = w[i] + carry;
        carry =
            static_cast<int64_t>(static_cast<uint64_t>(t + kOffset * kBase) / static_cast<uint64_t>(kBase)) -
            kOffset;
        w[i] = t - carry * kBase;
    }
    return carry;
}

// One step of the schoolbook root: the next `width` (1 or 2) root limbs X < B^width below the root
// so far s (n limbs, lowest first), at limb position lo of the remainder w (B^lo its unit).
struct TRootStep {
    int64_t* w;
    std::size_t lo;
    const int64_t* s;
    std::size_t n;
    std::size_t width;

    // w += sign (2 s B^width + c) B^lo, c < 2 B^2 + 2, without carrying (each limb moves by at
    // most 2B + 2 times the sign's size).
    void AddTwiceRootPlus(int64_t c, int64_t sign) const {
        w[lo] += sign * c;
        for (std::size_t i = 0; i < n; ++i) w[lo + width + i] += sign * 2 * s[i];
    }
    // w -= (2 s B^width + X) X B^lo, without carrying: per limb at most three products below 2B^2.
    void SubtractTrial(int64_t x) const {
        const int64_t x0 = x % kBase;
        const int64_t x1 = x / kBase;  // 0 for width 1
        for (std::size_t i = 0; i < n; ++i) {
            w[lo + width + i] -= 2 * s[i] * x0;
            w[lo + width + 1 + i] -= 2 * s[i] * x1;
        }
        w[lo] -= x0 * x0;
        w[lo + 1] -= 2 * x0 * x1;
        w[lo + 2] -= x1 * x1;
    }
    // True when w / B^lo >= 2 s B^width + 2X + 1 (w normalized; the second formed apart).
    bool NextFits(std::size_t end, int64_t x) const {
        int64_t c[kScaledLimbs + 2] = {};
        TRootStep{c, 0, s, n, width}.AddTwiceRootPlus(2 * x + 1, 1);
        Normalize(c, 0, end - lo);
        for (std::size_t i = end - lo; i-- > 0;) {
            if (w[lo + i] != c[i]) return w[lo + i] > c[i];
        }
        return true;
    }
};

// s := floor(sqrt(m)) for m > 0 of at most kScaledLimbs limbs, by the schoolbook root on limb pairs,
// in place on the remainder: with n pairs, after j root limbs the root so far s and w = m - s^2
// B^(2(n - j)) with 0 <= w < (2s + 1) B^(2(n - j)). The next `width` root limbs X (the last pair
// alone where one is left over, two otherwise) at lo = 2(n - j - width) are the largest with
// (2 s B^width + X) X B^lo <= w (X < B^width as w / B^lo < (2s + 1) B^(2 width)), and w loses
// that. The top kLeadPairs pairs (below 10^36) give their root at once: the 80-bit root of a value
// below 2^120 is within 1 of the true one, which the two loops reach in 128 bits. Each further X
// starts from the floating root r / (s B^width + sqrt((s B^width)^2 + r)) of X^2 + 2 s B^width X = r
// for r = w / B^lo (off by far less than 1: r and s are read to a relative 10^-15 and X < 10^12);
// the remainder's sign and the comparison with the next step's 2 s B^width + 2X + 1 then move it,
// exactly, to the largest fit.
// m's limbs are the remainder's work space (m is left as the final remainder's limbs).
void FloorRoot(TScaled& m, TRoot& root) {
    const std::size_t pairs = (m.size + 1) / 2;
    const std::size_t lead = std::min(pairs, kLeadPairs);
    int64_t* w = m.limb;
    std::fill(w + m.size, w + kScaledLimbs, 0);  // the top pair's missing limb and the carries' room
    int64_t* s = root.limb;  // root limb i of the final root at s[i]; the root so far at the top

    const std::size_t leadLo = 2 * (pairs - lead);
    TUint128 top = 0;
    for (std::size_t i = 2 * pairs; i-- > leadLo;)
        top = top * static_cast<uint64_t>(kBase) + static_cast<uint64_t>(w[i]);
    auto r = static_cast<uint64_t>(std::sqrt(static_cast<long double>(top)));
    while (static_cast<TUint128>(r) * r > top) --r;
    while (static_cast<TUint128>(r + 1) * (r + 1) <= top) ++r;
    auto rest = static_cast<uint64_t>(top - static_cast<TUint128>(r) * r);  // <= 2r < 2^61
    for (std::size_t i = pairs - lead; i < pairs; ++i, r /= kBase) s[i] = static_cast<int64_t>(r % kBase);
    for (std::size_t i = leadLo; i < 2 * pairs; ++i, rest /= kBase) w[i] = static_cast<int64_t>(rest % kBase);

    for (std::size_t j = lead; j < pairs;) {
        const std::size_t width = (pairs - j) % 2 == 1 ? 1 : 2;
        const TRootStep step{w, 2 * (pairs - j - width), s + (pairs - j), j, width};
        const std::size_t end = step.lo + j + 2 * width + 1;  // w / B^lo < (2s + 1) B^(2 width)
        const double unit = kLimbPowers[width];
        const double rd = LeadingValue(w, step.lo, end);
        const double sb = LeadingValue(step.s, 0, j) * unit;
        const double estimate = rd / (sb + std::sqrt(sb * sb + rd));
        auto x = static_cast<int64_t>(std::clamp(estimate, 0.0, unit - 1.0));
        step.SubtractTrial(x);
        // Below zero: the carry out is negative; X - 1 gives back (2 s B^width + 2(X - 1) + 1) B^lo.
        for (int64_t over = Normalize(w, step.lo, end); over < 0; over += Normalize(w, step.lo, end)) {
            --x;
            step.AddTwiceRootPlus(2 * x + 1, 1);
        }
        // The next X fits while the remainder is at least 2 s B^width + 2X + 1; read to a relative
        // 10^-15 each, the two settle that unless they lie within 10^-9 of each other.
        const auto fitsNext = [&] {
            const double next = 2.0 * sb + 2.0 * static_cast<double>(x) + 1.0;
            return LeadingValue(w, step.lo, end) >= next * (1.0 - 1e-9) && step.NextFits(end, x);
        };
        for (; fitsNext(); ++x) {
            step.AddTwiceRootPlus(2 * x + 1, -1);
            Normalize(w, step.lo, end);
        }
        for (std::size_t k = 0; k < width; ++k, x /= kBase) s[pairs - j - width + k] = x % kBase;
        j += width;
    }
    root.size = pairs;
    root.Trim();
}
}  // namespace

// The general path for such a radicand (roots_fast::Sqrt with f = max(p + 16, 40) <= 4000) takes
// RootByIntegerSqrt: v = x / 10^(2h) (h = Exponent div 2), V its mantissa of L digits, e =
// Exponent(v) - L, m = 2f + 3 - L plus one where m - e is odd (a negative m, which cuts V first,
// declines here), s = floor(sqrt(V 10^m)) with Exponent digits(s) + (e - m) / 2 + h, SigDigits p.
// FixCutDigits at p + 1 with f - p - 1 error digits changes s only where digits p + 2 .. f are all
// 0 or all 9 (which takes every exact root: its digits past its own are zeros), and the padding
// to p + 1 digits never applies (s has f + 2 >= p + 18). The same s comes here exactly; the
// near-boundary case declines, and so does every radicand the path does not take.
bool roots_detail::WordSqrt(TZorvan& x, int32_t p) {
    if (p < 1 || p > kShortSqrtMaxPrecision || x.IsZero() || x.Mantissa.Sign <= 0 || BaseVal() != kBase ||
        x.Mantissa.Base != kBase || x.Mantissa.fDigits.size() > kShortSqrtMaxLimbs) {
        return false;
    }
    const int64_t f = std::max(int64_t{p} + kSqrtExtraDigits, kSqrtLeastDigits);
    const int32_t h = x.Exponent / 2;
    const int64_t l = x.Mantissa.DigitCount();
    const int64_t e = int64_t{x.Exponent} - 2 * int64_t{h} - l;
    int64_t m = 2 * f + 3 - l;
    if ((m - e) % 2 != 0) ++m;
    if (m < 0) return false;  // the general path drops the mantissa's lowest -m digits first

    // M = V 10^m: m div g zero limbs, then V times 10^(m mod g).
    TScaled scaled;
    const auto zeros = static_cast<std::size_t>(m / kBaseDigits);
    const int64_t scale = kPowersOfTen[static_cast<std::size_t>(m % kBaseDigits)];
    std::fill(scaled.limb, scaled.limb + zeros, 0);
    int64_t carry = 0;
    for (std::size_t i = 0; i < x.Mantissa.fDigits.size(); ++i) {
        const int64_t t = x.Mantissa.fDigits[i] * scale + carry;
        carry = t / kBase;
        scaled.limb[zeros + i] = t - carry * kBase;
    }
    scaled.size = zeros + x.Mantissa.fDigits.size();
    scaled.limb[scaled.size++] = carry;
    scaled.Trim();

    TRoot s;
    FloorRoot(scaled, s);
    if (s.NearCutBoundary(int64_t{p} + 2, f)) return false;
    const int64_t exponent = s.DigitCount() + (e - m) / 2 + h;  // |h| <= 2^30, the rest below 100
    x.Mantissa.fDigits.assign(s.limb, s.limb + s.size);
    x.Mantissa.Sign = 1;
    x.Exponent = static_cast<int32_t>(exponent);
    x.SigDigits = p;
    return true;
}

}  // namespace zorvan
