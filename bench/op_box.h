// TOpBox: the test bench's main window, its controls by name and its event handlers.
#pragma once

#include <QLabel>
#include <QSize>
#include <QWidget>
#include <functional>

class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace zorvan {

class TDigitSpinner;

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

    // Handlers (the runner's TestBtnClick and StopBtnClick are in bench/runner.h).
    void FormCreate();
    void TestBtnClick();
    void StopBtnClick();
    void OpListDblClick();
    void MoveBtnClick();
    void StaticText1Click();

    // Sets a display field's text and widens or narrows the field to fit it.
    static void SetDisplayText(QLabel* field, const QString& text);

    // The address the footer link opens: the build setting ZORVAN_HELP_URL, or by default the
    // help page installed with the program.
    static QUrl HelpPageUrl();

    // Controls, named as in the window's layout.
    QLabel* Label7 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* N1NormLbl = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* N1SciLbl = nullptr;
    QLabel* Label8 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* N2NormLbl = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* N2SciLbl = nullptr;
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

private:
    void CreateControls();  // op_box_layout.cpp: every control at its place with its look
    void SetTabOrder();
    void ConnectHandlers();
    // Takes the focus from the spinner so that its limits apply before a run reads it.
    void LeaveSpinner(QWidget* newFocus);
    void PlaceOnScreen();

    static constexpr QSize kOuterSize{1292, 732};

    bool placed_ = false;
};

}  // namespace zorvan
