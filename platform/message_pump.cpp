// The installable message pump, one per thread; a no-op by default.
#include "message_pump.h"

#include <utility>

namespace zorvan {
namespace {

MessagePump& InstalledPump() {
    thread_local MessagePump pump;
    return pump;
}

}  // namespace

void ProcessMessages() {
    if (const MessagePump& pump = InstalledPump()) pump();
}

MessagePump SetMessagePump(MessagePump pump) { return std::exchange(InstalledPump(), std::move(pump)); }

}  // namespace zorvan
