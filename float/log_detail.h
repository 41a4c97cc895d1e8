// The algorithms of Log, Log10 and Power, each callable on its own: the dispatchers in float/log.cpp pick
// among them by size.
#pragma once

#include <cstdint>

#include "float/transc_detail.h"

namespace zorvan {

class TZorvan;

namespace log_detail {

// An approximation of ln x for x above zero, all of Log(p) but its final rounding, that meets the
// rule beside TZorvan::Log (SigDigits, shown cut or rounded).
using TLogApproximator = transc_detail::TLogApproximation (*)(TZorvan& x, int32_t p);

// The reference logarithm: exactly 0 for 1; the series near 1 (|x - 1| below 10^-3); LogCore for x
// below 1000 down to the 80-bit float's range (the Newton iteration below kLogCoreSeriesFrom
// digits, shown cut; a corrected series from there); otherwise ln m, m in [10, 100), by LogCore at
// p + kLogGuardDigits plus a multiple of ln 10. Log's choice below kLogFastFrom digits and where
// the fast logarithm declines.
transc_detail::TLogApproximation ReferenceLogApproximation(TZorvan& x, int32_t p);

// The fast logarithm (float/log_fast.cpp) at any p, shown as the rule asks. False where it declines
// (x = 1, x within 10^-4000 of 1, a bound that fell short twice): x untouched, a unchanged.
bool FastLogApproximation(TZorvan& x, int32_t p, transc_detail::TLogApproximation& a);
// The same with one of the fast logarithm's methods (log_fast::LogByExp, log_fast::LogByMean).
using TFastLogMethod = bool (*)(const TZorvan& x, int32_t p, TZorvan& y, int32_t& accurate);
bool FastLogApproximationBy(TZorvan& x, int32_t p, transc_detail::TLogApproximation& a,
                            TFastLogMethod method);

// The short logarithm up to kLogShortMaxDigits, then the fast one, where they do not decline, else
// the reference: Log's choice from kLogFastFrom digits on, callable at any p.
transc_detail::TLogApproximation FastOrReferenceLogApproximation(TZorvan& x, int32_t p);

// The whole of Log(p) and Log10(p) (checks, messages, the recomputation near a boundary and the
// final rounding) with `log` as the logarithm at every working precision.
void LogBy(TZorvan& x, int32_t p, TLogApproximator log);
void Log10By(TZorvan& x, int32_t p, TLogApproximator log);
// Log10(p) before its final rounding with `log` inside; returns the count of significant digits.
int32_t Log10Approximation(TZorvan& x, int32_t p, TLogApproximator log);

// |x|^y for x non-zero, all of Power(y, p) but its final rounding and sign; returns the count of
// significant digits it is good to, or -1 after a message.
using TPowerApproximator = int32_t (*)(TZorvan& x, const TZorvan& y, int32_t p);

// Power with Log and Exp at p + kPowerGuardDigits and the reference logarithm: Power's choice below
// kPowerFastMinDigits digits where the guard that follows y ln |x| does not serve (there with Log's own
// choice of logarithm).
int32_t ReferencePowerApproximation(TZorvan& x, const TZorvan& y, int32_t p);
// The same with `log` as the logarithm (Power's choice below kPowerFastMinDigits with Log's own).
int32_t PowerApproximationBy(TZorvan& x, const TZorvan& y, int32_t p, TLogApproximator log);

// Power with guard digits that follow the size of y ln |x| where those serve (see
// PowerFollowingGuardDigits), at any p, with Log's choice of logarithm; elsewhere as the reference
// with Log's choice.
int32_t FastPowerApproximation(TZorvan& x, const TZorvan& y, int32_t p);

// Power below kPowerFastMinDigits digits: the guard that follows y ln |x|, with the exponential's word
// path where it serves (exp_word::Approximate, not rounded to the working digits) and its fast algorithm
// elsewhere, where |x| lies 10^-3 or more from 1 and |y| is at least 10^-(p+1), after the cache
// request the guard of 32 makes; the guard of 32 elsewhere, and where the approximation lies next to
// a power of ten (its first p digits 99...9 or 10...0: there the result's length follows the
// approximation's side, so the guard of 32 forms it as it always did).
int32_t ShortPowerApproximation(TZorvan& x, const TZorvan& y, int32_t p);
// The same with the exponential's fast algorithm alone (the short power before the word path).
int32_t ShortPowerApproximationByFastExp(TZorvan& x, const TZorvan& y, int32_t p);

// The guard digits that follow the size of y ln |x| for a positive x, or 0 where they do not serve
// (y = 0, x within 10^-9 of 1, |y ln x| possibly 10^9 or more).
int32_t PowerFollowingGuardDigits(const TZorvan& x, const TZorvan& y);

// The whole of Power(y, p) with `power` as the approximation at every working precision.
void PowerBy(TZorvan& x, const TZorvan& y, int32_t p, TPowerApproximator power);

}  // namespace log_detail
}  // namespace zorvan
