// Switch-over sizes and fixed limits of the integer engine's algorithms, in one place.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zorvan {

// Karatsuba multiplication replaces the lazy-carry schoolbook product when the shorter operand
// has at least this many limbs. The schoolbook row loop is vectorized, so the split only pays
// once its halves are long (measured on x86-64 with AVX2, base 1000000).
inline constexpr std::size_t kKaratsubaMulThreshold = 192;

// Karatsuba squaring replaces the schoolbook square (cross products once, doubled) from this
// many limbs up.
inline constexpr std::size_t kKaratsubaSqrThreshold = 192;

// The smallest threshold the Karatsuba kernels accept: below four limbs a split would not make
// the operands of the middle product shorter, so smaller requests are raised to this.
inline constexpr std::size_t kKaratsubaMinThreshold = 4;

// A pad given back to the pool keeps at most this many limbs of storage; larger buffers are
// released so idle pads hold little memory.
inline constexpr std::size_t kIdlePadCapacity = 4096;

// Number of free pads the pool holds after every SetBaseVal.
inline constexpr int32_t kScratchPadPoolSize = 20;

}  // namespace zorvan
