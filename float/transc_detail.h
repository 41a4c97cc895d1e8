// Internals shared by the exponential, the logarithms and pi: working precisions and checked steps.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

#include "float/boundary_retry.h"
#include "float/constants.h"
#include "float/precision.h"
#include "float/zorvan.h"

namespace zorvan {
namespace transc_detail {

using zorvan::WorkingPrecision;

// x - 1 exactly (every digit kept), for telling how near x lies to 1.
inline TZorvan ExactlyMinusOne(const TZorvan& x) {
    TZorvan d(x);
    d.SetSigDigits(kExactSigDigits);
    TZorvan one;
    one.AssignOne();
    d.Subtract(one);
    return d;
}

// x := the argument of a recomputation at w working digits: `argument` with SigDigits at least w,
// so that no product of the argument is cut to its own, smaller SigDigits.
inline void AssignForRetry(TZorvan& x, const TZorvan& argument, int32_t w) {
    x.Assign(argument, std::max<int32_t>(argument.SigDigits, w));
}

// TZorvan::Exp without the recomputation near a tie (false: the message was shown, x unchanged).
bool ExpChecked(TZorvan& x, int32_t p);

// e^x for a non-zero x, all of Exp(p) but its final RoundToPrec(p): the dispatcher, the fast
// algorithm from kExpFastMinDigits on and the reduction algorithm below (float/exp_detail.h).
// Returns the count of significant digits the approximation is good to, or -1 after the message
// (x unchanged).
int32_t ExpApproximation(TZorvan& x, int32_t p);

// TZorvan::LogNewton that also tells whether it found its 80-bit start value (false: x unchanged).
bool LogNewtonChecked(TZorvan& x, int32_t n);

// What an approximation of ln x before its final rounding is good for, and how it is shown.
struct TLogApproximation {
    int32_t accurateDigits = -1;  // significant digits it is good to; -1: failed, x unchanged
    boundary_retry::TShownDigits shown = boundary_retry::TShownDigits::Cut;
    bool rounds = false;  // the path ends in RoundToPrec(p)
};

// ln x for x above zero, all of Log(p) but its final rounding (the near-1 series, LogCore from
// 360 digits and the scaled path round; the Newton path below 360 digits is shown cut). An
// exact 0 (x = 1) neither rounds nor needs a recomputation.
TLogApproximation LogApproximation(TZorvan& x, int32_t p);

// log10 x for x above zero, all of Log10(p) but its final RoundToPrec; returns the count of
// significant digits it is good to.
int32_t Log10Approximation(TZorvan& x, int32_t p);

// |x|^y for x non-zero, all of Power(y, p) but its final rounding and sign; returns the count of
// significant digits it is good to, or -1 after a message (x then holds no result).
int32_t PowerApproximation(TZorvan& x, const TZorvan& y, int32_t p);

// x := the integer v (moved in, in the engine's base) cut toward zero to whole limbs holding at
// least `digits` + 2 digits: a relative error below 10^(-1 - digits). SigDigits stays x's.
void AssignCutInteger(TZorvan& x, TInteger&& v, int64_t digits);

// Pi by Chudnovsky's series (ComputePi's algorithm): x := pi cut to w + 8 digits, SigDigits w;
// returns the count of significant digits it is good to, w + 7.
int32_t ChudnovskyPi(TZorvan& x, int32_t w);

}  // namespace transc_detail
}  // namespace zorvan
