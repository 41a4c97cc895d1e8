// The application object: the standard error box, engine message boxes and the user's separators.
#include "bench/application.h"

#include <QClipboard>
#include <QKeyEvent>
#include <QLocale>
#include <QMessageBox>
#include <QTextEdit>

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

// The most characters of a quoted text (an operand the error names) the error box shows; a
// longer one shows its start and an ellipsis, as a cut display field does, so that the box stays
// on the screen.
constexpr qsizetype kQuotedShown = 60;

// `text` with its quoted part, from the first single quote to the last, shortened to
// kQuotedShown characters and an ellipsis; `text` itself when the part is not longer.
QString ShortenedQuote(const QString& text) {
    const qsizetype open = text.indexOf(QLatin1Char('\''));
    const qsizetype close = text.lastIndexOf(QLatin1Char('\''));
    if (open < 0 || close - open - 1 <= kQuotedShown) return text;
    qsizetype end = open + 1 + kQuotedShown;
    if (text[end - 1].isHighSurrogate()) --end;  // a character is not split in two
    return text.left(end) + QChar(0x2026) + text.mid(close);
}

// While it lives, Ctrl+C anywhere in `box` puts `text` on the clipboard, except in the box's
// details while they hold a selection, which copy it themselves.
class TBoxCopy : public QObject {
public:
    TBoxCopy(QWidget& box, const QString& text) : box_(box), text_(text) { qApp->installEventFilter(this); }
    ~TBoxCopy() override { qApp->removeEventFilter(this); }
    TBoxCopy(const TBoxCopy&) = delete;
    TBoxCopy& operator=(const TBoxCopy&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) return false;
        if (!static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) return false;
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (widget == nullptr || widget->window() != &box_) return false;
        const auto* details = qobject_cast<const QTextEdit*>(widget);
        if (details == nullptr) details = qobject_cast<const QTextEdit*>(widget->parentWidget());
        if (details != nullptr && details->textCursor().hasSelection()) return false;
        event->accept();
        if (event->type() == QEvent::KeyPress) QApplication::clipboard()->setText(text_);
        return true;
    }

private:
    QWidget& box_;
    const QString& text_;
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
    const QString whole = FromEngineText(ErrorBoxText(message));
    const QString shown = ShortenedQuote(whole);
    QMessageBox box(QMessageBox::Critical, QString::fromLatin1(kApplicationTitle), shown, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setObjectName(QStringLiteral("ErrorBox"));
    // A shortened text is whole behind "Show Details..."; Ctrl+C copies it whole, as from a cut
    // display field (a selection in the details is copied by the details themselves).
    if (shown != whole) box.setDetailedText(whole);
    const TBoxCopy copy(box, whole);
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
