// Correction of the digits a cut display shows of an unrounded quotient, root or power.
//
// Divide, Sqrt and NRoot leave approximations that the text forms cut, not round; an approximation
// a hair below an exact result (1.999...98 for 6 / 3) would show all nines. FixCutDigits looks at
// the digits right after the displayed ones and, when the approximation lies within its error bound
// of a cut boundary, asks one exact question about the true value and moves the approximation to the
// right side of the boundary. Cutting the result at `shownDigits` then gives the true value cut
// there, which also fixes every shorter cut and a half-away-from-zero rounding at shownDigits - 1.
#pragma once

#include <cstdint>
#include <functional>

namespace zorvan {

class TZorvan;

namespace truncation_fix {

// Where the true magnitude lies relative to a candidate.
enum class TTrueSide : int32_t { Below = -1, Equal = 0, Above = 1, Unknown = 2 };

// Answers for a positive candidate c (all its digits exact): is the true magnitude below, equal to
// or above c? Unknown when it cannot tell; the approximation is then left as it is.
using TTrueValueCompare = std::function<TTrueSide(const TZorvan& c)>;

// The order of |a| against |b|, whatever their signs: Above when |a| > |b|. Callers pass the
// quantity that stands for the true value as a, the one formed from the candidate as b.
TTrueSide CompareMagnitudes(const TZorvan& a, const TZorvan& b);

// r: a non-zero approximation (any sign) of a true value T whose error is below 10^-errorDigits
// units of r's digit number shownDigits (counted from its leading digit). When digits shownDigits + 1
// .. shownDigits + errorDigits of r are all 9 or all 0 (missing digits count as 0), `compare` is
// asked about the cut boundary c next to r, and r becomes: c when T = c, or when T lies above c and
// r below it; a number just below c (c less one unit, then nines) when T lies below c and r at or
// above it. Otherwise r is not touched. r's Sign and SigDigits are kept; Exponent follows the digits.
void FixCutDigits(TZorvan& r, int32_t shownDigits, int32_t errorDigits, const TTrueValueCompare& compare);

}  // namespace truncation_fix
}  // namespace zorvan
