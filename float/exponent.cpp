// The range check that guards every store of a 64-bit exponent into the 32-bit Exponent field.
#include "float/exponent.h"

#include "float/messages.h"
#include "platform/message_box.h"

namespace zorvan {

bool CheckExponentRange(int64_t e) {
    if (ExponentFits(e)) return true;
    ShowMessage(TMessageId::ExponentRange);
    return false;
}

}  // namespace zorvan
