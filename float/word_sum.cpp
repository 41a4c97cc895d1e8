// The word path of the signed sum: short base-1000000 mantissas aligned, added and written in local words.
#include <cstddef>
#include <cstdint>

#include "float/add_detail.h"
#include "float/exponent.h"
#include "float/thresholds.h"
#include "float/zorvan.h"
#include "integer/decimal_digits.h"
#include "integer/integer.h"

namespace zorvan::add_detail {
namespace {

constexpr int64_t kBase = 1000000;
constexpr int32_t kLimbDigits = 6;
// Limbs of an aligned operand (at most kWordSumMaxDigits digits) and of the sum, one digit more.
constexpr std::size_t kSumLimbs =
    static_cast<std::size_t>((kWordSumMaxDigits + 1 + kLimbDigits - 1) / kLimbDigits);
static_assert(kSumLimbs <= TDigits::kInlineLimbs, "the sum must fit the inline limbs");
static_assert(kWordSumMaxLimbs <= kSumLimbs);

inline int64_t MantissaDigits(const TInteger& m) {
    return kLimbDigits * (static_cast<int64_t>(m.fDigits.size()) - 1) + DecimalDigitCount(m.fDigits.back());
}

// out[0 .. length) := m * 10^k, k = limbs * 6 + R, zero-filled, for m * 10^k below 10^(6 length)
// and length <= kSumLimbs: limb i of m * 10^R is (m[i] mod 10^(6 - R)) * 10^R + m[i - 1] div 10^(6 - R).
template <int32_t R>
void Align(const TInteger& m, std::size_t limbs, std::size_t length, uint32_t* out) {
    const std::size_t n = m.fDigits.size();
    const int64_t* d = m.fDigits.data();
    for (std::size_t i = 0; i < length; ++i) out[i] = 0;
    if constexpr (R == 0) {
        for (std::size_t i = 0; i < n; ++i) out[limbs + i] = static_cast<uint32_t>(d[i]);
    } else {
        constexpr uint32_t kQ = static_cast<uint32_t>(kPowersOfTen[kLimbDigits - R]);
        constexpr uint32_t kUp = static_cast<uint32_t>(kPowersOfTen[R]);
        uint32_t pushed = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const auto v = static_cast<uint32_t>(d[i]);
            const uint32_t high = v / kQ;
            out[limbs + i] = (v - high * kQ) * kUp + pushed;
            pushed = high;
        }
        if (limbs + n < length) out[limbs + n] = pushed;  // zero where m * 10^k fits limbs + n limbs
    }
}

// The operand whose fraction digits are the sum's takes no shift: its limbs are copied (inline, the
// common case of operands with the same Exponent and length); any other goes through Align.
void AlignShifted(const TInteger& m, int64_t k, std::size_t length, uint32_t* out);

inline void AlignBy(const TInteger& m, int64_t k, std::size_t length, uint32_t* out) {
    if (k != 0) {
        AlignShifted(m, k, length, out);
        return;
    }
    const std::size_t n = m.fDigits.size();
    const int64_t* d = m.fDigits.data();
    for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<uint32_t>(d[i]);
    for (std::size_t i = n; i < length; ++i) out[i] = 0;
}

void AlignShifted(const TInteger& m, int64_t k, std::size_t length, uint32_t* out) {
    const auto limbs = static_cast<std::size_t>(k) / kLimbDigits;
    switch (static_cast<std::size_t>(k) % kLimbDigits) {
        case 0:
            Align<0>(m, limbs, length, out);
            break;
        case 1:
            Align<1>(m, limbs, length, out);
            break;
        case 2:
            Align<2>(m, limbs, length, out);
            break;
        case 3:
            Align<3>(m, limbs, length, out);
            break;
        case 4:
            Align<4>(m, limbs, length, out);
            break;
        default:
            Align<5>(m, limbs, length, out);
            break;
    }
}

// s := s + sign * x in place for points already aligned (equal fraction digits), both operands
// non-zero and of at most kWordSumMaxLimbs limbs: the sum of magnitudes below 10^36 each fits
// their longer length and one limb more, at most kSumLimbs (no limb is allocated: the capacity is
// the inline one at least). x may be s: each limb of x is read before the same limb of s is
// written, and the resize moves nothing. Returns the sum's limb count, 0 when it cancels out.
std::size_t AddAlignedInPlace(TInteger& s, const TInteger& x, int32_t xSign) {
    const std::size_t ns = s.fDigits.size();
    const std::size_t nx = x.fDigits.size();
    constexpr int64_t kB = kBase;
    if (s.Sign == xSign) {
        // The longer length first (no resize where s is as long), the carry out of the top after.
        const std::size_t length = ns >= nx ? ns : nx;
        if (nx > ns) s.fDigits.resize(nx);
        int64_t* d = s.fDigits.data();
        const int64_t* e = x.fDigits.data();
        int64_t carry = 0;
        for (std::size_t i = 0; i < length; ++i) {
            const int64_t t = d[i] + (i < nx ? e[i] : 0) + carry;
            carry = t >= kB ? 1 : 0;
            d[i] = carry != 0 ? t - kB : t;
        }
        if (carry == 0) return length;
        s.fDigits.push_back(1);
        return length + 1;
    }
    // Magnitudes in normal form: more limbs is larger, else the first differing limb from the top.
    int32_t order = ns > nx ? 1 : (ns < nx ? -1 : 0);
    if (order == 0) {
        std::size_t top = ns;
        while (top > 0 && s.fDigits[top - 1] == x.fDigits[top - 1]) --top;
        if (top == 0) return 0;
        order = s.fDigits[top - 1] > x.fDigits[top - 1] ? 1 : -1;
    }
    const std::size_t length = ns >= nx ? ns : nx;
    s.fDigits.resize(length);
    int64_t* d = s.fDigits.data();
    const int64_t* e = x.fDigits.data();
    int64_t borrow = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const int64_t u = order > 0 ? d[i] : e[i];
        const int64_t v = order > 0 ? (i < nx ? e[i] : 0) : (i < ns ? d[i] : 0);
        const int64_t t = u - v - borrow;
        borrow = t < 0 ? 1 : 0;
        d[i] = borrow != 0 ? t + kB : t;
    }
    if (order < 0) s.Sign = xSign;
    std::size_t n = length;
    while (d[n - 1] == 0) --n;  // not zero: the magnitudes differ
    return n;
}

}  // namespace

