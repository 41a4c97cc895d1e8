// The modal message box through which the engine reports the errors it detects itself.
#pragma once

#include <functional>
#include <string_view>

namespace zorvan {

// One engine message as its handler receives it: the fixed text that is shown, and the code the
// showing layer gave it (0 for a message without one). This layer gives codes no meaning: a layer
// above names them, and whoever installs a handler may read them to tell messages apart without
// comparing texts. It converts to its text, so a handler that shows only the text takes a
// std::string_view.
struct TMessage {
    std::string_view text;
    int code = 0;
    operator std::string_view() const noexcept { return text; }
};

// Receives one engine message. The window installs a real modal box, tests install a recorder;
// with no handler installed the text goes to standard error. Each thread has its own installed
// handler: a message goes to the handler of the thread whose operation shows it, and a new thread
// starts with none.
using MessageHandler = std::function<void(const TMessage& message)>;

// Shows `text`, carrying `code` beside it, through the calling thread's installed handler and
// returns when the user has dismissed it.
void ShowMessage(std::string_view text, int code = 0);

// Installs `handler` for the calling thread (an empty handler restores the standard-error default)
// and returns the handler that was installed before in that thread, so callers can put it back.
MessageHandler SetMessageHandler(MessageHandler handler);

}  // namespace zorvan
