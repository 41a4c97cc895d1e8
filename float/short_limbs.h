// Fixed-size base-10^6 limb arrays on the stack for the word paths of Divide and Sqrt.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "float/floatint.h"
#include "integer/decimal_digits.h"
#include "integer/digit_count.h"

namespace zorvan::short_limbs {

inline constexpr int64_t kBase = 1000000;
inline constexpr int64_t kBaseDigits = 6;

// v / 10^k for 0 <= k <= 6, each by a constant divisor (a multiplication, not a division).
inline int64_t DividePowerOfTen(int64_t v, int64_t k) {
    switch (k) {
        case 0:
            return v;
        case 1:
            return v / 10;
        case 2:
            return v / 100;
        case 3:
            return v / 1000;
        case 4:
            return v / 10000;
        case 5:
            return v / 100000;
        default:
            return v / 1000000;
    }
}

// A non-negative integer of at most N limbs, least significant first; `size` limbs in use, the top
// one non-zero (size 0 for zero).
template <std::size_t N>
struct TLimbs {
    int64_t limb[N];
    std::size_t size = 0;

    void Trim() {
        while (size > 0 && limb[size - 1] == 0) --size;
    }
    int64_t DigitCount() const {
        return size == 0 ? 0
                         : kBaseDigits * (static_cast<int64_t>(size) - 1) + DecimalDigitCount(limb[size - 1]);
    }
    // Decimal digit number i (1 = leading) of a value of n digits; 0 outside 1 .. n.
    int32_t Digit(int64_t n, int64_t i) const {
        if (i < 1 || i > n) return 0;
        const int64_t fromBottom = n - i;
        return static_cast<int32_t>(
            DividePowerOfTen(limb[fromBottom / kBaseDigits], fromBottom % kBaseDigits) % 10);
    }
    // True when digits first .. last (1 = leading; past the last digit they read as 0) are all 0
    // or all 9: the cut boundary test of boundary_retry::NearBoundary.
    bool NearCutBoundary(int64_t first, int64_t last) const {
        const int64_t n = DigitCount();
        const int32_t lead = Digit(n, first);
        if (lead != 0 && lead != 9) return false;
        for (int64_t i = first + 1; i <= last; ++i) {
            if (Digit(n, i) != lead) return false;
        }
        return true;
    }
};

// out := |m| cut toward zero to its leading k >= 1 digits (the lowest n - k of its n digits
// dropped, as TFloatInt::AssignShiftedRight does), for m non-zero in base 10^6 with at most N limbs.
template <std::size_t N>
void CutMagnitude(const TFloatInt& m, int64_t k, TLimbs<N>& out) {
    const int64_t n = m.DigitCount();
    const int64_t drop = n > k ? n - k : 0;
    const auto limbShift = static_cast<std::size_t>(drop / kBaseDigits);
    const int64_t digitShift = drop % kBaseDigits;
    const std::size_t size = m.fDigits.size();
    if (drop == 0) {  // the whole mantissa
        std::copy(m.fDigits.begin(), m.fDigits.end(), out.limb);
        out.size = size;
        out.Trim();
        return;
    }
    const int64_t low = kPowersOfTen[digitShift];
    const int64_t high = kPowersOfTen[kBaseDigits - digitShift];
    out.size = size - limbShift;
    for (std::size_t i = 0; i < out.size; ++i) {
        const int64_t above = i + limbShift + 1 < size ? m.fDigits[i + limbShift + 1] : 0;
        const int64_t limb = m.fDigits[i + limbShift];
        out.limb[i] =
            DividePowerOfTen(limb, digitShift) + (above - DividePowerOfTen(above, digitShift) * low) * high;
    }
    out.Trim();
}

}  // namespace zorvan::short_limbs
