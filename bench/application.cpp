// The application object: the standard error box, engine message boxes and the user's separators.
#include "bench/application.h"

#include <QLocale>
#include <QMessageBox>

#include "platform/message_box.h"
#include "platform/regional.h"

namespace zorvan {
namespace {

constexpr char kFallbackDecimal = '.';
// A thousands separator outside ASCII (a no-break space, say) is read as a blank, which the
// parser removes anyway.
constexpr char kFallbackThousands = ' ';

// The locale's separator when it is one ASCII character, else `fallback`.
char AsciiSeparator(const QString& text, char fallback) {
    if (text.size() != 1 || text[0].unicode() >= 0x80 || text[0].unicode() < 0x20) return fallback;
    return static_cast<char>(text[0].unicode());
}

// While it lives, a busy cursor set by a run gives way to the usual arrow, so that a box the run
// shows is answered with the pointer the user knows; the busy cursor comes back afterwards.
class ArrowOverBox {
public:
    ArrowOverBox() : overridden_(QApplication::overrideCursor() != nullptr) {
        if (overridden_) QApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~ArrowOverBox() {
        if (overridden_) QApplication::restoreOverrideCursor();
    }
    ArrowOverBox(const ArrowOverBox&) = delete;
    ArrowOverBox& operator=(const ArrowOverBox&) = delete;

private:
    bool overridden_;
};

}  // namespace

TZorvanApplication::TZorvanApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // No display name: the toolkit would append it to every window's caption.
    setApplicationName(QString::fromLatin1(kApplicationTitle));
}

bool TZorvanApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowErrorBox(std::current_exception());
        return false;
    }
}

void ShowErrorBox(std::string_view message) {
    QMessageBox box(QMessageBox::Critical, QString::fromLatin1(kApplicationTitle),
                    FromEngineText(ErrorBoxText(message)), QMessageBox::Ok, QApplication::activeWindow());
    box.setObjectName(QStringLiteral("ErrorBox"));
    const ArrowOverBox arrow;
    box.exec();
}

void ShowErrorBox(const std::exception_ptr& error) { ShowErrorBox(ErrorMessageOf(error)); }

void InstallEngineMessageBox() {
    SetMessageHandler([](std::string_view text) {
        // A carriage return in an engine text starts a new line of the box.
        QString shown = FromEngineText(text);
        shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        QMessageBox box(QMessageBox::NoIcon, QString::fromLatin1(kApplicationTitle), shown, QMessageBox::Ok,
                        QApplication::activeWindow());
        box.setObjectName(QStringLiteral("EngineMessageBox"));
        const ArrowOverBox arrow;
        box.exec();
    });
}

void FeedRegionalSeparators() {
    const QLocale locale = QLocale::system();
    const char decimal = AsciiSeparator(locale.decimalPoint(), kFallbackDecimal);
    char thousands = AsciiSeparator(locale.groupSeparator(), kFallbackThousands);
    if (thousands == decimal) thousands = kFallbackThousands;
    // A locale whose pair could be mistaken for part of a number runs with the usual pair instead.
    if (!RegionalSeparatorsProblem(decimal, thousands).empty()) {
        SetRegionalSeparators(kFallbackDecimal, ',');
        return;
    }
    SetRegionalSeparators(decimal, thousands);
}

}  // namespace zorvan
