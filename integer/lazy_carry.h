// Lazy-carry bookkeeping shared by the schoolbook product and square kernels, the lazy-carry sum and
// difference kernels and the digit-shift kernel that feeds them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "integer/integer.h"

namespace zorvan {

// out[i] := u[i] + v[i] for i < n, with carryIn (0 or 1) into limb 0; returns the carry out of
// limb n - 1 (0 or 1). Limbs lie in 0 .. base - 1 with 2 base < 2^62; out may be u or v (or both
// may be one span). Each limb is formed from its own limb sum and the carry the limb sum below it
// generates, with no carry chain; only a limb that such a carry takes to the base itself (a limb
// sum of base - 1 below a generating one) starts one pass that runs the carries through.
int64_t LimbsAddLazy(int64_t* out, const int64_t* u, const int64_t* v, std::size_t n, int64_t base,
                     int64_t carryIn);

// out[i] := u[i] - v[i] for i < n, with borrowIn (0 or 1) from limb 0; returns the borrow out of
// limb n - 1 (1 when v with borrowIn was the larger: then out holds base^n + u - v - borrowIn).
// Same limbs, aliasing and scheme as LimbsAddLazy, a limb taken to -1 starting the borrow pass.
int64_t LimbsSubtractLazy(int64_t* out, const int64_t* u, const int64_t* v, std::size_t n, int64_t base,
                          int64_t borrowIn);

// out[0 .. n] := the limbs of in * 10^r in base 1000000, for 1 <= r <= 5 and in[0 .. n) in
// 0 .. 999999: with q = 10^(6 - r), out[i] = (in[i] mod q) * 10^r + in[i - 1] div q (in[-1] read
// as 0), and out[n] = in[n - 1] div q, the digits pushed out of the top limb (possibly 0). out
// may be in itself (in place); otherwise they must not overlap. n may be 0 (then out[0] = 0).
void LimbsShiftDigitsUp(int64_t* out, const int64_t* in, std::size_t n, int32_t r);

// Normalizes out[lo .. end): each limb takes the carry from below and keeps its remainder.
// Returns the carry out of limb end-1. Limb sums must be non-negative and below 2^62.
template <class BaseT>
inline int64_t NormalizeLimbs(int64_t* out, std::size_t lo, std::size_t end, BaseT baseArg) {
    const int64_t base = baseArg;
    int64_t carry = 0;
    for (std::size_t k = lo; k < end; ++k) {
        const int64_t t = out[k] + carry;
        carry = t / base;
        out[k] = t % base;
    }
    return carry;
}

// Tracks an upper bound of the running limb sums of a product being accumulated without carries,
// and the window of limbs touched since the last reduction. Before an addition could take a sum
// to kLazyCarryBound, that window is reduced (its carries run on into the limbs above, which are
// already below the base), so no running sum ever reaches the bound.
class LazyCarryWindow {
    // A reduction leaves limbs below the base, and one addition (two limb products, at most
    // 2 (10^6 - 1)^2) must fit below the bound; sums below it keep NormalizeLimbs below 2^62.
    static_assert(999999 + 2 * int64_t{999999} * 999999 < kLazyCarryBound && kLazyCarryBound <= int64_t{1}
                                                                                                    << 62);

public:
    // Adding `amount` to each of out[lo .. hi] comes next; out has `size` limbs.
    template <class BaseT>
    void BeforeAdding(int64_t* out, std::size_t size, std::size_t lo, std::size_t hi, int64_t amount,
                      BaseT baseArg) {
        if (load_ + amount >= kLazyCarryBound) {
            const int64_t base = baseArg;
            int64_t carry = NormalizeLimbs(out, lo_, hi_ + 1, baseArg);
            for (std::size_t k = hi_ + 1; carry != 0 && k < size; ++k) {
                const int64_t t = out[k] + carry;
                carry = t / base;
                out[k] = t % base;
            }
            load_ = base - 1;
            lo_ = lo;
            hi_ = hi;
        } else if (lo_ > hi_) {
            lo_ = lo;
            hi_ = hi;
        } else {
            lo_ = std::min(lo_, lo);
            hi_ = std::max(hi_, hi);
        }
        load_ += amount;
    }

private:
    int64_t load_ = 0;  // no limb exceeds this
    std::size_t lo_ = 1;
    std::size_t hi_ = 0;  // lo_ > hi_: nothing touched yet
};

}  // namespace zorvan
