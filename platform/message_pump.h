// The hook through which a long integer power lets the window process its pending messages.
#pragma once

#include <functional>

namespace zorvan {

using MessagePump = std::function<void()>;

// Processes the window's pending messages once through the calling thread's pump; a no-op until a
// pump is installed in that thread (each thread has its own, and a new thread starts with none).
void ProcessMessages();

// Installs `pump` for the calling thread (empty: back to the no-op) and returns its previous one.
MessagePump SetMessagePump(MessagePump pump);

}  // namespace zorvan
