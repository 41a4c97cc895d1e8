// The short-divisor fast paths of Reciprocal and Divide: long division and the linear product.
#include "float/short_divisor.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "float/constants.h"
#include "float/exponent.h"
#include "float/product_detail.h"
#include "float/zorvan.h"
#include "integer/base_dispatch.h"
#include "integer/decimal_digits.h"
#include "integer/short_divider.h"

namespace zorvan {
namespace {

// The largest W = p + 4 the reciprocal path takes: SigDigits holds it.
constexpr int64_t kMaxReciprocalDigits = std::numeric_limits<int32_t>::max();
// MultiplyByReciprocal accepts T * m = 10^X + e for |e| below this many times m.
constexpr int64_t kMaxOffsetFactor = 100;

// The magnitude of a mantissa of at most kShortDivisorMaxDigits digits as a 64-bit value.
int64_t ShortMagnitude(const TFloatInt& m) {
    int64_t v = 0;
    for (std::size_t i = m.fDigits.size(); i-- > 0;) v = v * m.Base + m.fDigits[i];
    return v;
}

// True when x's mantissa is non-zero and short enough for these paths.
bool IsShort(const TZorvan& x) {
    if (x.IsZero()) return false;
    const int32_t n = x.Mantissa.DigitCount();
    return n >= 1 && n <= kShortDivisorMaxDigits;
}

// The offset e of a product T m from its power of ten is below kMaxOffsetFactor * 10^12; it is read
// from the lowest kOffsetDigits / GetBasePower limbs, which hold at most 10^18.
constexpr int64_t kOffsetDigits = 18;

// |P - 10^x| for the normalized limbs P when it is below `bound`, else -1. The limbs from
// kOffsetDigits / g up must then match those of 10^x, and the low ones give the difference.
int64_t DistanceToPowerOfTen(const TDigits& p, int64_t x, int64_t base, int64_t g, int64_t bound) {
    const auto top = static_cast<std::size_t>(x / g);
    int64_t lead = 1;
    for (int64_t k = 0; k < x % g; ++k) lead *= 10;
    const std::size_t size = std::max(p.size(), top + 1);
    // d = P - 10^x limb by limb with borrows, or 10^x - P when P is the smaller.
    const bool pAbove = p.size() > top + 1 || (p.size() == top + 1 && p[top] >= lead);
    const auto low = static_cast<std::size_t>(kOffsetDigits / g);
    int64_t borrow = 0;
    int64_t value = 0;
    int64_t weight = 1;
    for (std::size_t i = 0; i < size; ++i) {
        const int64_t pi = i < p.size() ? p[i] : 0;
        const int64_t ti = i == top ? lead : 0;
        int64_t d = (pAbove ? pi - ti : ti - pi) - borrow;
        borrow = d < 0 ? 1 : 0;
        d += borrow * base;
        if (i < low) {
            value += d * weight;
            if (i + 1 < low) weight *= base;
        } else if (d != 0) {
            return -1;
        }
    }
    return borrow == 0 && value < bound ? value : -1;
}

}  // namespace

namespace short_divisor {

// With m the mantissa magnitude of n digits, 1/f = 10^n / m lies in (1, 10] and Q = floor(10^(n+W)
// / m) is 1/f cut to W + 1 digits. Newton's result is 1/f correctly rounded (half away from zero)
// to W digits: RoundToPrec of its estimate, whose digits up to W + 1 the cut-boundary check has
// made the true ones. So Q with Exponent 1, rounded the same way, has the same value; and when
// that value does not end in zero, both representations are its W digits in normal form. Where the
// rounded value ends in zero the reciprocal stays with Newton; that takes 1/f = 10 (Q = 10^(W+1))
// and every 1/f of fewer than W digits (Q exact, its digit W zero).
bool ReciprocalOfFraction(const TZorvan& x, int32_t p, TZorvan& result) {
    const int64_t w = int64_t{p} + kReciprocalGuardDigits;
    if (p < 1 || w > kMaxReciprocalDigits || !IsShort(x)) return false;
    const int64_t m = ShortMagnitude(x.Mantissa);
    const int64_t n = x.Mantissa.DigitCount();

    TZorvan r;  // the Base Newton's working numbers get
    const int64_t base = r.Mantissa.Base;
    const int64_t g = r.GetBasePower();
    // 10^(n+W) = 10^j * Base^limbs: one limb 10^j over `limbs` zero limbs, divided from the top.
    const int64_t total = n + w;
    const auto limbs = static_cast<std::size_t>(total / g);
    int64_t lead = 1;
    for (int64_t k = 0; k < total % g; ++k) lead *= 10;
    TDigits& q = r.Mantissa.fDigits;
    q.assign(limbs + 1, 0);
    const TShortDivider divider(m);
    int64_t rem = 0;
    q[limbs] = divider.Divide(lead, rem);
    for (std::size_t i = limbs; i-- > 0;) q[i] = divider.Divide(rem * base, rem);
    r.Mantissa.Sign = 1;
    r.Mantissa.Trim();
    r.Exponent = 1;  // Q has W + 1 digits, except Q = 10^(W+1), which ends in zero below
    r.SetSigDigits(static_cast<int32_t>(w));
    r.RoundToPrec();
    // A rounded value ending in zeros may come from Newton with fewer digits (its estimates stop
    // at whatever length the passes reached, and a shorter one is kept unrounded), so it stays
    // with Newton. Any other correctly rounded value needs all W digits in both paths.
    if (r.Mantissa.fDigits[0] % 10 == 0) return false;
    result.Assign(r);
    return true;
}

bool MultiplyByReciprocal(TZorvan& q, const TZorvan& t, const TZorvan& divisor) {
    if (q.IsZero() || t.IsZero() || !IsShort(divisor) || q.Mantissa.Base != t.Mantissa.Base) return false;
    const int64_t sum = int64_t{q.Exponent} + t.Exponent;
    if (!ExponentFits(sum) || !ExponentFits(sum - 1)) return false;
    const int64_t m = ShortMagnitude(divisor.Mantissa);
    const int64_t base = q.Mantissa.Base;
    const int64_t g = q.Mantissa.GetBasePower();
    const int64_t bound = kMaxOffsetFactor * m;

    // P = T m, then the power of ten 10^X at or just above it and e = P - 10^X.
    const TDigits& tl = t.Mantissa.fDigits;
    TDigits pm(tl.size() + kShortDivisorMaxDigits + 1, 0);  // m < 10^12 adds at most 12 limbs
    WithLimbBase(base, [&](auto baseArg) {
        const int64_t b = baseArg;
        int64_t carry = 0;  // below 2m: T[i] m + carry < Base m + 2m
        for (std::size_t i = 0; i < tl.size(); ++i) {
            const int64_t cur = tl[i] * m + carry;
            pm[i] = cur % b;
            carry = cur / b;
        }
        for (std::size_t i = tl.size(); carry != 0; ++i) {
            pm[i] = carry % b;
            carry /= b;
        }
    });
    while (pm.size() > 1 && pm.back() == 0) pm.pop_back();
    const int64_t digitsP = g * (static_cast<int64_t>(pm.size()) - 1) + DecimalDigitCount(pm.back());
    int64_t x = digitsP - 1;
    int64_t e = DistanceToPowerOfTen(pm, x, base, g, bound);
    if (e < 0) {
        ++x;
        e = DistanceToPowerOfTen(pm, x, base, g, bound);
        if (e < 0) return false;
        e = -e;
    }

    // N = D 10^X + D e in signed limb sums, normalized, then divided by m: D T = N / m exactly.
    const TDigits& dl = q.Mantissa.fDigits;
    const auto shift = static_cast<std::size_t>(x / g);
    int64_t scale = 1;
    for (int64_t k = 0; k < x % g; ++k) scale *= 10;
    const std::size_t offsetLimbs = static_cast<std::size_t>(kOffsetDigits / g);
    TDigits n(std::max(dl.size() + shift + 1, dl.size() + offsetLimbs) + 1, 0);
    for (std::size_t i = 0; i < dl.size(); ++i) n[i + shift] = dl[i] * scale;  // below 10^11
    int64_t magnitude = e < 0 ? -e : e;
    for (std::size_t k = 0; magnitude != 0; ++k, magnitude /= base) {
        const int64_t ek = e < 0 ? -(magnitude % base) : magnitude % base;
        if (ek == 0) continue;
        // At most offsetLimbs + 1 terms below 10^12 reach any limb: far inside 64 bits.
        for (std::size_t i = 0; i < dl.size(); ++i) n[i + k] += dl[i] * ek;
    }
    const int64_t carry = WithLimbBase(base, [&](auto baseArg) {
        const int64_t b = baseArg;
        int64_t c = 0;
        for (int64_t& limb : n) {
            const int64_t cur = limb + c;
            c = cur / b;
            if (cur - c * b < 0) --c;  // floor, for negative sums
            limb = cur - c * b;
        }
        return c;
    });
    if (carry != 0) return false;  // cannot happen: N = D T m >= 0 fits the limbs
    const TShortDivider divider(m);
    int64_t rem = 0;
    for (std::size_t i = n.size(); i-- > 0;) n[i] = divider.Divide(rem * base + n[i], rem);
    if (rem != 0) return false;  // cannot happen: m divides N
    while (n.size() > 1 && n.back() == 0) n.pop_back();

    const int64_t a = q.Mantissa.DigitCount();
    const int64_t b = t.Mantissa.DigitCount();
    const int32_t sign = q.Mantissa.Sign * t.Mantissa.Sign;
    q.Mantissa.fDigits.swap(n);
    q.Mantissa.Sign = sign;
    q.Exponent = static_cast<int32_t>(product_detail::ProductExponent(sum, a, b, q.Mantissa.DigitCount()));
    product_detail::CutLongProduct(q, q.SigDigits);
    return true;
}

}  // namespace short_divisor
}  // namespace zorvan
