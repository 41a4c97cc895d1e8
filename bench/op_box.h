// TOpBox: the test bench's main window, its controls by name and its event handlers.
#pragma once

#include <QLabel>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QUrl>
#include <QWidget>
#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "bench/display_field.h"

class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace zorvan {

class TDigitSpinner;

// Where a window of the outer size `frame` goes on a screen whose free area is `available`: on
// each axis centred where it fits, else at the area's top-left, so its top-left corner is never
// off the screen.
QPoint PlacedFramePosition(const QSize& frame, const QRect& available);

// The desktop's way to open `page`. Where pages are opened by the program xdg-open, it is looked
// for on PATH and run, and `done` learns whether it exited with status 0 (false at once when it
// is missing or cannot start); an opener still running after kOpenerWaitMs is taken to have
// opened the page. Elsewhere QDesktopServices::openUrl's answer is given at once. The opener's
// process belongs to `owner`.
void OpenWithDesktop(QObject* owner, const QUrl& page, std::function<void(bool opened)> done);
inline constexpr int kOpenerWaitMs = 5000;

// The text of the box that says the help page did not open.
QString HelpPageFailureText(const QUrl& page);

// A static text that runs a handler when clicked (the footer link).
class TLinkLabel : public QLabel {
public:
    using QLabel::QLabel;
    std::function<void()> OnClick;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

class TOpBox : public QWidget {
public:
    explicit TOpBox(QWidget* parent = nullptr);
    ~TOpBox() override;
    TOpBox(const TOpBox&) = delete;
    TOpBox& operator=(const TOpBox&) = delete;

    // Handlers (the runner's TestBtnClick and StopBtnClick are in bench/runner.h).
    void FormCreate();
    void TestBtnClick();
    void StopBtnClick();
    void OpListDblClick();
    void MoveBtnClick();
    void StaticText1Click();

    // Sets a display field's text and widens or narrows the field to fit it within its room.
    static void SetDisplayText(TReadoutField* field, const QString& text);

    // The address the footer link opens: the build setting ZORVAN_HELP_URL, or by default the
    // help page installed with the program.
    static QUrl HelpPageUrl();

    // Asks the desktop to open a page and calls `done` with whether it opened, at once or later
    // (when the opener has exited), never blocking the window. OpenWithDesktop unless replaced
    // (the tests replace it).
    using TDoneOpening = std::function<void(bool opened)>;
    std::function<void(const QUrl& page, TDoneOpening done)> OpenUrl;

    // The font families the layout asks for, in order of preference; a control's font is the
    // first of them at hand. Setting them affects windows created afterwards (the tests force a
    // fallback with it); an empty list restores the usual families.
    static void SetFontFamilies(const QStringList& families);
    static QStringList FontFamilies();

    // A close request during a run (from a message box of the engine, say) is kept and carried
    // out when the run has ended; at any other time the window closes at once.
    void RequestClose();
    bool CloseRequested() const { return closeRequested_; }

    // Controls, named as in the window's layout.
    QLabel* Label7 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLabel* Label1 = nullptr;
    TReadoutField* N1NormLbl = nullptr;
    QLabel* Label2 = nullptr;
    TReadoutField* N1SciLbl = nullptr;
    QLabel* Label8 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLabel* Label3 = nullptr;
    TReadoutField* N2NormLbl = nullptr;
    QLabel* Label4 = nullptr;
    TReadoutField* N2SciLbl = nullptr;
    QPushButton* TestBtn = nullptr;
    QPushButton* StopBtn = nullptr;
    QLabel* Label9 = nullptr;
    TDigitSpinner* Maxdigits = nullptr;
    QLabel* Result = nullptr;
    QLabel* Label5 = nullptr;
    QPlainTextEdit* ResultN = nullptr;
    QLabel* Label6 = nullptr;
    QPlainTextEdit* ResultS = nullptr;
    QPushButton* MoveBtn = nullptr;
    QLabel* AllocLbl = nullptr;
    QLabel* Label10 = nullptr;
    QListWidget* OpList = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    TLinkLabel* StaticText1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();  // op_box_layout.cpp: every control at its place with its look
    void SetTabOrder();
    // Narrows the fonts of labels and buttons whose text would not fit their room.
    void FitTextsToTheirRoom();
    void ConnectHandlers();
    // Takes the focus from the spinner so that its limits apply before a run reads it.
    void LeaveSpinner(QWidget* newFocus);
    void PlaceOnScreen();
    // At a fractional scale, widens and heightens the scrolled controls by the least that puts
    // their right and bottom frame lines on whole device pixels; at whole scales they keep their
    // layout sizes.
    void FitFramesToScale();
    void ShowHelpPageFailure(const QUrl& page);
    // The four display fields of X and Y.
    std::array<TReadoutField*, 4> DisplayFields() const { return {N1NormLbl, N1SciLbl, N2NormLbl, N2SciLbl}; }

    static constexpr QSize kOuterSize{1292, 732};

    // The scrolled controls with their layout sizes.
    std::vector<std::pair<QWidget*, QSize>> framed_;
    bool placed_ = false;
    bool running_ = false;         // a run of the operation is under way
    bool closeRequested_ = false;  // a close request waits for the run's end
};

}  // namespace zorvan
