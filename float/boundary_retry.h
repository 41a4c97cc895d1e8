// Recomputation at more working digits of results whose true value may lie on a rounding or cut boundary.
//
// Exp, Log, Log10 and Power leave approximations whose shown digits are either rounded (half away
// from zero at p digits) or cut (the Scientific form cuts after SigDigits + 1 digits). When the
// true value lies closer to a boundary of that rule than the approximation's error bound, the
// approximation may sit on the wrong side of it and show a wrong last digit. SettleNearBoundary
// looks at the digits right after the shown ones; when they lie within the error bound of a
// boundary it has the whole operation recomputed with more working digits (p + 20, p + 80,
// p + 320, ... up to a cap) until the digits decide. A value still undecided at the cap is taken to
// lie exactly on the boundary: a tie then rounds half away from zero and a cut result shows the
// boundary itself, which is what exact results (38025^0.5 = 195, log10 10^125 = 125) need.
#pragma once

#include <cstdint>
#include <functional>

#include "float/constants.h"

namespace zorvan {

class TZorvan;

namespace boundary_retry {

// How the shown digits come from an approximation.
enum class TShownDigits : int32_t {
    Rounded,  // rounded half away from zero after digit `position`: the boundaries are the ties
    Cut,      // cut after digit `position`: the boundaries are the whole units of that digit
};

// The schedule of the recomputations (kFirstRetryExtraDigits, kRetryGrowthFactor, the cap from
// kRetryCapExtraDigits and kRetryMaxDigits) is in float/constants.h.

// True when a boundary of `rule` lies within 10^-errorDigits units of a's digit `position`
// (digits counted from the leading one) of the non-zero approximation a: digits position + 1 ..
// position + errorDigits of |a| read 5000... or 4999... (Rounded) or are all 0 or all 9 (Cut).
// Digits past the mantissa's last one count as 0. errorDigits below 1 always gives true.
bool NearBoundary(const TZorvan& a, int32_t position, int32_t errorDigits, TShownDigits rule);

// a := the boundary of `rule` next to it, for an approximation that NearBoundary found near one.
// Rounded: a's first `position` digits followed by a 5, the tie (RoundToPrec(position) then rounds
// it away from zero). Cut: a cut after `position` digits, one unit of that digit up when the digits
// after it read 9. Sign and SigDigits are kept; a boundary whose Exponent would leave the 32-bit
// range leaves a unchanged.
void MoveOntoBoundary(TZorvan& a, int32_t position, TShownDigits rule);

// Computes the approximation of the whole operation at working precision w into x (from the
// operation's own copy of its argument) and returns the count of its significant digits the error
// bound vouches for (the error is below one unit of digit number `count`), or a negative count
// when it failed (a message was shown).
using TApproximation = std::function<int32_t(TZorvan& x, int32_t w)>;

// x: the approximation an operation computed at its precision p, before its final rounding,
// correct to `accurateDigits` significant digits (as TApproximation counts them), of arguments
// with `argumentDigits` mantissa digits in all. While x lies near a boundary of `rule` after digit
// `position`, x is recomputed by `approximate` at p + 20, p + 80, p + 320, ... digits, the last time
// at the cap (see kRetryCapExtraDigits); without a decision there, x is moved onto the boundary.
// A recomputed x gets the SigDigits the first approximation had, so that the final rounding gives
// what it gives without a retry. When a recomputation fails, x keeps the last approximation that
// succeeded.
void SettleNearBoundary(TZorvan& x, int32_t p, int64_t argumentDigits, int32_t position,
                        int32_t accurateDigits, TShownDigits rule, const TApproximation& approximate);

}  // namespace boundary_retry
}  // namespace zorvan
