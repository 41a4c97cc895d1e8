// The modal message box through which the engine reports the errors it detects itself.
#pragma once

#include <functional>
#include <string_view>

namespace zorvan {

// Receives the fixed text of one engine message. The window installs a real modal box,
// tests install a recorder; with no handler installed the text goes to standard error.
// Each thread has its own installed handler: a message goes to the handler of the thread whose
// operation shows it, and a new thread starts with none.
using MessageHandler = std::function<void(std::string_view text)>;

// Shows `text` through the calling thread's installed handler and returns when the user has dismissed it.
void ShowMessage(std::string_view text);

// Installs `handler` for the calling thread (an empty handler restores the standard-error default)
// and returns the handler that was installed before in that thread, so callers can put it back.
MessageHandler SetMessageHandler(MessageHandler handler);

}  // namespace zorvan
