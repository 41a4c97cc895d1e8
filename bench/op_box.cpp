// TOpBox: creation, the handlers of its events and the display the runner writes through.
#include "bench/op_box.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <memory>
#include <utility>

#include "bench/application.h"
#include "bench/close_request.h"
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

TOpBox::TOpBox(QWidget* parent)
    : QWidget(parent),
      OpenUrl([this](const QUrl& page, TDoneOpening done) { OpenWithDesktop(this, page, std::move(done)); }) {
    CreateControls();
    ConnectHandlers();
    FormCreate();
    WatchCloseRequests(this);
}

TOpBox::~TOpBox() {
    // An opener of the help page still running is stopped before the window goes, so that its
    // report never reaches a window half destroyed.
    for (QProcess* opener : findChildren<QProcess*>()) {
        opener->disconnect();
        delete opener;
    }
}

void TOpBox::ConnectHandlers() {
    // Every handler the user starts; a close asked for meanwhile is carried out once it is done
    // (and any error box it raised is closed).
    const auto handle = [this](void (TOpBox::*handler)()) {
        return [this, handler] {
            RunHandler([this, handler] { (this->*handler)(); });
            if (closeRequested_ && !running_) {
                closeRequested_ = false;
                close();
            }
        };
    };
    connect(TestBtn, &QPushButton::clicked, this, handle(&TOpBox::TestBtnClick));
    connect(StopBtn, &QPushButton::clicked, this, handle(&TOpBox::StopBtnClick));
    connect(MoveBtn, &QPushButton::clicked, this, handle(&TOpBox::MoveBtnClick));
    connect(OpList, &QListWidget::itemDoubleClicked, this,
            [run = handle(&TOpBox::OpListDblClick)](QListWidgetItem*) { run(); });
    StaticText1->OnClick = handle(&TOpBox::StaticText1Click);
    // Enter in X, Y or the spinner is a press of "Do it".
    for (QLineEdit* edit : {Edit1, Edit2, static_cast<QLineEdit*>(Maxdigits)})
        connect(edit, &QLineEdit::returnPressed, this, handle(&TOpBox::TestBtnClick));
    OpList->installEventFilter(this);
}

bool TOpBox::eventFilter(QObject* watched, QEvent* event) {
    // With no row selected the first Down selects the first row, not the one after the current.
    if (watched == OpList && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Down && key->modifiers() == Qt::NoModifier &&
            OpList->selectedItems().isEmpty() && OpList->count() > 0) {
            OpList->setCurrentRow(0);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TOpBox::RequestClose() {
    if (running_ || QApplication::activeModalWidget() != nullptr) {
        closeRequested_ = true;
        return;
    }
    close();
}

void TOpBox::closeEvent(QCloseEvent* event) {
    if (running_) {
        // The run's numbers and boxes are still on the stack: close when it has ended.
        closeRequested_ = true;
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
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
    struct RunMark {
        bool& running;
        explicit RunMark(bool& flag) : running(flag) { running = true; }
        ~RunMark() { running = false; }
        RunMark(const RunMark&) = delete;
        RunMark& operator=(const RunMark&) = delete;
    } mark(running_);
    zorvan::TestBtnClick(display);
}

void TOpBox::StopBtnClick() { zorvan::StopBtnClick(); }

void TOpBox::OpListDblClick() {
    LeaveSpinner(OpList);
    TestBtnClick();
}

void TOpBox::MoveBtnClick() {
    Edit1->setText(ResultS->toPlainText());
    // A long result shows from its first digit, not from its end where setText leaves the caret.
    Edit1->setCursorPosition(0);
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

QString HelpPageFailureText(const QUrl& page) {
    const QString where = page.isLocalFile() ? QDir::toNativeSeparators(page.toLocalFile()) : page.toString();
    return QStringLiteral("Can't open the help page: ") + where;
}

void OpenWithDesktop(QObject* owner, const QUrl& page, std::function<void(bool opened)> done) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        done(false);
        return;
    }
    auto* process = new QProcess(owner);
    // The opener's complaints are the box's business, not the terminal's.
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    // Told once: at the exit, at a failed start, or when the wait is over.
    auto report = std::make_shared<std::function<void(bool)>>(std::move(done));
    const auto tell = [report](bool opened) {
        if (!*report) return;
        const std::function<void(bool)> once = std::move(*report);
        *report = nullptr;
        once(opened);
    };
    QObject::connect(process, &QProcess::finished, process,
                     [process, tell](int code, QProcess::ExitStatus status) {
                         process->deleteLater();
                         tell(status == QProcess::NormalExit && code == 0);
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, tell](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart) return;
                         process->deleteLater();
                         tell(false);
                     });
    // Some openers stay until the browser they started is closed.
    QTimer::singleShot(kOpenerWaitMs, process, [tell] { tell(true); });
    process->start(opener, {page.toString()});
#else
    (void)owner;
    done(QDesktopServices::openUrl(page));
#endif
}

void TOpBox::StaticText1Click() {
    const QUrl page = HelpPageUrl();
    // A page missing from the disk would make the browser show an error of its own, or nothing.
    if ((page.isLocalFile() && !QFileInfo::exists(page.toLocalFile())) || !OpenUrl) {
        ShowHelpPageFailure(page);
        return;
    }
    OpenUrl(page, [box = QPointer<TOpBox>(this), page](bool opened) {
        if (opened || box == nullptr) return;
        box->ShowHelpPageFailure(page);
        // A close asked for while the box showed is carried out now that it is answered.
        if (box->closeRequested_ && !box->running_) {
            box->closeRequested_ = false;
            box->close();
        }
    });
}

void TOpBox::ShowHelpPageFailure(const QUrl& page) {
    QMessageBox box(QMessageBox::Warning, QString::fromLatin1(kApplicationTitle), HelpPageFailureText(page),
                    QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("HelpPageBox"));
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);  // the path can be copied from the box
    box.exec();
}

void TOpBox::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FitFramesToScale();
    if (placed_) return;
    placed_ = true;
    // A screen of another scale takes other frame sizes.
    if (QWindow* window = windowHandle())
        connect(window, &QWindow::screenChanged, this, [this] { FitFramesToScale(); });
    // Once the window system has put its frame around the window: 1292 by 732 is the outer size,
    // so the frame is taken from the client area; then the whole window is centred on its screen.
    QMetaObject::invokeMethod(
        this, [this] { PlaceOnScreen(); }, Qt::QueuedConnection);
}

QPoint PlacedFramePosition(const QSize& frame, const QRect& available) {
    // Centred as QRect::center() counts it: the centre pixel of an even length is the one before.
    const auto place = [](int start, int length, int size) {
        return size <= length ? start + (length - 1) / 2 - (size - 1) / 2 : start;
    };
    return {place(available.left(), available.width(), frame.width()),
            place(available.top(), available.height(), frame.height())};
}

void TOpBox::PlaceOnScreen() {
    QWindow* window = windowHandle();
    const QScreen* screen = this->screen();
    if (window == nullptr || screen == nullptr) return;
    const QMargins frame = window->frameMargins();
    resize(kOuterSize.width() - frame.left() - frame.right(),
           kOuterSize.height() - frame.top() - frame.bottom());
    window->setFramePosition(PlacedFramePosition(kOuterSize, screen->availableGeometry()));
}

}  // namespace zorvan
