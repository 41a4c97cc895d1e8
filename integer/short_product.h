// The high (short) product of limb spans: the top columns of a product, with a bound on what is left out.
#pragma once

#include <cstddef>
#include <cstdint>

#include "integer/limbs.h"

namespace zorvan {

// out := L with L <= a * b < L + (m + 1) W^(t + 1), where W = LimbsWordBase(base) is the packed
// word base (integer/packed.cpp), m = min of the operands' packed lengths, and t a cut column in
// words: L holds every word product a_i b_j W^(i + j) with i + j >= t, leaves out only some with
// i + j < t, and its words below column t are zero. t = 0 gives the exact product. Needs a and b non-empty
// and normalized in base `base` (10 .. 1000000), out.size() == a.size() + b.size(); out normalized. Uses
// three scratch pads.
void LimbsMulHigh(LimbSpan out, ConstLimbSpan a, ConstLimbSpan b, std::size_t t, int64_t base);

}  // namespace zorvan
