// TZorvan number model: construction, copying, small constants, limb geometry and 80-bit conversion.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include "float/constants.h"
#include "float/invariant_check.h"
#include "float/messages.h"
#include "float/zorvan.h"
#include "integer/decimal_digits.h"
#include "platform/message_box.h"

namespace zorvan {
namespace {

// ConvertToExtended reads the top limb and kExtendedLeadingDigits / GetBasePower + 2 limbs below
// it: more digits than the 64-bit significand holds.
constexpr int32_t kExtendedLeadingDigits = 20;
// Scaling by 10^k goes in steps of at most this many decades, so that no intermediate power of ten
// overflows or underflows the 80-bit range (about 10^-4951 to 10^4932).
constexpr int64_t kExtendedScaleStep = 4000;

// 10^n in the 80-bit float, 0 <= n <= kExtendedScaleStep (exact while it is representable).
long double ExtendedPowerOfTen(int64_t n) { return std::pow(10.0L, static_cast<long double>(n)); }

// g * 10^k, dividing by an exact power of ten for negative k so that short values stay exact.
long double ScaleByPowerOfTen(long double g, int64_t k) {
    for (; k > kExtendedScaleStep; k -= kExtendedScaleStep) g *= ExtendedPowerOfTen(kExtendedScaleStep);
    for (; k < -kExtendedScaleStep; k += kExtendedScaleStep) g /= ExtendedPowerOfTen(kExtendedScaleStep);
    return k >= 0 ? g * ExtendedPowerOfTen(k) : g / ExtendedPowerOfTen(-k);
}

int32_t SaturateToInt32(int64_t v) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// A zero mantissa in the float engine's base: the engine is started (when it is not) before the
// mantissa reads BaseVal, so a number made first in a program, or after a stop, gets base 1000000.
TFloatInt NewMantissa() {
    EnsureZorvanEngineStarted();
    return TFloatInt();
}

}  // namespace

TZorvan::TZorvan() : Mantissa(NewMantissa()) {}

TZorvan::TZorvan(int32_t sigDigits) : Mantissa(NewMantissa()), SigDigits(sigDigits) {}

void TZorvan::Assign(const TZorvan& x) {
    ZORVAN_PUBLIC_OP(*this, "Assign");
    Mantissa.Assign(x.Mantissa);
    SigDigits = x.SigDigits;
    Exponent = x.Exponent;
}

void TZorvan::Assign(const TZorvan& x, int32_t sigDigits) {
    ZORVAN_PUBLIC_OP(*this, "Assign");
    Mantissa.Assign(x.Mantissa);
    Exponent = x.Exponent;
    SigDigits = sigDigits;
}

// The mantissa takes v (and Base := BaseVal); the leading digit stands DigitCount places left of
// the point, so v = 0 gives Exponent 0. Every value, -2^63 included.
void TZorvan::Assign(int64_t v) {
    ZORVAN_PUBLIC_OP(*this, "Assign");
    Mantissa.Assign(v);
    Exponent = Mantissa.DigitCount();
}

void TZorvan::Assign(int64_t v, int32_t sigDigits) {
    ZORVAN_PUBLIC_OP(*this, "Assign");
    Assign(v);
    SigDigits = sigDigits;
}

namespace {

// One limb `limb` with `sign`; Base untouched.
void SetSingleLimb(TFloatInt& mantissa, int64_t limb, int32_t sign) {
    mantissa.fDigits.assign(1, limb);
    mantissa.Sign = sign;
}

}  // namespace

void TZorvan::AssignZero() {
    ZORVAN_PUBLIC_OP(*this, "AssignZero");
    SetSingleLimb(Mantissa, 0, 0);
    Exponent = 1;
}

void TZorvan::AssignHalf() {
    ZORVAN_PUBLIC_OP(*this, "AssignHalf");
    SetSingleLimb(Mantissa, 5, 1);
    Exponent = 0;
}

void TZorvan::AssignOne() {
    ZORVAN_PUBLIC_OP(*this, "AssignOne");
    SetSingleLimb(Mantissa, 1, 1);
    Exponent = 1;
}

void TZorvan::AssignTwo() {
    ZORVAN_PUBLIC_OP(*this, "AssignTwo");
    SetSingleLimb(Mantissa, 2, 1);
    Exponent = 1;
}

void TZorvan::AssignThree() {
    ZORVAN_PUBLIC_OP(*this, "AssignThree");
    SetSingleLimb(Mantissa, 3, 1);
    Exponent = 1;
}

void TZorvan::AssignFour() {
    ZORVAN_PUBLIC_OP(*this, "AssignFour");
    SetSingleLimb(Mantissa, 4, 1);
    Exponent = 1;
}

// The top limb decides: in normal form it is 0 only for zero. An empty limb array counts as zero.
// FracDigits is computed in 64 bits; a count beyond the 32-bit range (only possible for an
// Exponent near the ends of that range) is held at the nearest 32-bit value.
void TZorvan::GetDigitSplit(int32_t& intDigits, int32_t& fracDigits) const {
    intDigits = Exponent >= 0 ? Exponent : 0;
    fracDigits = SaturateToInt32(static_cast<int64_t>(Mantissa.DigitCount()) - Exponent);
}

namespace {

// n > 0 zero limbs below the mantissa, then Trim (a zero stays one limb 0).
void AppendLowLimbs(TFloatInt& mantissa, uint64_t n) {
    mantissa.fDigits.insert(mantissa.fDigits.begin(), static_cast<size_t>(n), int64_t{0});
    mantissa.Trim();
}

// Drops the n > 0 lowest limbs of x's mantissa; all of them gives AssignZero (Exponent 1). The top
// limb stays the top limb, so the mantissa needs no trimming.
void DropLowLimbs(TZorvan& x, uint64_t n) {
    TDigits& limbs = x.Mantissa.fDigits;
    if (n >= limbs.size()) {
        x.AssignZero();
        return;
    }
    limbs.erase(limbs.begin(), limbs.begin() + static_cast<ptrdiff_t>(n));
}

}  // namespace

// Appends n zero limbs at the bottom: the fraction 0.d1...dn gains zeros, the value stays.
// Negative n drops -n limbs instead (taken in 64 bits, since n may be the most negative value).
void TZorvan::ShiftLeftBase(int32_t n) {
    ZORVAN_PUBLIC_OP(*this, "ShiftLeftBase");
    if (n > 0) {
        AppendLowLimbs(Mantissa, static_cast<uint64_t>(n));
    } else if (n < 0) {
        DropLowLimbs(*this, static_cast<uint64_t>(-static_cast<int64_t>(n)));
    }
}

// Drops the n lowest limbs: the value is cut toward zero to the digits that remain; Exponent and
// Sign stay. Dropping every limb gives AssignZero (Exponent 1). Negative n appends -n limbs.
void TZorvan::ShiftRightBase(int32_t n) {
    ZORVAN_PUBLIC_OP(*this, "ShiftRightBase");
    if (n > 0) {
        DropLowLimbs(*this, static_cast<uint64_t>(n));
    } else if (n < 0) {
        AppendLowLimbs(Mantissa, static_cast<uint64_t>(-static_cast<int64_t>(n)));
    }
}

// v := sign * g * 10^(Exponent - l - 1), g the value of the top limbs (at most
// kExtendedLeadingDigits / GetBasePower + 3 of them) and l + 1 their exact digit count.
bool TZorvan::ConvertToExtended(long double& v) const {
    v = 0.0L;
    const int64_t exponent = Exponent;
    if (exponent > kExtendedExponentLimit || exponent < -kExtendedExponentLimit) {
        ShowMessage(TMessageId::ConvertToExtended);
        return false;
    }
    const TDigits& limbs = Mantissa.fDigits;
    if (limbs.empty()) return true;
    const int64_t bp = GetBasePower();
    const int64_t h = static_cast<int64_t>(limbs.size()) - 1;
    const int64_t lo = std::max<int64_t>(0, h - kExtendedLeadingDigits / bp - 2);
    const long double base = static_cast<long double>(Mantissa.Base);

    long double g = static_cast<long double>(limbs[static_cast<size_t>(h)]);
    for (int64_t i = h - 1; i >= lo; --i)
        g = g * base + static_cast<long double>(limbs[static_cast<size_t>(i)]);

    // floor(log10 g) from the digits of the limbs read, exact also where g rounded up to a power
    // of ten or is one.
    int64_t first = h;
    while (first > lo && limbs[static_cast<size_t>(first)] == 0) --first;
    const int64_t lead = limbs[static_cast<size_t>(first)];
    const int64_t l = lead > 0 ? DecimalDigitCount(lead) + bp * (first - lo) - 1 : 0;

    v = ScaleByPowerOfTen(g, exponent - l - 1);
    if (Mantissa.Sign < 0) v = -v;
    return true;
}

// The mantissa's normal form, with a Base that is a power of ten from 10 to 1000000, and SigDigits
// at least 1. Exponent holds any value of its type (a zero's included), so it has nothing to check.
bool TZorvan::CheckInvariants() const { return Mantissa.CheckInvariants() && SigDigits >= 1; }

}  // namespace zorvan