// The sum's rule (float/zorvan.h): the mantissa with fewer fraction digits is taken times the power
// of ten k that evens them, so the exact sum carries f = max(fraction digits) of them and the
// Exponent is its digit count minus f; a sum that cancels out is zero with Exponent -f. The early
// exits (a zero operand, one wholly below the other's digits) and sums whose Exponent could leave
// the range (outside 1 - f .. max(Exponents) + 1, the bounds of a non-zero sum) go to the general
// path, as do operands whose aligned digits pass kWordSumMaxDigits. Both operands are read into
// local words before s is written, so x may be s.
bool WordSum(TZorvan& s, const TZorvan& x, int32_t sign) {
    const TInteger& sm = s.Mantissa;
    const TInteger& xm = x.Mantissa;
    if (sm.Base != kBase || xm.Base != kBase || sm.fDigits.size() > kWordSumMaxLimbs ||
        xm.fDigits.size() > kWordSumMaxLimbs || s.IsZero() || x.IsZero())
        return false;
    const int64_t es = s.Exponent;
    const int64_t ex = x.Exponent;
    if (es < ex - int64_t{x.SigDigits} || es - int64_t{s.SigDigits} > ex) return false;
    const int64_t ds = MantissaDigits(sm);
    const int64_t dx = MantissaDigits(xm);
    const int64_t fs = ds - es;
    const int64_t fx = dx - ex;
    const int64_t f = fs >= fx ? fs : fx;
    // Aligned digit counts: the operand with fewer fraction digits gains f - its own.
    if (ds + (f - fs) > kWordSumMaxDigits || dx + (f - fx) > kWordSumMaxDigits) return false;
    if (!ExponentFits((es >= ex ? es : ex) + 1) || !ExponentFits(1 - f)) return false;

    if (fs == fx) {
        TInteger& m = s.Mantissa;
        const std::size_t n = AddAlignedInPlace(m, xm, xm.Sign * sign);
        if (n == 0) {
            m.fDigits.resize(1);
            m.fDigits[0] = 0;
            m.Sign = 0;
            s.Exponent = ExponentFits(-f) ? static_cast<int32_t>(-f) : 1;
            return true;
        }
        m.fDigits.resize(n);
        s.Exponent = static_cast<int32_t>(MantissaDigits(m) - f);
        return true;
    }
    // Both aligned magnitudes lie below 10^kWordSumMaxDigits, so the sum, below 2 * 10^47, fits the
    // limbs of the longer aligned one and one more, at most kSumLimbs.
    const int64_t longest = ds + (f - fs) >= dx + (f - fx) ? ds + (f - fs) : dx + (f - fx);
    std::size_t length = static_cast<std::size_t>(longest) / kLimbDigits + 1;
    if (length > kSumLimbs) length = kSumLimbs;
    uint32_t u[kSumLimbs];
    uint32_t v[kSumLimbs];
    AlignBy(sm, f - fs, length, u);
    AlignBy(xm, f - fx, length, v);
    const int32_t uSign = sm.Sign;
    const int32_t vSign = xm.Sign * sign;
    constexpr auto kB = static_cast<uint32_t>(kBase);
    uint32_t w[kSumLimbs];
    int32_t resultSign = uSign;
    if (uSign == vSign) {
        uint32_t carry = 0;
        for (std::size_t i = 0; i < length; ++i) {
            const uint32_t t = u[i] + v[i] + carry;
            carry = t >= kB ? 1 : 0;
            w[i] = carry != 0 ? t - kB : t;
        }
    } else {
        std::size_t top = length;
        while (top > 0 && u[top - 1] == v[top - 1]) --top;
        if (top == 0) {
            // The sum cancels out: zero with Exponent -f, or 1 where -f does not fit.
            TDigits& limbs = s.Mantissa.fDigits;
            limbs.resize(1);
            limbs[0] = 0;
            s.Mantissa.Sign = 0;
            s.Exponent = ExponentFits(-f) ? static_cast<int32_t>(-f) : 1;
            return true;
        }
        const bool uLarger = u[top - 1] > v[top - 1];
        const uint32_t* big = uLarger ? u : v;
        const uint32_t* small = uLarger ? v : u;
        resultSign = uLarger ? uSign : vSign;
        uint32_t borrow = 0;
        for (std::size_t i = 0; i < length; ++i) {
            const uint32_t t = big[i] - small[i] - borrow;  // wraps below 0: then borrow
            borrow = big[i] < small[i] + borrow ? 1 : 0;
            w[i] = borrow != 0 ? t + kB : t;
        }
    }
    std::size_t n = length;
    while (w[n - 1] == 0) --n;  // the sum is not zero here
    const int64_t digits = kLimbDigits * (static_cast<int64_t>(n) - 1) + DecimalDigitCount(w[n - 1]);
    TDigits& limbs = s.Mantissa.fDigits;
    limbs.resize(n);
    for (std::size_t i = 0; i < n; ++i) limbs[i] = w[i];
    s.Mantissa.Sign = resultSign;
    s.Exponent = static_cast<int32_t>(digits - f);
    return true;
}

}  // namespace zorvan::add_detail
