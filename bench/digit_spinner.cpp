// TDigitSpinner: key filtering, the value read from the text, limits on exit and stepping.
#include "bench/digit_spinner.h"

#include <QApplication>
#include <QKeyEvent>
#include <QToolButton>
#include <QWheelEvent>

#include "platform/regional.h"
#include "platform/str_to_int.h"

namespace zorvan {
namespace {

constexpr int kButtonWidth = 15;
constexpr int kWheelNotch = 120;  // one notch of a usual mouse wheel, in eighths of a degree
constexpr char16_t kFirstPrintable = u' ';
constexpr char16_t kDelete = u'\x7f';

}  // namespace

TDigitSpinner::TDigitSpinner(QWidget* parent)
    : QLineEdit(parent), upButton_(new QToolButton(this)), downButton_(new QToolButton(this)) {
    // Without focus of their own, the buttons leave it in the edit, so a click does not trigger
    // the limit check in focusOutEvent.
    for (QToolButton* button : {upButton_, downButton_}) {
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRepeat(true);
        button->setCursor(Qt::ArrowCursor);
    }
    upButton_->setObjectName(QStringLiteral("UpButton"));
    downButton_->setObjectName(QStringLiteral("DownButton"));
    upButton_->setArrowType(Qt::UpArrow);
    downButton_->setArrowType(Qt::DownArrow);
    connect(upButton_, &QToolButton::clicked, this, [this] { StepBy(1); });
    connect(downButton_, &QToolButton::clicked, this, [this] { StepBy(-1); });
    // Keeps the text clear of the two buttons that resizeEvent lays over the right edge.
    setTextMargins(0, 0, kButtonWidth, 0);
}

void TDigitSpinner::SetLimits(int32_t minValue, int32_t maxValue) {
    minValue_ = minValue;
    maxValue_ = maxValue;
}

// Text that StrToInt refuses counts as the lower limit. With limits 2 and 1000 and an increment of
// 1, a step up from such text gives 3.
int32_t TDigitSpinner::Value() const {
    try {
        return StrToInt(text().toStdString());
    } catch (const EConvertError&) {
        return minValue_;
    }
}

// Equal limits mean no limit at all. The 64-bit type lets a sum beyond the int32 range arrive here
// intact and be clamped.
int64_t TDigitSpinner::CheckValue(int64_t value) const {
    if (maxValue_ == minValue_) return value;
    if (value < minValue_) return minValue_;
    if (value > maxValue_) return maxValue_;
    return value;
}

void TDigitSpinner::SetValue(int64_t value) { setText(QString::number(CheckValue(value))); }

// Text whose value is within the limits stays as typed; only a value outside them is rewritten.
void TDigitSpinner::ApplyLimitsOnExit() {
    const int32_t value = Value();
    if (CheckValue(value) != value) SetValue(value);
}

void TDigitSpinner::StepBy(int32_t steps) {
    // Widened before multiplying and adding, so a step near the ends of int32 cannot overflow
    // before SetValue clamps it.
    SetValue(static_cast<int64_t>(Value()) + static_cast<int64_t>(steps) * increment_);
}

// Judges single characters, not the whole text: "1-2" can be typed, and Value() deals with it. The
// separator is asked for at each call, so a change of regional settings takes effect at once.
bool TDigitSpinner::IsValidChar(QChar c) const {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return true;
    if (u == u'+' || u == u'-' || u == static_cast<unsigned char>(DecimalSeparator())) return true;
    // Editing keys that come with a control character (Backspace, Delete, ...) pass.
    return u < kFirstPrintable || u == kDelete;
}

void TDigitSpinner::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        // Stepping keys are handled before the character filter and accepted, so they do not
        // travel on to the parent widget.
        case Qt::Key_Up:
        case Qt::Key_Down:
            StepBy(event->key() == Qt::Key_Up ? 1 : -1);
            event->accept();
            return;
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            StepBy(event->key() == Qt::Key_PageUp ? kPageSteps : -kPageSteps);
            event->accept();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            QLineEdit::keyPressEvent(event);  // returnPressed(), no character
            return;
        default:
            break;
    }
    // Shortcuts (paste, select all, undo ...) are not typed characters.
    const bool shortcut =
        (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0;
    if (!shortcut) {
        // One refused character drops the whole key event. Keys without text, such as Left and
        // Home, skip the loop and reach the base class.
        for (QChar c : event->text()) {
            if (!IsValidChar(c)) {
                QApplication::beep();
                event->accept();
                return;
            }
        }
    }
    QLineEdit::keyPressEvent(event);
}

void TDigitSpinner::focusOutEvent(QFocusEvent* event) {
    // Runs before the base class, which emits editingFinished(), so listeners read the limited
    // value.
    ApplyLimitsOnExit();
    QLineEdit::focusOutEvent(event);
}

void TDigitSpinner::wheelEvent(QWheelEvent* event) {
    // Fine wheels and touchpads send parts of a notch, so the remainder is kept between events.
    // Three turns of 50 add up to 150, which gives one step and leaves 30. Division rounds toward
    // zero, so turning down works the same with negative numbers.
    wheelAngle_ += event->angleDelta().y();
    const int notches = wheelAngle_ / kWheelNotch;
    wheelAngle_ -= notches * kWheelNotch;
    if (notches != 0) StepBy(notches);
    // Accepted even when no full notch is reached, so a parent does not scroll meanwhile.
    event->accept();
}

void TDigitSpinner::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    // The buttons meet at half height, inside a one-pixel border. At height 25, half is 12: the
    // upper one covers rows 1 to 11, the lower one 12 to 23.
    const int half = height() / 2;
    upButton_->setGeometry(width() - kButtonWidth - 1, 1, kButtonWidth, half - 1);
    downButton_->setGeometry(width() - kButtonWidth - 1, half, kButtonWidth, height() - half - 1);
}

}  // namespace zorvan
