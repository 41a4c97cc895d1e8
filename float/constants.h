// Fixed numbers of the float engine that several of its files must agree on, named once.
#pragma once

#include <cstdint>
#include <limits>

namespace zorvan {

// The largest precision, in significant digits, that an operation accepts from its caller; a
// larger request shows "Precision must be at most 10000000" and leaves the receiver unchanged.
// Working precisions may exceed it by their guard digits (twice it and a few hundred digits at
// most), which keeps every count, sum and product of counts far inside 32 bits, and keeps the
// longest cut product (2 * 10^7 + 38 digits, about 3.4 * 10^6 limbs) inside what the transform
// product takes (integer/thresholds.h).
inline constexpr int32_t kMaxPrecision = 10'000'000;

// SigDigits of a number meant to take any difference exactly (Add keeps every digit of a sum
// whose terms lie within SigDigits digits of each other).
inline constexpr int32_t kExactSigDigits = std::numeric_limits<int32_t>::max();

// Reciprocal(p) works with, and rounds to, p + kReciprocalGuardDigits digits; its short-divisor
// path must round to the same count.
inline constexpr int64_t kReciprocalGuardDigits = 4;

// The cutting rule of a long product keeps at least 2s + kCutExtraDigits + GetBasePower digits.
inline constexpr int64_t kCutExtraDigits = 16;

// The largest |Exponent| that ConvertToExtended accepts: about the decimal range of the 80-bit
// float. Beyond it start values of iterations go through other means (a log10, a scaling).
inline constexpr int64_t kExtendedExponentLimit = 4932;

// Recomputation near a rounding or cut boundary (float/boundary_retry.h): extra working digits of
// the first recomputation; each further one has kRetryGrowthFactor times as many. The last one runs
// at the cap: p + kRetryCapExtraDigits plus p or the digits of the arguments, whichever is more (a
// result of arguments with n digits can lie about 10^-(n+p) from a boundary without being on it),
// at most kRetryMaxDigits, but never below p + kRetryCapExtraDigits.
inline constexpr int64_t kFirstRetryExtraDigits = 20;
inline constexpr int64_t kRetryGrowthFactor = 4;
inline constexpr int64_t kRetryCapExtraDigits = 60;
inline constexpr int64_t kRetryMaxDigits = 20000;

}  // namespace zorvan
