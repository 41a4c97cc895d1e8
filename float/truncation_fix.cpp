// The cut-boundary correction shared by Divide, Sqrt, NRoot and IntPower (see truncation_fix.h).
#include "float/truncation_fix.h"

#include <cstddef>
#include <cstdint>

#include "float/boundary_retry.h"
#include "float/exponent.h"
#include "float/limb_digits.h"
#include "float/zorvan.h"

namespace zorvan::truncation_fix {
namespace {

// x := the magnitude of `mantissa` with the given Exponent (Sign +1 unless zero).
void SetMagnitude(TZorvan& x, const TFloatInt& mantissa, int32_t exponent) {
    x.Mantissa.Assign(mantissa);
    if (!x.Mantissa.IsZero()) x.Mantissa.Sign = 1;
    x.Exponent = exponent;
}

}  // namespace

TTrueSide CompareMagnitudes(const TZorvan& a, const TZorvan& b) {
    TZorvan absA(a);
    TZorvan absB(b);
    if (!absA.IsZero()) absA.Mantissa.Sign = 1;
    if (!absB.IsZero()) absB.Mantissa.Sign = 1;
    const int32_t order = absA.Compare(absB);
    return order < 0 ? TTrueSide::Below : (order > 0 ? TTrueSide::Above : TTrueSide::Equal);
}

void FixCutDigits(TZorvan& r, int32_t shownDigits, int32_t errorDigits, const TTrueValueCompare& compare) {
    if (r.IsZero() || shownDigits < 1) return;
    const int64_t n = r.Mantissa.DigitCount();
    const int64_t shown = shownDigits;

    // The digits after the shown ones decide whether a boundary lies within the error bound.
    if (errorDigits < 1 ||
        !boundary_retry::NearBoundary(r, shownDigits, errorDigits, boundary_retry::TShownDigits::Cut)) {
        return;
    }
    const bool allNines = MantissaDigit(r.Mantissa, n, shown + 1) == 9;
    const bool allZeros = !allNines;

    // c: r's magnitude cut to the shown digits, one unit of the last shown digit up when r lies
    // just below the next boundary.
    TZorvan c(r.SigDigits);
    SetMagnitude(c, r.Mantissa, r.Exponent);
    if (n > shown) c.Mantissa.ShiftRightNum(static_cast<int32_t>(n - shown));
    if (allNines) {
        const int32_t before = c.Mantissa.DigitCount();
        c.Mantissa.Add(TInteger(int64_t{1}));
        if (c.Mantissa.DigitCount() > before) {
            if (!ExponentFits(int64_t{c.Exponent} + 1)) return;
            ++c.Exponent;
        }
    }

    const TTrueSide side = compare(c);
    const int32_t sign = r.Mantissa.Sign;
    if (side == TTrueSide::Equal || (side == TTrueSide::Above && allNines)) {
        SetMagnitude(r, c.Mantissa, c.Exponent);
        r.Mantissa.Sign = sign;
        return;
    }
    if (side == TTrueSide::Below && allZeros) {
        // Just below c: its digits less one unit in a place past the shown ones, followed by nines.
        const int64_t cDigits = c.Mantissa.DigitCount();
        const int64_t scale = int64_t{c.Exponent} - cDigits;  // c = mantissa * 10^scale
        const int64_t extra = shown - cDigits + errorDigits + 1;
        TFloatInt below(c.Mantissa);
        below.ShiftLeftNum(static_cast<int32_t>(extra));
        below.Add(TInteger(int64_t{-1}));
        const int64_t exponent = below.DigitCount() + scale - extra;
        if (!ExponentFits(exponent)) return;
        SetMagnitude(r, below, static_cast<int32_t>(exponent));
        r.Mantissa.Sign = sign;
    }
}

}  // namespace zorvan::truncation_fix
