// The precision check of the operations that take a precision from their caller.
#include "float/precision.h"

#include "float/messages.h"
#include "platform/message_box.h"

namespace zorvan {

std::string PrecisionTooLargeMessage() { return std::string(kMsgPrecisionTooLarge); }

bool TPrecisionRequest::Accepts(int64_t p) const {
    if (p < 1) {
        ShowMessage(TMessageId::Precision);
        return false;
    }
    if (p > kMaxPrecision && Depth() == 1) {
        ShowMessage(TMessageId::PrecisionTooLarge);
        return false;
    }
    return true;
}

}  // namespace zorvan
