// Switch-over sizes and fixed limits of the integer engine's algorithms, in one place.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zorvan {

// The packed-word product (integer/packed.cpp) replaces the limb schoolbook when the shorter
// operand has at least this many limbs (any base), and squares alike (measured on x86-64, base
// 1000000: at 17 limbs the vectorized limb schoolbook is still ahead, at 167 limbs the packed
// product takes half its time).
inline constexpr std::size_t kPackedMulThreshold = 24;
inline constexpr std::size_t kPackedSqrThreshold = 24;
// On packed words, Karatsuba replaces the word schoolbook from this many words of the shorter
// operand up (square: of the operand). Measured on x86-64 (base 1000000, words of 10^18; products
// of 1000, 2000 and 10000 digits, thresholds 32 to 80 interleaved in one run): 64 is fastest or
// within the noise of the fastest at each size, 32 and 48 up to a fifth slower. Squares alike.
inline constexpr std::size_t kPackedKaratsubaMulThreshold = 64;
inline constexpr std::size_t kPackedKaratsubaSqrThreshold = 64;
// The word schoolbook's column sums fit 127 bits while the shorter operand has at most this many
// words (integer/packed.cpp).
inline constexpr std::size_t kPackedBasecaseMaxShorter = 128;

// The high product (integer/short_product.cpp) takes the word schoolbook on its top columns when
// the shorter operand has fewer than this many words, and splits off a full product above
// (at most kPackedBasecaseMaxShorter, the schoolbook's column bound).
inline constexpr std::size_t kShortProductBasecase = 128;
// TZorvan::Multiply(x, p) forms only the top of the product when the shorter packed operand has
// at least kShortProductMinWords words and either fewer than kShortProductNttWords or the transform
// product does not pay (float/multiply.cpp). Measured on x86-64 (base 1000000, operands and p of
// the same length): the high product takes 0.7 to 0.8 of Karatsuba's full product from 100 to 2200
// words; against the transform's full product (microseconds, p digits): p = 12600 (700 words)
// 137 / 179, 20000 (1111 words) 330 / 329, 21600 (1200) 371 / 367, 23400 (1300) 441 / 374, 25000
// (1389) 525 / 382.
inline constexpr std::size_t kShortProductMinWords = 8;
inline constexpr std::size_t kShortProductNttWords = 1200;

// The smallest threshold the Karatsuba kernels accept; smaller requests are raised to this. A
// split needs at least two words (one word has no lower half, and the recursion would not end);
// four keeps it off the lengths where a split saves nothing.
inline constexpr std::size_t kKaratsubaMinThreshold = 4;

// The transform product on packed words (integer/word_ntt.cpp) replaces Karatsuba on words in the
// packed kernels when the shorter operand has at least kWordNttMulThreshold words and the transform
// length (the product's words rounded up to 2^k or 3 2^k) wastes at most a quarter of itself, or
// from kWordNttMulLooseThreshold words up whatever the padding (a third at most). Measured on
// x86-64 (base 1000000, words of 10^18, balanced, microseconds Karatsuba / transform): 600 words
// 139 / 172, 640 words 156 / 174, 700 words 185 / 177, 768 words 219 / 181, 900 words 294 / 230
// (tight); padded by a third, 1025 words 381 / 356 and 1100 words 428 / 359.
inline constexpr std::size_t kWordNttMulThreshold = 700;
inline constexpr std::size_t kWordNttMulLooseThreshold = 1024;
// Squares (one forward transform per prime, against the Karatsuba square), measured alike: 640
// words 112 / 136, 700 words 133 / 138, 768 words 156 / 142, 900 words 206 / 178 (tight); padded by
// a third, 1025 words 291 / 274 and 1100 words 323 / 276.
inline constexpr std::size_t kWordNttSqrThreshold = 750;
inline constexpr std::size_t kWordNttSqrLooseThreshold = 1024;
// Its roots of unity allow lengths up to 2^30 (2^k and 3 2^k); the product is held to 2^30 words.
inline constexpr std::size_t kWordNttMaxLength = std::size_t{1} << 30;
// Each thread keeps the transform's root tables up to this length (12 words per unit of length for
// the three primes, 3 MB at 2^15, and the radix-3 step's 24 words per unit of a third, 1.5 MB for
// 3 2^13; they serve products up to 2^15 words, 589000 digits) and its
// scratch up to this many words (6 words per unit of length at most: 2^17 words, 1 MB, serves
// 2^14-long transforms); longer ones are built for the product and freed after it.
inline constexpr std::size_t kWordNttKeptRootsLength = std::size_t{1} << 15;
inline constexpr std::size_t kWordNttKeptScratchWords = std::size_t{1} << 17;

// The long division (integer/divide.cpp) estimates each quotient limb from the top limbs in a
// double: that needs a base of at least kDivRemMinBase (the limbs below the estimate's window must
// stay far below a unit of it), and its lazy limbs stay below 2^63 while the divisor has at most
// kDivRemMaxLimbs limbs (each takes at most one product below 1.03 * 10^12 per row).
inline constexpr int64_t kDivRemMinBase = 10000;
inline constexpr std::size_t kDivRemMaxLimbs = std::size_t{1} << 20;

// A pad given back to the pool keeps at most this many limbs of storage; larger buffers are
// released so idle pads hold little memory.
inline constexpr std::size_t kIdlePadCapacity = 4096;

// Number of free pads the pool holds after every SetBaseVal.
inline constexpr int32_t kScratchPadPoolSize = 20;

}  // namespace zorvan
