// TDigitSpinner: the window's digit spinner, a one-line edit with two arrow buttons and soft limits.
//
// Rules: typed characters other than the digits, '+', '-' and the regional decimal separator are
// refused with a beep (control characters pass); pasting is allowed. Enter types nothing: it
// emits returnPressed(). Value() is the integer in the text, or MinValue() when the text is not an
// integer. Losing the focus replaces a value outside the limits by the nearer limit and leaves
// any other text alone, so a text like "1.5" stays. The arrow buttons, the Up and Down keys and
// each notch of the mouse wheel step by Increment() within the limits; PageUp and PageDown step
// by kPageSteps increments.
#pragma once

#include <QLineEdit>

class QToolButton;

namespace zorvan {

class TDigitSpinner : public QLineEdit {
public:
    explicit TDigitSpinner(QWidget* parent = nullptr);

    int32_t MinValue() const { return minValue_; }
    int32_t MaxValue() const { return maxValue_; }
    int32_t Increment() const { return increment_; }
    void SetLimits(int32_t minValue, int32_t maxValue);
    void SetIncrement(int32_t increment) { increment_ = increment; }

    int32_t Value() const;
    // Text := the value held within the limits.
    void SetValue(int64_t value);
    // What losing the focus does: a value outside the limits becomes the nearer limit.
    void ApplyLimitsOnExit();
    void StepBy(int32_t steps);

    static constexpr int32_t kPageSteps = 10;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The value held within the limits (no limits when both are equal).
    int64_t CheckValue(int64_t value) const;
    bool IsValidChar(QChar c) const;

    int32_t minValue_ = 0;
    int32_t maxValue_ = 0;
    int32_t increment_ = 1;
    int wheelAngle_ = 0;  // wheel turn not yet stepped, in eighths of a degree
    QToolButton* upButton_;
    QToolButton* downButton_;
};

}  // namespace zorvan
