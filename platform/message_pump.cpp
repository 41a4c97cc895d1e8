// The installable message pump; a no-op by default.
#include "message_pump.h"

#include <utility>

namespace zorvan {
namespace {

MessagePump& InstalledPump() {
    static MessagePump pump;
    return pump;
}

}  // namespace

void ProcessMessages() {
    if (const MessagePump& pump = InstalledPump()) pump();
}

MessagePump SetMessagePump(MessagePump pump) { return std::exchange(InstalledPump(), std::move(pump)); }

}  // namespace zorvan
