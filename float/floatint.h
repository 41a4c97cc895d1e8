// TFloatInt: the mantissa integer, a TInteger with shifts by powers of its base and of ten.
#pragma once

#include <cstdint>

#include "integer/integer.h"

namespace zorvan {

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
};

}  // namespace zorvan
