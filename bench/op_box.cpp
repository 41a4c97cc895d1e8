// TOpBox: creation, the handlers of its events and the display the runner writes through.
#include "bench/op_box.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <QWindow>

#include "bench/application.h"
#include "bench/digit_spinner.h"
#include "bench/runner.h"
#include "platform/regional.h"

#ifndef ZORVAN_HELP_URL
#define ZORVAN_HELP_URL ""
#endif
#ifndef ZORVAN_HELP_RELATIVE_PATH
#define ZORVAN_HELP_RELATIVE_PATH "../share/doc/Zorvan/zorvan-help.html"
#endif

namespace zorvan {
namespace {

// The window as the runner sees it: four inputs and the display fields.
class TOpBoxDisplay : public TRunnerDisplay {
public:
    explicit TOpBoxDisplay(TOpBox& box) : box_(box) {}

    std::string XText() const override { return ToEngineText(box_.Edit1->text()); }
    std::string YText() const override { return ToEngineText(box_.Edit2->text()); }
    int32_t OperationIndex() const override {
        const QListWidgetItem* item = box_.OpList->currentItem();
        return item != nullptr && item->isSelected() ? box_.OpList->currentRow() : -1;
    }
    int32_t MaxDigits() const override { return box_.Maxdigits->Value(); }

    void SetField(TDisplayField field, const std::string& text) override {
        const QString shown = FromEngineText(text);
        switch (field) {
            case TDisplayField::N1NormLbl:
                TOpBox::SetDisplayText(box_.N1NormLbl, shown);
                break;
            case TDisplayField::N1SciLbl:
                TOpBox::SetDisplayText(box_.N1SciLbl, shown);
                break;
            case TDisplayField::N2NormLbl:
                TOpBox::SetDisplayText(box_.N2NormLbl, shown);
                break;
            case TDisplayField::N2SciLbl:
                TOpBox::SetDisplayText(box_.N2SciLbl, shown);
                break;
            case TDisplayField::ResultN:
                box_.ResultN->setPlainText(shown);
                break;
            case TDisplayField::ResultS:
                box_.ResultS->setPlainText(shown);
                break;
            case TDisplayField::AllocLbl:
                box_.AllocLbl->setText(shown);
                box_.AllocLbl->adjustSize();
                break;
        }
    }
    void EnableMoveBtn() override { box_.MoveBtn->setEnabled(true); }
    void SetBusyCursor(bool busy) override {
        if (busy) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
        } else if (QApplication::overrideCursor() != nullptr) {
            QApplication::restoreOverrideCursor();
        }
    }
    void ShowStopBtn(bool shown) override {
        if (shown) {
            box_.StopBtn->show();
            box_.StopBtn->raise();
            box_.StopBtn->repaint();  // the division holds the thread: paint now, not later
        } else {
            box_.StopBtn->hide();
        }
    }

private:
    TOpBox& box_;
};

}  // namespace

void TLinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && OnClick)
        OnClick();
}

TOpBox::TOpBox(QWidget* parent) : QWidget(parent) {
    CreateControls();
    ConnectHandlers();
    FormCreate();
}

void TOpBox::ConnectHandlers() {
    connect(TestBtn, &QPushButton::clicked, this, [this] { RunHandler([this] { TestBtnClick(); }); });
    connect(StopBtn, &QPushButton::clicked, this, [this] { RunHandler([this] { StopBtnClick(); }); });
    connect(MoveBtn, &QPushButton::clicked, this, [this] { RunHandler([this] { MoveBtnClick(); }); });
    connect(OpList, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem*) { RunHandler([this] { OpListDblClick(); }); });
    StaticText1->OnClick = [this] { RunHandler([this] { StaticText1Click(); }); };
}

void TOpBox::FormCreate() {
    StopBtn->move(StopBtn->x(), TestBtn->y());
    FeedRegionalSeparators();
    Edit1->setText(QStringLiteral("4") + QLatin1Char(DecimalSeparator()) + QStringLiteral("91234567891e-5"));
}

void TOpBox::LeaveSpinner(QWidget* newFocus) {
    if (focusWidget() != Maxdigits) return;
    Maxdigits->ApplyLimitsOnExit();
    newFocus->setFocus(Qt::OtherFocusReason);
}

void TOpBox::TestBtnClick() {
    LeaveSpinner(TestBtn);
    FeedRegionalSeparators();
    TOpBoxDisplay display(*this);
    zorvan::TestBtnClick(display);
}

void TOpBox::StopBtnClick() { zorvan::StopBtnClick(); }

void TOpBox::OpListDblClick() {
    LeaveSpinner(OpList);
    TestBtnClick();
}

void TOpBox::MoveBtnClick() {
    Edit1->setText(ResultS->toPlainText());
    SetDisplayText(N1NormLbl, ResultN->toPlainText());
    SetDisplayText(N1SciLbl, ResultS->toPlainText());
}

QUrl TOpBox::HelpPageUrl() {
    const QString configured = QStringLiteral(ZORVAN_HELP_URL);
    if (!configured.isEmpty()) return QUrl(configured);
    const QDir programDir(QCoreApplication::applicationDirPath());
    return QUrl::fromLocalFile(
        QDir::cleanPath(programDir.filePath(QStringLiteral(ZORVAN_HELP_RELATIVE_PATH))));
}

void TOpBox::StaticText1Click() {
    QDesktopServices::openUrl(HelpPageUrl());  // a failed request goes unreported
}

void TOpBox::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (placed_) return;
    placed_ = true;
    // Once the window system has put its frame around the window: 1292 by 732 is the outer size,
    // so the frame is taken from the client area; then the whole window is centred on its screen.
    QMetaObject::invokeMethod(
        this, [this] { PlaceOnScreen(); }, Qt::QueuedConnection);
}

void TOpBox::PlaceOnScreen() {
    QWindow* window = windowHandle();
    const QScreen* screen = this->screen();
    if (window == nullptr || screen == nullptr) return;
    const QMargins frame = window->frameMargins();
    resize(kOuterSize.width() - frame.left() - frame.right(),
           kOuterSize.height() - frame.top() - frame.bottom());
    const QPoint centre = screen->availableGeometry().center();
    window->setFramePosition(centre - QPoint((kOuterSize.width() - 1) / 2, (kOuterSize.height() - 1) / 2));
}

}  // namespace zorvan
