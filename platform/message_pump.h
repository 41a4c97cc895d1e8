// The hook through which a long integer power lets the window process its pending messages.
#pragma once

#include <functional>

namespace zorvan {

using MessagePump = std::function<void()>;

// Processes the window's pending messages once; a no-op until a pump is installed.
void ProcessMessages();

// Installs `pump` (empty: back to the no-op) and returns the previous one.
MessagePump SetMessagePump(MessagePump pump);

}  // namespace zorvan
