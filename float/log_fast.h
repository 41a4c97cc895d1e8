// The fast logarithm: ln x from the arithmetic-geometric mean, pi / (2 AGM(1, 4/s)) - k ln 10.
//
// Log, Log10 and Power use it in place of the Newton iteration on Exp and the series correction
// (float/log.cpp) from kLogFastFrom digits on, after the short logarithm (float/log_short.h) up to
// kLogShortMaxDigits (float/thresholds.h; log_detail::FastLogApproximation calls it at any precision).
// It returns an approximation together with the count of significant digits its error bound vouches
// for; the boundary retry of the caller turns that into the digits the rule beside TZorvan::Log asks for.
#pragma once

#include <cstdint>

namespace zorvan {

class TZorvan;

namespace log_fast {

// y := ln x for x > 0, x != 1, with an error below one unit of y's digit number `accurate`,
// accurate >= p + 6 (y's SigDigits is left to the caller). False: no such approximation was found
// (x too close to 1 for the working precision it would take, or the bound fell short twice); the
// caller takes the reference algorithm, y untouched.
bool LogApproximation(const TZorvan& x, int32_t p, TZorvan& y, int32_t& accurate);

// LogApproximation's two methods, callable at any p: ln x = k ln 10 + j ln 2 + y0 + ln(s e^-y0)
// by one fast exponential and a short series (below kLogByExpMaxDigits digits), and the
// arithmetic-geometric mean (from there on).
bool LogByExp(const TZorvan& x, int32_t p, TZorvan& y, int32_t& accurate);
bool LogByMean(const TZorvan& x, int32_t p, TZorvan& y, int32_t& accurate);

// True when LogApproximation takes x at p digits (it may still fall short after its evaluation):
// x > 0, not within 10^-4000 of 1, and working digits that fit a 32-bit count. Nothing is computed.
bool Serves(const TZorvan& x, int32_t p);

// The working digits w of LogByExp for x at p digits (before a second try) and the count of digits
// it asks the cache for first; false where it does not serve x. Nothing is computed.
bool ByExpWorkingDigits(const TZorvan& x, int32_t p, int64_t& w, int64_t& cacheRequest);

}  // namespace log_fast
}  // namespace zorvan
