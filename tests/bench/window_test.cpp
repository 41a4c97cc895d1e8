// Window tests, headless: controls and their places, tab order, spinner, runs, the error boxes.
#include <QClipboard>
#include <QDesktopServices>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include "bench/digit_spinner.h"
#include "bench/op_box.h"
#include "support/test_support.h"
#include "window_support.h"

namespace zorvan {
namespace {

::testing::Environment* const kQt = ::testing::AddGlobalTestEnvironment(new testing::QtEnvironment("C"));

// Receives the addresses the window asks the desktop to open.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Kept in order of arrival, so a second request from one click would show as a second entry.
    QList<QUrl> urls;
public slots:
    void Open(const QUrl& url) { urls.push_back(url); }
};

// Each test gets its own window from the base fixture, so a selected row, a typed operand or an
// enabled button can't leak into the next test.
class WindowTest : public testing::OpBoxTest {
protected:
    // Makes `row` current, which is the row a press of "Do it" then runs, and scrolls it into the
    // visible part of the list.
    void SelectRow(int row) {
        box->OpList->setCurrentRow(row);
        box->OpList->scrollToItem(box->OpList->item(row));
    }
    static QString Field(QLabel* l) { return l->text(); }
};

// The expected state of one control in a window nobody has touched. Positions are relative to the
// control's parent, as QWidget::pos() gives them.
struct ControlCase {
    const char* name;
    // A height of -1 is not compared at all. For a label with width -1 the test checks instead
    // that the text fits.
    int left, top, width, height;  // width -1: the control sizes itself to its text
    // nullptr skips the text check; the list and the memo have their contents compared in a test
    // of their own.
    const char* text;
    // Compared with QFont::pixelSize(), which is -1 for a font sized in points, so the controls'
    // fonts must be set in pixels.
    int pixelHeight;
    bool bold;
};

// Names are the controls' object names, by which findChild looks them up. TestBtn and StopBtn
// share one rectangle on purpose: the two are swapped by showing and hiding StopBtn.
const ControlCase kControls[] = {
    {"Label7", 8, 24, -1, -1, "X", 16, true},
    {"Edit1", 24, 24, 433, 24, "4.91234567891e-5", 11, false},
    {"Label1", 24, 48, -1, -1, "Normal", 11, false},
    {"N1NormLbl", 80, 48, -1, 17, "xxx", 12, true},
    {"Label2", 24, 64, -1, -1, "Scientific", 11, false},
    {"N1SciLbl", 80, 64, -1, 17, "xxx", 12, true},
    {"Label8", 8, 112, -1, -1, "Y", 16, true},
    {"Edit2", 24, 112, 433, 24, "41", 11, false},
    {"Label3", 24, 136, -1, -1, "Normal", 11, false},
    {"N2NormLbl", 88, 136, -1, 17, "xxx", 12, true},
    {"Label4", 24, 160, -1, -1, "Scientific", 11, false},
    {"N2SciLbl", 88, 160, -1, 17, "xxx", 12, true},
    {"TestBtn", 16, 208, 89, 25, "Do it", 11, false},
    {"StopBtn", 16, 208, 89, 25, "Stop", 12, true},
    {"Label9", 187, 216, 145, 25, "Max digits to display", 16, false},
    {"Maxdigits", 336, 216, 57, 35, "30", 16, false},
    {"Result", 16, 264, -1, -1, "Result", 16, true},
    {"Label5", 16, 288, -1, -1, "Normal", 11, false},
    {"ResultN", 56, 288, 402, 65, "", 11, false},
    {"Label6", 8, 360, -1, -1, "Scientific", 11, false},
    {"ResultS", 56, 360, 402, 65, "", 11, false},
    {"MoveBtn", 56, 440, 105, 25, "Move result to X", 11, false},
    {"AllocLbl", 59, 566, -1, -1, "Allocated memory:", 15, false},
    {"Label10", 488, 24, -1, -1, "Operation", 16, true},
    {"OpList", 480, 48, 329, 273, nullptr, 15, true},
    {"Memo1", 488, 336, 319, 193, nullptr, 11, false},
};

// Reads the text through whichever class the widget has, since QWidget offers no common accessor;
// a widget of another class gives an empty string.
QString TextOf(QWidget* w) {
    if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
    if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text();
    if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) return memo->toPlainText();
    return {};
}

