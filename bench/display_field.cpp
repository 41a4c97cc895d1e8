// TReadoutField: width within its room, the cut text with an ellipsis; the Copy actions.
#include "bench/display_field.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <algorithm>
#include <climits>

namespace zorvan {
namespace {

constexpr int kTextSlack = 2;  // beside the text, so that its last letter is never touched

// `text` in lines of kTipLineLength characters, so that the tooltip of a long number stays on
// the screen instead of running thousands of pixels to the right.
QString TipText(const QString& text) {
    QString tip;
    // Room for one line break per full line. A 250-character text asks for 252 and gets its breaks
    // at 100 and 200.
    tip.reserve(text.size() + text.size() / TReadoutField::kTipLineLength);
    for (qsizetype at = 0; at < text.size(); at += TReadoutField::kTipLineLength) {
        // The break goes before each piece but the first, so a text of exactly 100 characters
        // stays one line with no empty line after it.
        if (at > 0) tip += QLatin1Char('\n');
        tip += text.mid(at, TReadoutField::kTipLineLength);
    }
    return tip;
}

// Handles the context menu and Ctrl+C of one control.
class TCopyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* control = qobject_cast<QWidget*>(watched);
        if (control == nullptr) return false;
        switch (event->type()) {
            case QEvent::ShortcutOverride:
                // Ctrl+C belongs to the control with the focus, not to any shortcut of the window.
                if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
                    // Accepting the override makes Qt deliver the key as an ordinary KeyPress,
                    // which the next case turns into the copy.
                    event->accept();
                    return true;
                }
                return false;
            case QEvent::KeyPress:
                if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
                    CopyToClipboard(control);
                    return true;
                }
                return false;
            case QEvent::ContextMenu: {
                QMenu* menu = CreateCopyMenu(control);
                menu->exec(static_cast<QContextMenuEvent*>(event)->globalPos());
                // exec() returns once the menu is closed, and the chosen action has run by then.
                // CreateCopyMenu hands over ownership, so the menu is deleted here.
                delete menu;
                return true;
            }
            default:
                return false;
        }
    }
};

}  // namespace

TReadoutField::TReadoutField(QWidget* parent) : QLabel(parent) {}

int RightLimitOf(const QWidget* control, int height) {
    const QWidget* parent = control->parentWidget();
    // INT_MAX stands for no limit.
    if (parent == nullptr) return INT_MAX;
    int limit = parent->width();
    const int top = control->y();
    const int bottom = control->y() + height;  // one past the control's last row
    for (const QWidget* sibling : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // isVisibleTo() asks whether the sibling would show along with the parent, so the limit
        // also holds while the window is being built and is not on the screen yet.
        if (sibling == control || !sibling->isVisibleTo(parent) || sibling->x() <= control->x()) continue;
        const QRect place = sibling->geometry();
        // QRect::bottom() is the last row itself, while `bottom` is one past it, hence < beside
        // >=. A control at y 48, 17 high, covers rows 48 to 64: a sibling starting at 64 limits
        // it, one starting at 65 does not.
        if (place.top() < bottom && place.bottom() >= top) limit = std::min(limit, place.left());
    }
    return limit;
}

QRect TReadoutField::TextArea() const { return contentsRect().adjusted(margin(), 0, -margin(), 0); }

// Uses kHeight, not height(), because FitWidth asks for the limit before it has given the field
// that height.
int TReadoutField::RightLimit() const { return RightLimitOf(this, kHeight); }

void TReadoutField::SetFieldText(const QString& text) {
    setText(text);
    // Measured once and kept, so FitWidth can run again on a resize. The font must be set before
    // the text, as a later font change is not measured here.
    naturalWidth_ = fontMetrics().horizontalAdvance(text) + 2 * margin() + kTextSlack;
    FitWidth();
}

void TReadoutField::FitWidth() {
    const int room = RightLimit() - x();
    cut_ = naturalWidth_ > room;
    // With x 80 and a limit of 480 the room is 400: a natural width of 400 is shown whole, 401 is
    // cut and the field becomes 396 wide. A field starting at or beyond its limit gets width 0,
    // not a negative one.
    resize(cut_ ? std::max(0, room - kGap) : naturalWidth_, kHeight);
    setToolTip(cut_ ? TipText(text()) : QString());
    // Must follow resize(), since TextArea() is taken from the new width.
    shown_ = cut_ ? fontMetrics().elidedText(text(), Qt::ElideRight, TextArea().width()) : QString();
    update();
}

void TReadoutField::paintEvent(QPaintEvent* event) {
    // QLabel would draw the whole text and clip it, so a cut field draws shown_ itself. That
    // drawing shows no selection, which is why CopyText ignores one in a cut field.
    if (!cut_) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(TextArea(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown_);
}

QString CopyText(const QWidget* control) {
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(control)) {
        const QTextCursor cursor = memo->textCursor();
        if (!cursor.hasSelection()) return memo->toPlainText();
        QString selected = cursor.selectedText();
        // selectedText() marks line ends with Unicode separators instead of newlines; other
        // programs expect newlines in pasted text.
        selected.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        selected.replace(QChar::LineSeparator, QLatin1Char('\n'));
        return selected;
    }
    // Tested before the plain QLabel below, which a TReadoutField also is.
    if (const auto* field = dynamic_cast<const TReadoutField*>(control)) {
        if (!field->IsCut() && field->hasSelectedText()) return field->selectedText();
        return field->text();
    }
    if (const auto* label = qobject_cast<const QLabel*>(control)) return label->text();
    return {};
}

void CopyToClipboard(const QWidget* control) { QApplication::clipboard()->setText(CopyText(control)); }

QMenu* CreateCopyMenu(QWidget* control) {
    const QString copyText = QStringLiteral("Copy");
    if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
        QMenu* menu = memo->createStandardContextMenu();
        for (QAction* action : menu->actions()) {
            // Drops the shortcut after the tab and then the mnemonic mark: "&Copy\tCtrl+C" becomes
            // "Copy".
            QString shown = action->text().section(QLatin1Char('\t'), 0, 0);
            shown.remove(QLatin1Char('&'));
            // Either the object name or the text is enough, so a translated Copy is still found by
            // its name.
            if (action->objectName() != QLatin1String("edit-copy") && shown != copyText) continue;
            // The memo's own Copy needs a selection; this one copies the whole text without.
            QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
            QObject::connect(action, &QAction::triggered, memo, [memo] { CopyToClipboard(memo); });
            action->setEnabled(true);
            return menu;
        }
        // Reached when the standard menu holds no action recognised as Copy.
        menu->addAction(copyText, memo, [memo] { CopyToClipboard(memo); });
        return menu;
    }
    auto* menu = new QMenu(control);
    menu->addAction(copyText, control, [control] { CopyToClipboard(control); });
    return menu;
}

// The control is the filter's parent, so the filter lives as long as the control and needs no
// other owner.
void InstallCopyActions(QWidget* control) { control->installEventFilter(new TCopyFilter(control)); }

}  // namespace zorvan
