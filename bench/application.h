// The test bench's application object: the standard error box, engine message boxes, separators.
#pragma once

#include <QApplication>
#include <QString>
#include <exception>
#include <string>
#include <string_view>

#include "bench/runner.h"

namespace zorvan {

// The application's title: the caption of the standard error box and of engine message boxes.
inline constexpr char kApplicationTitle[] = "Zorvan";

// The toolkit's application object with the standard box for an error that escapes a handler.
class TZorvanApplication : public QApplication {
public:
    TZorvanApplication(int& argc, char** argv);
    // Delivers the event; an error escaping its handler is shown in the standard error box and
    // the loop goes on with the next message.
    bool notify(QObject* receiver, QEvent* event) override;
};

// The standard error box: ErrorBoxText(message) under the application's title, with an error
// icon and an OK button; modal, returns when it is closed. A quoted text longer than the box
// shows its start and an ellipsis; the whole text is then the box's detailed text. Ctrl+C in the
// box copies the whole text.
void ShowErrorBox(std::string_view message);

// Shows the error held by `error` in the standard error box.
void ShowErrorBox(const std::exception_ptr& error);

// Routes the engine's messages to modal boxes with an OK button (ShowMessage, platform layer).
void InstallEngineMessageBox();

// Feeds the user's decimal and thousands separators (QLocale::system()) to the engine. Called at
// start and whenever the window is about to read or write numbers.
void FeedRegionalSeparators();

// Runs one event handler of the window. An error that escapes it reaches the standard error box
// here, at the handler's edge, so it never unwinds through the toolkit's own frames.
template <class Handler>
void RunHandler(Handler&& handler) {
    try {
        handler();
    } catch (...) {
        ShowErrorBox(std::current_exception());
    }
}

// Engine texts are single-byte strings; the window keeps them as UTF-8.
inline std::string ToEngineText(const QString& text) { return text.toStdString(); }
inline QString FromEngineText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace zorvan
