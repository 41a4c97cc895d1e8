// The short logarithm: ln x in binary fixed point (up to five 64-bit fraction words) for short precisions.
//
// Log's dispatcher (float/log.cpp) tries it below kLogShortMaxDigits digits before the fast logarithm, on
// the regions where that one serves; Log10 and Power reach it through Log's dispatcher. It takes x as
// M 10^K (M: the leading limbs of the mantissa as a binary integer) and ln x = (B - 1) ln 2 + K ln 10 +
// ln(M / 2^(B-1)), the last by two table reductions and a short series. It leaves the cache as the
// fast logarithm's path by one exponential leaves it, and its result as many digits as that one's
// (its working digits plus two), so that what follows (Log10's product, the final rounding) sees a
// mantissa of the same length.
#pragma once

#include <cstdint>
#include <string>

namespace zorvan {

class TZorvan;

namespace log_short {

// y := ln x for x > 0 with an error below one unit of y's digit number `accurate`, accurate >= p +
// kLogFastWantedExtraDigits (y's SigDigits is left to the caller). False: the fixed point cannot
// vouch for that many digits (p too large, x too close to 1, an exponent too large for the words)
// or x is not held in base 10^6; y untouched, the cache untouched.
bool LogApproximation(const TZorvan& x, int32_t p, TZorvan& y, int32_t& accurate);

// True when the first n digits of the non-zero v read 99...9 or 10...0 (digits past its last read
// 0): v lies within a few units of its digit n of a power of ten. For a mantissa in base 10^6.
bool LeadsNextToPowerOfTen(const TZorvan& v, int32_t n);

// The word arrays of the table (float/log_short_table.h) as decimal text: ln 2 (which 0), ln 10
// (1), the first step's entry i (2), the second's (3), with `digits` digits after the point, cut.
// For checking the table against a reference.
std::string TableEntryText(int32_t which, int32_t i, int32_t digits);

}  // namespace log_short
}  // namespace zorvan
