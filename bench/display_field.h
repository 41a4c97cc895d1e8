// TReadoutField and the Copy actions of the window's read-out controls.
#pragma once

#include <QLabel>
#include <QString>

class QMenu;

namespace zorvan {

// The first pixel column a control placed like `control`, `height` pixels high, must not cover to
// its right: the left edge of the nearest shown sibling to its right that shares one of its
// rows, or the width of its parent.
int RightLimitOf(const QWidget* control, int height);

// A display field: a one-line static text that widens itself to fit its text, but never past
// the control to its right or the window's edge. A text too long for that room is drawn cut with
// an ellipsis; text() keeps the whole text, which then also shows in the tooltip (in lines of
// kTipLineLength characters) and goes into a copy.
class TReadoutField : public QLabel {
public:
    explicit TReadoutField(QWidget* parent = nullptr);

    // Sets the text and fits the field's width to it within its room.
    void SetFieldText(const QString& text);
    // Fits the width again, e.g. after the window changed its size.
    void FitWidth();
    // The text is wider than the field and drawn cut.
    bool IsCut() const { return cut_; }
    // The first pixel column the field must not cover: the left edge of the nearest control to
    // its right on its row, or the window's width.
    int RightLimit() const;

    static constexpr int kHeight = 17;
    static constexpr int kGap = 4;  // kept free between a cut field and the control to its right
    static constexpr qsizetype kTipLineLength = 100;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect TextArea() const;

    int naturalWidth_ = 0;
    QString shown_;  // the cut text with its ellipsis
    bool cut_ = false;
};

// The text a copy of `control` (a display field or a memo) puts on the clipboard: its selection,
// or its whole text when nothing is selected or the field is drawn cut. Plain text, as held.
QString CopyText(const QWidget* control);

// Puts CopyText(control) on the clipboard.
void CopyToClipboard(const QWidget* control);

// The context menu of `control`: a display field gets one action "Copy"; a memo its usual edit
// menu, whose "Copy" also works without a selection. The caller owns the menu.
QMenu* CreateCopyMenu(QWidget* control);

// Gives `control` the Copy actions: the context menu above, and Ctrl+C while it has the focus.
void InstallCopyActions(QWidget* control);

}  // namespace zorvan