TEST_F(WindowTest, ControlsAtCreation) {
    EXPECT_EQ(box->windowTitle(), "Zorvan (Version 2.0)");
    EXPECT_EQ(box->objectName(), "OpBox");
    EXPECT_EQ(box->frameGeometry().size(), QSize(1292, 732));
    EXPECT_EQ(box->frameGeometry().center(), box->screen()->availableGeometry().center());
    for (const ControlCase& c : kControls) {
        SCOPED_TRACE(c.name);
        auto* w = box->findChild<QWidget*>(c.name);
        // ASSERT, not EXPECT: the lines below dereference `w`, so a missing control has to end the
        // test here.
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->pos(), QPoint(c.left, c.top));
        if (c.width >= 0) {
            EXPECT_EQ(w->width(), c.width);
        }
        if (c.height >= 0) {
            EXPECT_EQ(w->height(), c.height);
        }
        if (c.text != nullptr) {
            EXPECT_EQ(TextOf(w), QString::fromLatin1(c.text));
        }
        EXPECT_EQ(w->font().pixelSize(), c.pixelHeight);
        EXPECT_EQ(w->font().bold(), c.bold);
        // A label that sizes itself has no fixed width to compare, because that depends on the
        // font found; it must only be wide enough for its own text.
        if (auto* label = qobject_cast<QLabel*>(w); label != nullptr && c.width < 0) {
            EXPECT_GE(w->width(), label->fontMetrics().horizontalAdvance(label->text())) << "text cut off";
        }
    }
    EXPECT_TRUE(dynamic_cast<TDigitSpinner*>(box->Maxdigits) != nullptr);
    // StopBtn lies exactly over TestBtn, so if it were visible now it would cover "Do it".
    EXPECT_FALSE(box->StopBtn->isVisible());
    EXPECT_FALSE(box->MoveBtn->isEnabled());
    EXPECT_EQ(box->N1NormLbl->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(box->Memo1->palette().color(QPalette::Base), QColor(255, 255, 221));
    EXPECT_EQ(box->ResultN->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(box->ResultS->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_TRUE(box->Label9->wordWrap());
    // The footer is 17 pixels high and fills the bottom edge, so its place is derived from the
    // window's inner size and not from the frame's.
    EXPECT_EQ(box->StaticText1->geometry(), QRect(0, box->height() - 17, box->width(), 17));
    EXPECT_TRUE(box->StaticText1->font().underline());
    EXPECT_EQ(box->StaticText1->cursor().shape(), Qt::PointingHandCursor);
}

// The caption a window manager shows (_NET_WM_NAME on X11): the toolkit appends " — " and the
// application's display name to a title that does not end with it, when a display name was set.
// Unset, the display name follows the application name; that tells the two apart.
QString ShownCaption(const QString& title) {
    const QString name = QCoreApplication::applicationName();
    // With an application name N, the display name now reads "N probe" if it was never set, and
    // keeps its own value if it was.
    QCoreApplication::setApplicationName(name + QStringLiteral(" probe"));
    const QString display = QGuiApplication::applicationDisplayName();
    const bool displayNameSet = display != QCoreApplication::applicationName();
    // The application object is shared by all tests of the program, so the name must be put back
    // before returning.
    QCoreApplication::setApplicationName(name);
    // With a display name "Zorvan" set, the title "Zorvan" would stay as it is, but "Zorvan
    // (Version 2.0)" would become "Zorvan (Version 2.0) — Zorvan" and fail the test below.
    if (!displayNameSet || title.endsWith(display)) return title;
    return title + QString::fromUtf8(" \u2014 ") + display;
}

TEST_F(WindowTest, CaptionIsTheTitleAlone) {
    EXPECT_EQ(ShownCaption(box->windowTitle()).toStdString(), "Zorvan (Version 2.0)");
    // The QWindow carries a title of its own, the one handed to the platform, so it is checked
    // besides the widget's. The handle exists because the fixture has shown the window.
    EXPECT_EQ(ShownCaption(box->windowHandle()->title()).toStdString(), "Zorvan (Version 2.0)");
    // The boxes keep the application's title.
    EXPECT_EQ(ShownCaption(QString::fromLatin1(kApplicationTitle)).toStdString(), "Zorvan");
}

TEST_F(WindowTest, OperationListAndExplanatoryText) {
    // The order is a contract: other tests pick operations by index, such as 0 for the sum, 3 for
    // the quotient and 9 for the comparison. Spacing counts too, and the last row holds a single
    // blank.
    const char* const rows[] = {"X + Y",
                                "X - Y",
                                "X * Y",
                                "X / Y",
                                "X^2",
                                "Sqrt(X)",
                                "1/X {Reciprocal}",
                                "Yth Power X^Y   {Y integer}",
                                "Yth Root  (X^1/Y)  {Y integer}",
                                "Compare X to Y",
                                "X^Y {Y floating point}",
                                "Log(X) {Natural log}",
                                "Log10(X)",
                                "Exp(X)",
                                "Pi",
                                "X RoundToPrec(Y) {Y= signif. digits}",
                                "X Round(Y) {Y = pos relative to dec. pt.}",
                                "X Trunc(Y) {Y = pos relative to dec. pt.}",
                                "X Floor(Y) {Y = pos relative to dec. pt.}",
                                "X Ceiling(Y){Y = pos relative to dec. pt.}",
                                " "};
    // Must hold before the loop, which indexes `rows` by the list's own count.
    ASSERT_EQ(box->OpList->count(), static_cast<int>(std::size(rows)));
    for (int i = 0; i < box->OpList->count(); ++i) EXPECT_EQ(box->OpList->item(i)->text(), rows[i]) << i;
    EXPECT_TRUE(box->OpList->selectedItems().isEmpty());

    // Compared word for word, with the spelling and the double and trailing blanks as shown. A
    // newline at the end of the memo would give an extra empty entry and fail.
    const QStringList memo = {
        "This is an investigaton of algorithms to manipulate  large ",
        "floating point numbers.   ",
        "",
        "Internally,  additions and subtractions shift number to align ",
        "virtual decimal points and the use \"big integer\" arithmetic to ",
        "perform the  operation.",
        "",
        "Multiplications simply multiply the numbers as if they were big ",
        "integers and then add the exponent values.",
        "",
        "Divide makes successive  guesses for quotient and compares ",
        "quotient X divisor to the input dividend. until the difference is ",
        "less than the number of significant digits to be displayed .   ",
    };
    EXPECT_EQ(box->Memo1->toPlainText().split('\n'), memo);
}

TEST_F(WindowTest, TabOrder) {
    // Starts at Edit1 and notes the focused control before each Tab, so `steps` names come back.
    // It needs the active window from the fixture: without one focusWidget() is null.
    const auto walk = [&](int steps) {
        QStringList names;
        box->Edit1->setFocus();
        for (int i = 0; i < steps; ++i) {
            names << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        return names;
    };
    // Eight stops and a ninth step that shows the order wrapping round to Edit1. Memo1 being
    // followed by OpList also shows that the memo passes Tab on instead of inserting it.
    EXPECT_EQ(walk(9), (QStringList{"Edit1", "Edit2", "TestBtn", "Maxdigits", "Memo1", "OpList", "ResultN",
                                    "ResultS", "Edit1"}));
    box->MoveBtn->setEnabled(true);
    box->StopBtn->show();
    // Tab skips hidden and disabled controls, so the two buttons appear in the order just now: ten
    // stops and the step back to Edit1.
    EXPECT_EQ(walk(11), (QStringList{"Edit1", "Edit2", "TestBtn", "Maxdigits", "Memo1", "StopBtn", "OpList",
                                     "ResultN", "ResultS", "MoveBtn", "Edit1"}));
}

TEST_F(WindowTest, SpinnerRules) {
    TDigitSpinner* spin = box->Maxdigits;
    // Letters and commas are dropped as they are typed: "4a2" gives 42 and "1,5" gives 15. On
    // leaving, an integer outside the limits is rewritten (5000 to 1000, -5 to 2). Text that is no
    // int stays as typed but counts as 2, as do "1.5" and 2147483648, which is one more than a
    // 32-bit int holds.
    const struct {
        const char* typed;
        const char* textAfterExit;
        int value;
    } cases[] = {
        {"5000", "1000", 1000}, {"-5", "2", 2}, {"1.5", "1.5", 2}, {"+7", "+7", 7},
        {"4a2", "42", 42},      {"x", "", 2},   {"1,5", "15", 15}, {"2147483648", "2147483648", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        spin->setFocus();
        spin->clear();
        QTest::keyClicks(spin, c.typed);
        box->Edit1->setFocus();  // the spinner loses the focus
        EXPECT_EQ(spin->text(), c.textAfterExit);
        EXPECT_EQ(spin->Value(), c.value);
    }

    // Enter types nothing (it runs "Do it"); pasting is not filtered.
    spin->setFocus();
    spin->setText("12");
    QTest::keyClick(spin, Qt::Key_Return);
    EXPECT_EQ(spin->text(), "12");
    // Home puts the caret before the "1", so Delete leaves "2"; the Backspace that follows has
    // nothing on its left and changes nothing.
    QTest::keyClick(spin, Qt::Key_Home);
    QTest::keyClick(spin, Qt::Key_Delete);
    EXPECT_EQ(spin->text(), "2");
    QTest::keyClick(spin, Qt::Key_Backspace);
    EXPECT_EQ(spin->text(), "2");
    spin->setText("12");
    QApplication::clipboard()->setText("3x");
    // The paste goes in at the caret, so "12" and "3x" make "123x". That is no integer, hence the
    // value 2.
    spin->end(false);
    QTest::keySequence(spin, QKeySequence::Paste);
    EXPECT_EQ(spin->text(), "123x");
    EXPECT_EQ(spin->Value(), 2);

    // Stepping by keys and by the arrow buttons stays within 2 .. 1000.
    const struct {
        const char* start;
        Qt::Key key;
        const char* after;
    } steps[] = {{"30", Qt::Key_Up, "31"}, {"1000", Qt::Key_Up, "1000"},   {"2", Qt::Key_Down, "2"},
                 {"1.5", Qt::Key_Up, "3"}, {"5000", Qt::Key_Down, "1000"}, {"abc", Qt::Key_Down, "2"}};
    for (const auto& s : steps) {
        spin->setText(s.start);
        QTest::keyClick(spin, s.key);
        EXPECT_EQ(spin->text(), s.after) << s.start;
    }
    spin->setText("999");
    Click(spin->findChild<QToolButton*>("UpButton"));
    // The second press meets the limit and must leave nothing behind, so that one press down gives
    // 999 again.
    Click(spin->findChild<QToolButton*>("UpButton"));
    EXPECT_EQ(spin->text(), "1000");
    Click(spin->findChild<QToolButton*>("DownButton"));
    EXPECT_EQ(spin->text(), "999");
}

TEST_F(WindowTest, DoItRunsWithTheSpinnerHeldInItsLimits) {
    // A 1 and 1000 zeros, 1001 digits in all. Its first 1000 characters are therefore 10 to the
    // power 999 written out.
    const std::string thousand = "1" + std::string(1000, '0');
    // "****" stands where the number needs more digits than allowed. 5000 is held at 1000, so
    // 1e1000 with 1001 digits fails and 1e999 with 1000 fits; -5 and 1.5 both count as 2, too few
    // for 123.
    const struct {
        const char* typed;
        const char* x;
        QString normal;
        const char* spinnerAfter;
    } cases[] = {
        {"5000", "1e1000", "****", "1000"},
        {"5000", "1e999", QString::fromStdString(thousand.substr(0, 1000)), "1000"},
        {"-5", "123", "****", "2"},
        {"1.5", "123", "****", "1.5"},
        {"3", "123", "123", "3"},
    };
    SelectRow(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        box->Edit1->setText(c.x);
        box->Maxdigits->setFocus();
        box->Maxdigits->clear();
        QTest::keyClicks(box->Maxdigits, c.typed);
        // The spinner still has the focus at this press, so the run itself depends on the limits
        // being applied in time.
        Click(box->TestBtn);
        EXPECT_EQ(box->N1NormLbl->text(), c.normal);
        EXPECT_EQ(box->Maxdigits->text(), c.spinnerAfter);
    }
}

TEST_F(WindowTest, DoItWithTheDefaultInputsAndMoveResultToX) {
    SelectRow(0);
    Click(box->TestBtn);
    EXPECT_EQ(Field(box->N1NormLbl), "0.0000491234567891");
    EXPECT_EQ(Field(box->N1SciLbl), "4.91234567891 E -5");
    EXPECT_EQ(Field(box->N2NormLbl), "41");
    EXPECT_EQ(Field(box->N2SciLbl), "4.1 E 1");
    EXPECT_EQ(box->ResultN->toPlainText(), "41.0000491234567891");
    EXPECT_EQ(box->ResultS->toPlainText(), "4.10000491234567891 E 1");
    // The amount differs from run to run, so only the form of the text is checked.
    EXPECT_TRUE(box->AllocLbl->text().contains(QRegularExpression("^Allocated memory: [0-9]+$")));
    EXPECT_GE(box->AllocLbl->width(), box->AllocLbl->fontMetrics().horizontalAdvance(box->AllocLbl->text()));
    EXPECT_GE(box->N1NormLbl->width(),
              box->N1NormLbl->fontMetrics().horizontalAdvance(Field(box->N1NormLbl)));
    EXPECT_TRUE(box->MoveBtn->isEnabled());

    Click(box->MoveBtn);
    // The Scientific result goes to the edit and to N1SciLbl, the Normal one to N1NormLbl, all
    // without a run.
    EXPECT_EQ(box->Edit1->text(), "4.10000491234567891 E 1");
    EXPECT_EQ(Field(box->N1SciLbl), "4.10000491234567891 E 1");
    EXPECT_EQ(Field(box->N1NormLbl), "41.0000491234567891");
    // Proves that the moved text, blanks around the E included, can be read back as an operand:
    // 41.0000491234567891 + 41 = 82.0000491234567891.
    Click(box->TestBtn);
    EXPECT_EQ(Field(box->N1NormLbl), "41.0000491234567891");
    EXPECT_EQ(box->ResultN->toPlainText(), "82.0000491234567891");
    EXPECT_TRUE(Messages().empty());

    // After a comparison the button copies the comparison text and the older Scientific result.
    SelectRow(9);
    Click(box->TestBtn);
    Click(box->MoveBtn);
    EXPECT_EQ(Field(box->N1NormLbl), "+1 (X>Y)");
    // The comparison wrote only the Normal result, so the Scientific one is still that of the sum
    // before it, 82.0000491234567891.
    EXPECT_EQ(box->Edit1->text(), "8.20000491234567891 E 1");
    EXPECT_TRUE(box->MoveBtn->isEnabled());
}

TEST_F(WindowTest, DoubleClickRunsTheRowUnderThePointerOnce) {
    box->Edit1->setText("12x5");  // every run shows one message
    QListWidgetItem* row = box->OpList->item(9);
    // The row must be in view first, or its rectangle would lie outside the viewport and the click
    // would miss it.
    box->OpList->scrollToItem(row);
    const QPoint at = box->OpList->viewport()->mapTo(box.get(), box->OpList->visualItemRect(row).center());
    // Sent to the QWindow, so the toolkit finds the widget under the point itself, as with a real
    // mouse; hence the position in window coordinates.
    QTest::mouseDClick(box->windowHandle(), Qt::LeftButton, {}, at);
    EXPECT_EQ(box->OpList->currentRow(), 9);
    EXPECT_EQ(box->ResultN->toPlainText(), "-1 (X<Y)");
    // One entry means one run: had the clicks of the double click started another, the message
    // would be here twice.
    EXPECT_EQ(Messages(), std::vector<std::string>{"Invalid character in number"});
}

TEST_F(WindowTest, ErrorInARunShowsTheStandardErrorBox) {
    SelectRow(6);
    box->Edit2->setText("1.5");
    testing::MessageBoxCloser closer;
    // The box runs its own event loop inside this call, so the closer must already exist; the
    // click returns once the box is closed.
    Click(box->TestBtn);
    EXPECT_EQ(closer.count, 1);
    EXPECT_EQ(closer.text, "'1.5' is not a valid integer value.");
    EXPECT_EQ(closer.title, "Zorvan");
    EXPECT_EQ(closer.icon, QMessageBox::Critical);
    // X was shown before Y was converted, so its label is filled while Y's still has its initial
    // "xxx".
    EXPECT_EQ(Field(box->N1NormLbl), "0.0000491234567891");
    EXPECT_EQ(Field(box->N2NormLbl), "xxx");
    EXPECT_EQ(box->ResultN->toPlainText(), "");
    EXPECT_FALSE(box->MoveBtn->isEnabled());

    // The loop goes on: the next press runs normally.
    box->Edit2->setText(" 41");
    Click(box->TestBtn);
    EXPECT_EQ(closer.count, 1);
    // This row takes Y as an integer: the leading blank is accepted and shown, and the Scientific
    // field is emptied.
    EXPECT_EQ(Field(box->N2NormLbl), " 41");
    EXPECT_EQ(Field(box->N2SciLbl), "");
    EXPECT_TRUE(box->MoveBtn->isEnabled());
}

// An error escaping an event handler reaches the application object's standard error box.
class ThrowingObject : public QObject {
public:
    // Throws for QEvent::User alone; the other events, which Qt sends by itself, keep their normal
    // handling.
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) throw std::runtime_error("Out of luck");
        return QObject::event(e);
    }
};

TEST_F(WindowTest, ApplicationShowsErrorsThatEscapeAHandler) {
    testing::MessageBoxCloser closer;
    ThrowingObject receiver;
    QEvent event(QEvent::User);
    // Called directly, so the exception passes through the application's own notify(), which
    // reports the event as not handled.
    EXPECT_FALSE(qApp->notify(&receiver, &event));
    EXPECT_EQ(closer.count, 1);
    // The box adds the full stop that the exception's text lacks.
    EXPECT_EQ(closer.text, "Out of luck.");
    EXPECT_EQ(closer.title, "Zorvan");
    EXPECT_EQ(closer.icon, QMessageBox::Critical);
}

TEST_F(WindowTest, EngineMessagesShowInModalBoxes) {
    InstallEngineMessageBox();
    testing::MessageBoxCloser closer;
    SelectRow(3);
    box->Edit2->setText("0");
    bool stopShown = false;
    // Starts as the arrow because having no override cursor while the box shows is just as good.
    Qt::CursorShape cursor = Qt::ArrowCursor;
    // These states exist only during the run, so they are read while the box is open and compared
    // after the click.
    closer.whileShown = [&] {
        stopShown = box->StopBtn->isVisible();
        if (QApplication::overrideCursor() != nullptr) cursor = QApplication::overrideCursor()->shape();
    };
    Click(box->TestBtn);
    recorder_ = std::make_unique<testing::MessageRecorder>();  // back to recording
    EXPECT_EQ(closer.count, 1);
    EXPECT_EQ(closer.text, "Can't divide by 0");
    EXPECT_EQ(closer.title, "Zorvan");
    EXPECT_EQ(closer.icon, QMessageBox::NoIcon);
    EXPECT_TRUE(closer.modal);
    EXPECT_TRUE(stopShown);
    EXPECT_EQ(cursor, Qt::ArrowCursor);  // the box is answered with the usual pointer
    EXPECT_FALSE(box->StopBtn->isVisible());
    // Override cursors form a stack; null means each one set during the run was also restored.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // After the refused division the result shown is X itself.
    EXPECT_EQ(box->ResultN->toPlainText(), Field(box->N1NormLbl));
}

TEST_F(WindowTest, FooterLinkOpensTheShippedHelpPage) {
    UrlCatcher catcher;
    box->OpenUrl = [&catcher](const QUrl& url, const TOpBox::TDoneOpening& done) {
        catcher.Open(url);
        // Reports success at once; a failure would open a modal box, and no closer is waiting
        // here.
        done(true);
    };
    QTest::mouseClick(box->StaticText1, Qt::LeftButton);
    ASSERT_EQ(catcher.urls.size(), 1);
    EXPECT_EQ(catcher.urls[0], TOpBox::HelpPageUrl());
    // toLocalFile() is empty for anything but a file URL, so opening also proves that the page is
    // a local one.
    QFile page(catcher.urls[0].toLocalFile());
    ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << catcher.urls[0].toString().toStdString();
    EXPECT_TRUE(page.readAll().contains("Zorvan"));
    EXPECT_TRUE(box->StaticText1->text().contains("Zorvan"));
    EXPECT_TRUE(box->StaticText1->text().contains("help page"));

    // Only the footer follows a resize.
    box->resize(1500, 800);
    QCoreApplication::processEvents();
    // 800 - 17 = 783, across the new width of 1500.
    EXPECT_EQ(box->StaticText1->geometry(), QRect(0, 783, 1500, 17));
    EXPECT_EQ(box->OpList->geometry(), QRect(480, 48, 329, 273));
}

}  // namespace
}  // namespace zorvan

#include "window_test.moc"
