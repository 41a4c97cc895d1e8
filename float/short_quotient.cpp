// Divide's word path: the long-division quotient of short operands formed in stack limbs, written once.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "float/divide_detail.h"
#include "float/short_limbs.h"
#include "float/thresholds.h"
#include "float/zorvan.h"
#include "integer/limbs.h"

namespace zorvan {
namespace {

using short_limbs::kBase;
using short_limbs::kBaseDigits;
using short_limbs::TLimbs;

// The operands' limbs fit kOperandLimbs. The quotient of a B^s by d, cut to K digits each, has
// about K + g digits (s is the least shift that gives it K), at most K / g + 3 limbs, and the
// kernel's scratch kWindow + na + s + 1 limbs: both far inside the arrays below, and the sizes are
// checked before the division all the same.
constexpr std::size_t kOperandLimbs = kShortQuotientMaxLimbs;
constexpr std::size_t kQuotientLimbs = 2 * kShortQuotientMaxLimbs + 4;
constexpr std::size_t kScratchLimbs = 4 * kShortQuotientMaxLimbs + 16;

// A result exponent this close to either end of the 32-bit range goes to the general path, which
// shows the message where it leaves the range.
constexpr int64_t kExponentMargin = 64;

bool FitsWordPath(const TZorvan& receiver, const TZorvan& x, int32_t p) {
    return p >= 1 && p <= kShortQuotientMaxPrecision && !x.IsZero() && !receiver.IsZero() &&
           BaseVal() == kBase && receiver.Mantissa.Base == kBase && x.Mantissa.Base == kBase &&
           x.Mantissa.DigitCount() > kShortDivisorMaxDigits &&
           receiver.Mantissa.fDigits.size() <= kOperandLimbs && x.Mantissa.fDigits.size() <= kOperandLimbs;
}

}  // namespace

// The general dispatcher for such operands (divisor longer than kShortDivisorMaxDigits, p + 6 digits
// cut to at most 35 limbs) takes LongDivisionQuotient: with K = p + 6, A and D the two mantissas cut
// to K digits (la and lb digits, na and nd limbs), s = max(ceil((K - la + lb) / g), nd - na, 0)
// and Q = floor(A B^s / D) in na + s - nd + 1 limbs, trimmed, Exponent digits(Q) - la - g s + lb.
// The same kernel forms the same Q here, exactly; what the general path does after it is only
// replayed where it leaves Q as it is:
// - FixQuotientCut touches Q only where digits p + 2 .. p + 4 are all 0 or all 9;
// - the quotient by the reciprocal replaces Q where it reads as an integer with fewer than p
//   integer digits (digits e + 1 .. p all 0 for its final Exponent e, 0 < e < p);
// - the final Exponent leaves the 32-bit range (the message).
// Each of those declines, and so does every operand the path does not take: the general path
// then serves from the start, with the receiver untouched.
bool divide_detail::WordQuotient(TZorvan& receiver, const TZorvan& x, int32_t p) {
    if (!FitsWordPath(receiver, x, p)) return false;
    const int64_t k = int64_t{p} + kFusedCutExtraDigits;
    TLimbs<kOperandLimbs> a;
    TLimbs<kOperandLimbs> d;
    short_limbs::CutMagnitude(receiver.Mantissa, k, a);
    short_limbs::CutMagnitude(x.Mantissa, k, d);
    const int64_t la = a.DigitCount();
    const int64_t lb = d.DigitCount();
    auto shift =
        static_cast<std::size_t>(std::max<int64_t>(0, (k - la + lb + kBaseDigits - 1) / kBaseDigits));
    shift = std::max(shift, d.size > a.size ? d.size - a.size : 0);
    const std::size_t nq = a.size + shift - d.size + 1;
    const std::size_t scratch = LimbsDivRemScratch(a.size, shift);
    if (nq > kQuotientLimbs || scratch > kScratchLimbs || !LimbsDivRemFits(d.size, kBase)) return false;

    TLimbs<kQuotientLimbs> q;
    int64_t work[kScratchLimbs];
    LimbsDivRem(LimbSpan(q.limb, nq), LimbSpan(), ConstLimbSpan(a.limb, a.size), shift,
                ConstLimbSpan(d.limb, d.size), LimbSpan(work, scratch), kBase);
    q.size = nq;
    q.Trim();
    if (q.NearCutBoundary(int64_t{p} + 2, int64_t{p} + 1 + kFusedCheckDigits)) return false;

    const int64_t digits = q.DigitCount();
    const int64_t exponent = digits - la - kBaseDigits * static_cast<int64_t>(shift) + lb +
                             (int64_t{receiver.Exponent} - x.Exponent);
    if (exponent > 0 && exponent < p) {
        bool integer = true;
        for (int64_t i = exponent + 1; integer && i <= std::min<int64_t>(p, digits); ++i)
            integer = q.Digit(digits, i) == 0;
        if (integer) return false;
    }
    if (exponent > std::numeric_limits<int32_t>::max() - kExponentMargin ||
        exponent < std::numeric_limits<int32_t>::min() + kExponentMargin) {
        return false;
    }
    const int32_t sign = receiver.Mantissa.Sign * x.Mantissa.Sign;
    receiver.Mantissa.fDigits.assign(q.limb, q.limb + q.size);
    receiver.Mantissa.Sign = sign;
    receiver.Exponent = static_cast<int32_t>(exponent);
    receiver.SigDigits = p;
    return true;
}

}  // namespace zorvan
