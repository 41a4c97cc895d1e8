// Default and installable handlers for the engine's modal message box, one installed handler per thread.
#include "message_box.h"

#include <cstdio>
#include <string>
#include <utility>

namespace zorvan {
namespace {

MessageHandler& InstalledHandler() {
    thread_local MessageHandler handler;
    return handler;
}

}  // namespace

void ShowMessage(std::string_view text, int code) {
    MessageHandler& handler = InstalledHandler();
    if (handler) {
        handler(TMessage{text, code});
        return;
    }
    std::string line(text);
    std::fprintf(stderr, "%s\n", line.c_str());
}

MessageHandler SetMessageHandler(MessageHandler handler) {
    return std::exchange(InstalledHandler(), std::move(handler));
}

}  // namespace zorvan
