// TZorvan integer powers by square-and-multiply, and the removal of a mantissa's trailing zeros.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "float/constants.h"
#include "float/exponent.h"
#include "float/invariant_check.h"
#include "float/messages.h"
#include "float/power_short.h"
#include "float/precision.h"
#include "float/roots_detail.h"
#include "float/roots_fast.h"
#include "float/thresholds.h"
#include "float/truncation_fix.h"
#include "float/zorvan.h"
#include "platform/message_box.h"

namespace zorvan {
namespace {

// x^m of the fraction b (Exponent 0, no trailing zeros, SigDigits p) by square-and-multiply, the
// running product r exact, the squares of the base cut at p + kPowerSquareExtraDigits (each keeps
// about 2(p + 8) digits); a negative power takes the reciprocal (p + 4 digits) of the positive one,
// with the cut boundary at p + 1 checked so that the rounding to p that follows is that of the true
// value. shift: m times the base's Exponent on entry, the Exponent shift of the reciprocal for a
// negative power. b is used up.
void ExactRunningPower(TZorvan& b, int64_t m, bool negative, int32_t p, TZorvan& r, int64_t& shift) {
    r.AssignOne();
    bool exact = true;  // no square was cut
    const int32_t squarePrecision = SaturatedPrecision(int64_t{p} + kPowerSquareExtraDigits);
    for (int64_t k = m; k > 0;) {
        if (k % 2 == 1) r.MultiplyExact(b);
        k /= 2;
        if (k > 0) {
            const int64_t before = b.Mantissa.DigitCount();
            b.Square(squarePrecision);
            exact = exact && b.Mantissa.DigitCount() >= 2 * before - 1;
        }
    }
    if (!negative) return;
    // 1 / (F * 10^s) = (1 / F) * 10^-s, F the fraction power. The reciprocal's error (half a unit
    // of its digit p + 4, the cut squares add far less) is below 10^-kPowerReciprocalErrorDigits
    // units of digit p + 1; the cut squares leave a relative error below 4 m 10^-(2p + 37), so a
    // difference of 10^-(2p + kPowerErrorDigits) or more has a certain sign.
    TZorvan power(r);
    power.Mantissa.Sign = 1;
    shift = -(shift + power.Exponent);
    r.Exponent = 0;
    r.Reciprocal(p);
    power.Exponent = 0;
    truncation_fix::FixCutDigits(
        r, SaturatedPrecision(int64_t{p} + 1), kPowerReciprocalErrorDigits, [&](const TZorvan& c) {
            // The true magnitude 1 / F against c: the sign of 1 - c F.
            TZorvan difference;
            difference.AssignOne();
            TZorvan product(c);
            product.MultiplyExact(power);
            difference.SetSigDigits(kExactSigDigits);
            difference.Subtract(product);
            if (difference.IsZero()) {
                return exact ? truncation_fix::TTrueSide::Equal : truncation_fix::TTrueSide::Unknown;
            }
            if (!exact && int64_t{difference.Exponent} < -(2 * int64_t{p} + kPowerErrorDigits)) {
                return truncation_fix::TTrueSide::Unknown;
            }
            return difference.Mantissa.Sign > 0 ? truncation_fix::TTrueSide::Above
                                                : truncation_fix::TTrueSide::Below;
        });
}

// x := x^n rounded to p digits, the power of x's fraction formed by `power` (ExactRunningPower's
// parameters, returning false to decline: x then stays as it was and RaiseToPower returns false). The base is
// taken as its fraction 0.d1d2... (Exponent 0) and n times its Exponent is added at the end in 64 bits, so no
// intermediate exponent can leave the range (a fraction's m-th power lies in [10^-m, 1)). n = -2^31 is taken
// as 2^31 in 64 bits. Messages (the number unchanged): 0 to a negative power ("Can't divide by 0"); a result
// beyond the 32-bit Exponent ("Exponent out of range").
template <class PowerOfFraction>
bool RaiseToPower(TZorvan& x, int32_t n, int32_t p, const PowerOfFraction& power) {
    if (n < 0 && x.IsZero()) {
        ShowMessage(TMessageId::DivideByZero);
        return true;
    }
    const int32_t sp = p;
    if (n == 0 || x.IsZero()) {
        if (n == 0) {
            x.AssignOne();
        } else {
            x.AssignZero();
        }
        x.SetSigDigits(sp);
        return true;
    }

    const int64_t m = n < 0 ? -int64_t{n} : int64_t{n};  // -2^31 included
    TZorvan b(sp);
    b.Assign(x);
    b.StripTrailingZeros();
    b.SetSigDigits(sp);
    const int64_t baseExponent = b.Exponent;
    b.Exponent = 0;

    TZorvan r(sp);
    int64_t shift = m * baseExponent;  // |m * baseExponent| <= 2^62
    if (!power(b, m, n < 0, p, r, shift)) return false;
    r.RoundToPrec(p);
    const int64_t exponent = int64_t{r.Exponent} + shift;
    if (!CheckExponentRange(exponent)) return true;
    x.Assign(r);
    x.Exponent = static_cast<int32_t>(exponent);
    return true;
}

// ExactRunningPower as a power that never declines.
bool ExactPower(TZorvan& b, int64_t m, bool negative, int32_t p, TZorvan& r, int64_t& shift) {
    ExactRunningPower(b, m, negative, p, r, shift);
    return true;
}

// The cut power, handing what it declines to the exact running product.
bool CutPower(TZorvan& b, int64_t m, bool negative, int32_t p, TZorvan& r, int64_t& shift) {
    if (!roots_fast::FractionPower(b, m, negative, p, r, shift))
        ExactRunningPower(b, m, negative, p, r, shift);
    return true;
}

}  // namespace

void TZorvan::StripTrailingZeros() {
    ZORVAN_PUBLIC_OP(*this, "StripTrailingZeros");
    if (IsZero()) return;
    const TDigits& limbs = Mantissa.fDigits;
    size_t lowest = 0;
    while (limbs[lowest] == 0) ++lowest;
    int64_t limb = limbs[lowest];
    int64_t zeros = 0;
    for (; limb % 10 == 0; limb /= 10) ++zeros;
    const int64_t digits = static_cast<int64_t>(lowest) * GetBasePower() + zeros;
    if (digits > 0) Mantissa.ShiftRightNum(static_cast<int32_t>(digits));
}

// x := x^n rounded to p digits: up to kShortPowerMaxDigits the short power in local words
// (power_short::FractionPower), then the cut power (roots_fast::FractionPower), which hands exact
// powers and powers near a rounding boundary to the exact running product (ExactRunningPower).
// Messages (the number unchanged): p below 1, and those of RaiseToPower.
void TZorvan::IntPower(int32_t n, int32_t p) {
    ZORVAN_PUBLIC_OP(*this, "IntPower");
    const TPrecisionRequest request;
    if (!request.Accepts(p)) return;
    RaiseToPower(*this, n, p,
                 [](TZorvan& b, int64_t m, bool negative, int32_t q, TZorvan& r, int64_t& shift) {
                     if (q <= kShortPowerMaxDigits && power_short::FractionPower(b, m, negative, q, r, shift))
                         return true;
                     return CutPower(b, m, negative, q, r, shift);
                 });
}

void roots_detail::ExactProductIntPower(TZorvan& x, int32_t n, int32_t p) {
    RaiseToPower(x, n, p, ExactPower);
}

void roots_detail::CutIntPower(TZorvan& x, int32_t n, int32_t p) { RaiseToPower(x, n, p, CutPower); }

bool roots_detail::ShortIntPower(TZorvan& x, int32_t n, int32_t p) {
    return RaiseToPower(x, n, p, power_short::FractionPower);
}

}  // namespace zorvan
