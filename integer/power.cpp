// TInteger::Power: square-and-multiply from the low bit of the exponent up.
#include <cassert>
#include <cstdint>

#include "integer/integer.h"
#include "platform/message_pump.h"

namespace zorvan {

void TInteger::Power(int64_t n) {
    assert(HasEngineBase(*this));
    if (n < 0) {
        AssignZero();
        return;
    }
    if (n == 0) {
        AssignOne();
        return;
    }
    const int32_t resultSign = (Sign == -1 && n % 2 == 0) ? 1 : Sign;
    Sign = 1;  // every intermediate product is positive
    TScratchPad r(int64_t{1});
    if (n == 1) {
        r->Assign(*this);
    } else {
        // Invariant: r * receiver^n is the wanted power's magnitude.
        while (true) {
            if (n % 2 == 1) r->Multiply(*this);
            n >>= 1;
            ProcessMessages();
            Square();
            if (n == 1) {
                r->Multiply(*this);
                break;
            }
        }
    }
    Assign(*r);
    SetSign(resultSign);
}

}  // namespace zorvan
