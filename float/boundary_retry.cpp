// Boundary test and recomputation at more working digits shared by Exp, Log, Log10 and Power.
#include "float/boundary_retry.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "float/exponent.h"
#include "float/limb_digits.h"
#include "float/zorvan.h"

namespace zorvan::boundary_retry {
namespace {

// True when digits from .. to of m (n digits) all equal `digit`.
bool DigitsAllEqual(const TFloatInt& m, int64_t n, int64_t from, int64_t to, int32_t digit) {
    for (int64_t i = from; i <= to; ++i) {
        if (MantissaDigit(m, n, i) != digit) return false;
    }
    return true;
}

// The working precision of recomputation number `round` (1, 2, ...): p + 20 * 4^(round-1), at most cap.
int64_t RetryPrecision(int64_t p, int32_t round, int64_t cap) {
    int64_t extra = kFirstRetryExtraDigits;
    for (int32_t r = 1; r < round && extra < cap; ++r) extra *= kRetryGrowthFactor;
    return std::min(p + extra, cap);
}

}  // namespace

bool NearBoundary(const TZorvan& a, int32_t position, int32_t errorDigits, TShownDigits rule) {
    if (errorDigits < 1) return true;
    const TFloatInt& m = a.Mantissa;
    const int64_t n = m.DigitCount();
    const int64_t first = int64_t{position} + 1;
    const int64_t last = int64_t{position} + errorDigits;
    if (rule == TShownDigits::Rounded) {
        // |a - tie| below 10^-errorDigits units: 5 then zeros (at or above), 4 then nines (below).
        const int32_t lead = MantissaDigit(m, n, first);
        if (lead == 5) return DigitsAllEqual(m, n, first + 1, last, 0);
        if (lead == 4) return DigitsAllEqual(m, n, first + 1, last, 9);
        return false;
    }
    const int32_t lead = MantissaDigit(m, n, first);
    if (lead != 0 && lead != 9) return false;
    return DigitsAllEqual(m, n, first + 1, last, lead);
}

void MoveOntoBoundary(TZorvan& a, int32_t position, TShownDigits rule) {
    if (a.IsZero() || position < 1) return;
    const int64_t n = a.Mantissa.DigitCount();
    const int32_t sign = a.Mantissa.Sign;
    const bool roundsUp = MantissaDigit(a.Mantissa, n, int64_t{position} + 1) == 9;
    TFloatInt m(a.Mantissa);
    m.Sign = 1;
    // m := the first `position` digits of |a| (a shorter mantissa gains zeros).
    if (n > position) {
        m.ShiftRightNum(static_cast<int32_t>(n - position));
    } else {
        m.ShiftLeftNum(static_cast<int32_t>(position - n));
    }
    int64_t exponent = a.Exponent;
    if (rule == TShownDigits::Rounded) {
        m.ShiftLeftNum(1);
        m.Add(TInteger(int64_t{5}));
    } else if (roundsUp) {
        const int32_t before = m.DigitCount();
        m.Add(TInteger(int64_t{1}));
        if (m.DigitCount() > before) ++exponent;
    }
    if (!ExponentFits(exponent)) return;
    a.Mantissa.Assign(m);
    a.Mantissa.Sign = sign;
    a.Exponent = static_cast<int32_t>(exponent);
}

void SettleNearBoundary(TZorvan& x, int32_t p, int64_t argumentDigits, int32_t position,
                        int32_t accurateDigits, TShownDigits rule, const TApproximation& approximate) {
    if (x.IsZero() || !NearBoundary(x, position, accurateDigits - position, rule)) return;
    // Above kRetryMaxDigits the recomputations still run, to p + kRetryCapExtraDigits, so that a
    // result at tens of thousands of digits is settled like one at a thousand.
    const int64_t cap = std::max<int64_t>(
        std::min<int64_t>(int64_t{p} + kRetryCapExtraDigits + std::max<int64_t>(p, argumentDigits),
                          kRetryMaxDigits),
        int64_t{p} + kRetryCapExtraDigits);
    const int32_t sigDigits = x.SigDigits;
    TZorvan trial;
    for (int32_t round = 1;; ++round) {
        // Invariant: x is the most precise approximation so far, and it lies near the boundary.
        const int64_t w = RetryPrecision(p, round, cap);
        const int32_t accurate = approximate(trial, static_cast<int32_t>(w));
        if (accurate < 0) return;
        x.Assign(trial, sigDigits);
        if (x.IsZero() || !NearBoundary(x, position, accurate - position, rule)) return;
        if (w >= cap) break;
    }
    MoveOntoBoundary(x, position, rule);
}

}  // namespace zorvan::boundary_retry
