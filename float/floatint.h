// TFloatInt: the mantissa integer, a TInteger with shifts by powers of its base and of ten.
#pragma once

#include <cstddef>
#include <cstdint>

#include "integer/integer.h"

namespace zorvan {

// dst[0 .. n) := floor(src[0 .. n) / 10^r) for n >= 1 limbs of `base` and 0 < r < its digits per
// limb, one division by a constant per limb (constants for base 1000000); dst may be src or lie
// below it.
void ShiftDownLimbDigits(const int64_t* src, int64_t* dst, std::size_t n, int64_t base, int32_t r);

class TFloatInt : public TInteger {
public:
    using TInteger::TInteger;

    // Receiver := receiver * Base^n (n zero limbs inserted at the bottom); n < 1 changes nothing.
    void ShiftLeftBase(int32_t n);
    // Receiver := receiver / Base^n truncated toward zero (the n lowest limbs dropped); n < 1
    // changes nothing; n >= limb count gives zero.
    void ShiftRightBase(int32_t n);
    // Receiver := receiver * 10^e; e < 1, or a zero top limb, changes nothing.
    void ShiftLeftNum(int32_t e);
    // Receiver := receiver / 10^e truncated toward zero; e < 1, or a zero top limb, changes
    // nothing; more digits than the limbs hold gives zero.
    void ShiftRightNum(int32_t e);
    // Receiver := x / 10^e truncated toward zero for e >= 0, in x's Base, with x's Sign (zero gets
    // Sign 0); x is left as it is and must not be the receiver. Only the kept limbs are read: the
    // whole limbs below the cut are skipped, the remaining digits go in the same pass. The receiver's
    // limb storage is reused.
    void AssignShiftedRight(const TInteger& x, int64_t e);
    // Receiver := |10^f - m| for m >= 0 in normal form and f >= 0, in m's Base, with Sign +1 when
    // 10^f > m, -1 when 10^f < m and 0 when they are equal; m must not be the receiver. One pass
    // over the limbs, no digit shift: 10^f is one digit in one limb.
    void AssignPowerOfTenDifference(const TInteger& m, int64_t f);
};

}  // namespace zorvan
