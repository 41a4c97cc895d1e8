// Window tests for daily use, headless: long operands, cut display fields, copying, keys, boxes.
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontInfo>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QWheelEvent>

#include "bench/digit_spinner.h"
#include "bench/op_box.h"
#include "support/test_support.h"
#include "window_support.h"

namespace zorvan {
namespace {

::testing::Environment* const kQt = ::testing::AddGlobalTestEnvironment(new testing::QtEnvironment("C"));

// Counted from 0 in the operation list. Pi gives a result as long as the spinner asks for whatever
// X and Y are, so the tests use it to get long texts.
constexpr int kPiRow = 14;

class WindowUseTest : public testing::OpBoxTest {
protected:
    void SetUp() override {
        // Comes before the base SetUp, which shows the window. The setting belongs to the
        // application, not to the window, and so outlives this test.
        QApplication::setQuitOnLastWindowClosed(false);  // the tests close windows without a loop
        OpBoxTest::SetUp();
    }
    // setText goes past the key filter and does not apply the limits by itself. The focus is put
    // in the spinner first, so that a later press of "Do it" finds it there, as after typing.
    void SetDigits(const QString& digits) {
        box->Maxdigits->setFocus();
        box->Maxdigits->setText(digits);
    }
    // Runs `row` with the given operands by a press of "Do it".
    void Run(int row, const QString& x, const QString& y) {
        box->Edit1->setText(x);
        box->Edit2->setText(y);
        box->OpList->setCurrentRow(row);
        Click(box->TestBtn);
    }
    // X's two fields, then Y's two, each pair with Normal before Scientific.
    std::vector<TReadoutField*> Fields() const {
        return {box->N1NormLbl, box->N1SciLbl, box->N2NormLbl, box->N2SciLbl};
    }
};

TEST_F(WindowUseTest, OperandsLongerThanTheEditsUsedToHoldAreReadWhole) {
    // 10 to the power 99999, pasted whole: cut to any shorter length it is another power of ten.
    const int length = 100000;
    // One digit and 99999 zeros. A QLineEdit holds 32767 characters unless told otherwise and
    // silently cuts longer text, both when pasting and in setText; X is tried the first way and Y
    // the second.
    const QString x = QStringLiteral("1") + QString(length - 1, QLatin1Char('0'));
    QApplication::clipboard()->setText(x);
    box->Edit1->setFocus();
    box->Edit1->selectAll();
    QTest::keySequence(box->Edit1, QKeySequence::Paste);
    ASSERT_EQ(box->Edit1->text().size(), length);
    box->Edit2->setText(QString(length, QLatin1Char('2')));
    EXPECT_EQ(box->Edit2->text().size(), length);
    // Back to a small Y, so that the sum is easy to foretell: 41 lies far below the 30 digits
    // shown of 10 to the power 99999, and the result reads the same as X.
    box->Edit2->setText("41");

    box->OpList->setCurrentRow(0);
    Click(box->TestBtn);
    const QString power = QStringLiteral("1.0 E %1").arg(length - 1);
    EXPECT_EQ(box->N1SciLbl->text(), power);
    EXPECT_EQ(box->ResultS->toPlainText(), power);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(WindowUseTest, LongTextsInDisplayFieldsEndBeforeTheList) {
    SetDigits("1000");
    Run(kPiRow, "1", "2");
    // Puts the long result into X. The next run then has two long operands and all four display
    // fields are cut.
    Click(box->MoveBtn);
    const QString pi = box->ResultN->toPlainText();
    ASSERT_GT(pi.size(), 1000);
    // Y as long as the result, so that its fields are cut as well.
    Run(0, box->Edit1->text(), pi);

    const struct {
        TReadoutField* field;
        QPoint place;
    } places[] = {{box->N1NormLbl, {80, 48}},
                  {box->N1SciLbl, {80, 64}},
                  {box->N2NormLbl, {88, 136}},
                  {box->N2SciLbl, {88, 160}}};
    for (const auto& p : places) {
        SCOPED_TRACE(p.field->objectName().toStdString());
        EXPECT_EQ(p.field->pos(), p.place);
        EXPECT_EQ(p.field->height(), 17);
        EXPECT_TRUE(p.field->IsCut());
        EXPECT_GT(p.field->text().size(), 1000);
        // The whole text, in lines short enough for the tooltip to stay on the screen.
        const QStringList tipLines = p.field->toolTip().split(QLatin1Char('\n'));
        // Joined with nothing between them, the lines must give back the text exactly, so the
        // breaks may not add or drop a character.
        EXPECT_EQ(tipLines.join(QString()), p.field->text());
        EXPECT_GT(tipLines.size(), 1);
        for (const QString& line : tipLines) EXPECT_LE(line.size(), TReadoutField::kTipLineLength);
        // right() is the last pixel column of the field, so it has to be less than the list's left
        // edge at 480. A field that starts at 80 can thus be at most 400 wide.
        EXPECT_LT(p.field->geometry().right(), box->OpList->x());
        EXPECT_FALSE(p.field->geometry().intersects(box->OpList->geometry()));
        EXPECT_TRUE(box->rect().contains(p.field->geometry()));
        EXPECT_GT(p.field->width(), 300);  // it still uses its room
    }
    // Compares the first 990 characters and leaves the tail out, so the check does not depend on
    // how the last digits are shown.
    EXPECT_TRUE(pi.startsWith(box->N2NormLbl->text().left(990)));

    // The window's edge limits a field where the window is narrower than the list's place.
    box->resize(300, 732);
    QCoreApplication::processEvents();
    for (TReadoutField* field : Fields())
        EXPECT_LE(field->geometry().right(), 300 - 1) << field->objectName().toStdString();
    // Back to the full width before the short texts are checked. The pending events are handled so
    // that the fields are laid out for it.
    box->resize(1292, 732);
    QCoreApplication::processEvents();

    // A short text again: the field fits it, nothing cut, no tooltip.
    Run(0, "1", "2");
    for (TReadoutField* field : Fields()) {
        SCOPED_TRACE(field->objectName().toStdString());
        EXPECT_FALSE(field->IsCut());
        EXPECT_TRUE(field->toolTip().isEmpty());
        EXPECT_GE(field->width(), field->fontMetrics().horizontalAdvance(field->text()));
    }
}

TEST_F(WindowUseTest, MovedResultShowsFromItsFirstDigit) {
    struct Row {
        const char* digits;
        int row;
        const char* x;
    };
    // A result far longer than X's edit, and one that fits it.
    const Row rows[] = {{"1000", kPiRow, "1"}, {"30", 0, "1.5"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.digits);
        SetDigits(r.digits);
        Run(r.row, r.x, "2");
        Click(box->MoveBtn);
        EXPECT_EQ(box->Edit1->text(), box->ResultS->toPlainText());
        EXPECT_EQ(box->Edit1->cursorPosition(), 0);
        // The caret, and with it the text's first character, stands at the edit's left end.
        EXPECT_LT(box->Edit1->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(),
                  box->Edit1->width() / 10);
    }
}

TEST_F(WindowUseTest, CutFieldDrawsAnEllipsis) {
    SetDigits("1000");
    Run(kPiRow, "1", "2");
    Click(box->MoveBtn);
    ASSERT_TRUE(box->N1NormLbl->IsCut());
    // What a plain label of the same place, font and text would show: the text running to the
    // edge. The cut field must differ from it (the ellipsis) and from an empty field.
    QLabel plain;
    // Font, palette, filled background and size all have to match the field, as the pictures are
    // compared pixel by pixel and a difference in any of them would hide what the test is after.
    plain.setFont(box->N1NormLbl->font());
    plain.setPalette(box->N1NormLbl->palette());
    plain.setAutoFillBackground(true);
    plain.resize(box->N1NormLbl->size());
    plain.setText(box->N1NormLbl->text());
    QLabel dots;
    dots.setFont(box->N1NormLbl->font());
    dots.setPalette(box->N1NormLbl->palette());
    dots.setAutoFillBackground(true);
    dots.resize(box->N1NormLbl->size());
    // The text is shortened to the width inside the field's margins, as a right-elided text of
    // that font would be. This label is the picture the field must match.
    dots.setText(box->N1NormLbl->fontMetrics().elidedText(box->N1NormLbl->text(), Qt::ElideRight,
                                                          box->N1NormLbl->contentsRect().width()));
    const QImage shown = box->N1NormLbl->grab().toImage();
    // Makes sure that the expected picture does end in an ellipsis. Without this the equality
    // below could hold for a text that was not shortened.
    EXPECT_TRUE(dots.text().endsWith(QChar(0x2026)));
    EXPECT_NE(shown, plain.grab().toImage());
    EXPECT_EQ(shown, dots.grab().toImage());
}

TEST_F(WindowUseTest, ResultMemosBreakNumbersAtAnyDigit) {
    SetDigits("1000");
    Run(kPiRow, "1", "2");
    for (QPlainTextEdit* memo : {box->ResultN, box->ResultS}) {
        SCOPED_TRACE(memo->objectName().toStdString());
        // With breaks at word boundaries the text could be split after the decimal point, and the
        // long row of digits would start on the second line.
        EXPECT_EQ(memo->wordWrapMode(), QTextOption::WrapAnywhere);
        const QTextLayout* layout = memo->document()->firstBlock().layout();
        // Several lines are needed for the checks to mean something: the first one must be ended
        // by wrapping and not by the end of the text.
        ASSERT_GT(layout->lineCount(), 2);
        const QTextLine first = layout->lineAt(0);
        EXPECT_GT(first.textLength(), 2) << "the first line is \"3.\" alone";
        // The line is full: one more digit would not have fitted.
        EXPECT_GT(first.naturalTextWidth() + memo->fontMetrics().horizontalAdvance(QLatin1Char('9')),
                  first.width());
    }
    // Long results wrap and scroll inside the memos; they do not change the memos' places or
    // sizes.
    EXPECT_EQ(box->ResultN->geometry(), QRect(56, 288, 402, 65));
    EXPECT_EQ(box->ResultS->geometry(), QRect(56, 360, 402, 65));
}

TEST_F(WindowUseTest, CopyPutsTheHeldPlainTextOnTheClipboard) {
    // A sum of seven digits: no separator is added by the display, so none is copied.
    Run(0, "1234567", "0.5");
    ASSERT_EQ(box->ResultN->toPlainText(), "1234567.5");
    QWidget* const controls[] = {box->N1NormLbl, box->N1SciLbl, box->N2NormLbl,
                                 box->N2SciLbl,  box->ResultN,  box->ResultS};
    for (QWidget* control : controls) {
        SCOPED_TRACE(control->objectName().toStdString());
        const QString whole = CopyText(control);
        ASSERT_FALSE(whole.isEmpty());
        // Memos and labels give their text through different calls. The text is read from the
        // control itself, so the expected copy follows what each one holds.
        const QString held = qobject_cast<QPlainTextEdit*>(control) != nullptr
                                 ? qobject_cast<QPlainTextEdit*>(control)->toPlainText()
                                 : qobject_cast<QLabel*>(control)->text();
        EXPECT_EQ(whole, held);

        // The context menu's "Copy", with nothing selected.
        QApplication::clipboard()->setText("before");
        {
            // Lives only in this block. Its timer picks "Copy" while the menu is open inside
            // sendEvent, and it must be gone before the next steps so that it does not act on
            // another popup.
            testing::MenuChooser chooser("Copy");
            QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                                    control->mapToGlobal(QPoint(2, 2)));
            QApplication::sendEvent(control, &event);
            EXPECT_EQ(chooser.count, 1);
            EXPECT_TRUE(chooser.enabled);
        }
        EXPECT_EQ(QApplication::clipboard()->text(), held);

        // Ctrl+C with the focus taken by a click.
        QApplication::clipboard()->setText("before");
        Click(control);
        EXPECT_EQ(QApplication::focusWidget(), control);
        QTest::keySequence(QApplication::focusWidget(), QKeySequence::Copy);
        EXPECT_EQ(QApplication::clipboard()->text(), held);

        // Ctrl+C with a selection copies the selection.
        if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
            QTextCursor cursor = memo->textCursor();
            // Positions 1 to 3 in the memo and start 1 with length 2 in the label mark the same
            // two characters. Of "1234567.5" these are "23", and of Y's "0.5" they are ".5".
            cursor.setPosition(1);
            cursor.setPosition(3, QTextCursor::KeepAnchor);
            memo->setTextCursor(cursor);
        } else {
            qobject_cast<QLabel*>(control)->setSelection(1, 2);
        }
        QTest::keySequence(control, QKeySequence::Copy);
        EXPECT_EQ(QApplication::clipboard()->text(), held.mid(1, 2));
    }

    // A cut field copies its whole text, whatever part of it is selected.
    SetDigits("1000");
    Run(kPiRow, "1", "2");
    Click(box->MoveBtn);
    ASSERT_TRUE(box->N1NormLbl->IsCut());
    box->N1NormLbl->setSelection(0, 5);
    // Gives the field the focus the shortcut needs. After "Move result to X" this field holds the
    // same text as ResultN, so that is what the clipboard must contain.
    Click(box->N1NormLbl);
    QTest::keySequence(box->N1NormLbl, QKeySequence::Copy);
    EXPECT_EQ(QApplication::clipboard()->text(), box->ResultN->toPlainText());
    EXPECT_GT(QApplication::clipboard()->text().size(), 1000);
}

TEST_F(WindowUseTest, TabOrderLeavesTheDisplayFieldsOut) {
    for (TReadoutField* field : Fields()) {
        // A click gives such a field the focus, which Ctrl+C needs, while Tab passes it over.
        EXPECT_EQ(field->focusPolicy(), Qt::ClickFocus) << field->objectName().toStdString();
    }
}

TEST_F(WindowUseTest, EnterRunsDoIt) {
    box->OpList->setCurrentRow(0);
    // X is 1 in each case, so the sum follows from Y. With 2 digits 1.001 is shown as "1"; with
    // 5000, held to 1000, it is shown whole. The spinner's cases come last because they change the
    // digits for whatever runs after them.
    const struct {
        QLineEdit* edit;
        Qt::Key key;
        const char* y;
        const char* typedDigits;  // typed into the spinner first, or nullptr
        const char* sum;
        const char* spinnerAfter;
    } cases[] = {
        {box->Edit1, Qt::Key_Return, "2", nullptr, "3", "30"},
        {box->Edit2, Qt::Key_Return, "3", nullptr, "4", "30"},
        {box->Edit2, Qt::Key_Enter, "4", nullptr, "5", "30"},
        {box->Maxdigits, Qt::Key_Return, "0.001", "2", "1", "2"},
        {box->Maxdigits, Qt::Key_Return, "0.001", "5000", "1.001", "1000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.edit->objectName().toStdString()) + " " + c.y);
        // Removes the previous sum, so a key that starts no run leaves an empty result and fails.
        box->ResultN->clear();
        box->Edit1->setText("1");
        box->Edit2->setText(c.y);
        c.edit->setFocus();
        if (c.typedDigits != nullptr) {
            box->Maxdigits->clear();
            QTest::keyClicks(box->Maxdigits, c.typedDigits);
        }
        // The key goes to the edit itself and no click on the button takes the focus away. The
        // spinner's limits must therefore be applied by the run: 5000 becomes 1000 before the sum
        // is shown.
        QTest::keyClick(c.edit, c.key);
        EXPECT_EQ(box->ResultN->toPlainText(), c.sum);
        EXPECT_EQ(box->Maxdigits->text(), c.spinnerAfter);
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(WindowUseTest, HugeQuotedTextInTheErrorBoxIsShortened) {
    const QString tail = QStringLiteral("' is not a valid integer value.");
    QString huge(100000, QLatin1Char('7'));
    huge[1] = QLatin1Char('.');
    const struct {
        const char* name;
        QString y;
        QString shown;     // the box's text
        QString detailed;  // the text behind "Show Details...", which a copy of the box includes
    } cases[] = {
        {"short: whole", QStringLiteral("1.5"), QStringLiteral("'1.5") + tail, QString()},
        {"100,000 digits: the start and an ellipsis", huge,
         QLatin1Char('\'') + huge.left(60) + QChar(0x2026) + tail, QLatin1Char('\'') + huge + tail},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        box->OpList->setCurrentRow(6);
        box->Edit2->setText(c.y);
        testing::MessageBoxCloser closer;
        // Every word of the box's text fits the width its label has in the box.
        std::vector<QString> tooWide;
        QString copied;  // what Ctrl+C in the box copies
        closer.whileShown = [&] {
            auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            const auto* label = shown->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            ASSERT_NE(label, nullptr);
            ASSERT_TRUE(shown->rect().contains(QRect(label->mapTo(shown, QPoint(0, 0)), label->size())));
            for (const QString& word : label->text().split(QLatin1Char(' ')))
                if (label->fontMetrics().horizontalAdvance(word) > label->contentsRect().width())
                    tooWide.push_back(word.left(20));
            QTest::keyClick(shown, Qt::Key_C, Qt::ControlModifier);
            copied = QApplication::clipboard()->text();
        };
        Click(box->TestBtn);
        EXPECT_EQ(closer.count, 1);
        EXPECT_EQ(closer.text.toStdString(), c.shown.toStdString());
        EXPECT_EQ(closer.detailedText.toStdString(), c.detailed.toStdString());
        EXPECT_TRUE(tooWide.empty()) << tooWide.front().toStdString();
        EXPECT_EQ(copied.toStdString(), (QLatin1Char('\'') + c.y + tail).toStdString());
    }
}

TEST_F(WindowUseTest, FooterStaysBelowTheControlsWhenTheWindowShrinks) {
    int lowest = 0;  // one past the lowest row of any control but the footer
    for (QWidget* control : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (control != box->StaticText1) lowest = std::max(lowest, control->geometry().bottom() + 1);
    const struct {
        int width, height;
        int footerTop;
    } cases[] = {{1292, 732, 715}, {1000, 650, 633}, {900, 500, lowest}, {400, 300, lowest}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
        box->resize(c.width, c.height);
        QCoreApplication::processEvents();
        EXPECT_EQ(box->StaticText1->geometry(), QRect(0, c.footerTop, c.width, 17));
        for (QWidget* control : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (control == box->StaticText1 || !control->isVisible()) continue;
            EXPECT_FALSE(box->StaticText1->geometry().intersects(control->geometry()))
                << control->objectName().toStdString();
        }
    }
}

TEST_F(WindowUseTest, FirstDownInTheListSelectsTheFirstRow) {
    // By a click into the list's empty part, and by Tab (which makes the first row current).
    const auto viaClick = [&] { box->OpList->setFocus(Qt::MouseFocusReason); };
    // StopBtn is hidden outside a run, so the next stop after Memo1 is the list.
    const auto viaTab = [&] {
        box->Memo1->setFocus();
        QTest::keyClick(box->Memo1, Qt::Key_Tab);
    };
    // The two lambdas have different types; std::function gives the list one element type.
    for (const auto& focus : {std::function<void()>(viaClick), std::function<void()>(viaTab)}) {
        // Brings the list back to the state of a new window, with no row selected and none
        // current. The second round would otherwise start from the row the first one reached.
        box->OpList->clearSelection();
        box->OpList->setCurrentRow(-1);
        focus();
        ASSERT_EQ(QApplication::focusWidget(), box->OpList);
        ASSERT_TRUE(box->OpList->selectedItems().isEmpty());
        // After Tab the first row is current but not selected, and an ordinary Down would go on to
        // the second. The first press has to select row 0, and only the next one moves to row 1.
        QTest::keyClick(box->OpList, Qt::Key_Down);
        ASSERT_EQ(box->OpList->selectedItems().size(), 1);
        EXPECT_EQ(box->OpList->selectedItems()[0]->text(), "X + Y");
        EXPECT_EQ(box->OpList->currentRow(), 0);
        QTest::keyClick(box->OpList, Qt::Key_Down);
        EXPECT_EQ(box->OpList->currentRow(), 1);
        EXPECT_TRUE(box->OpList->item(1)->isSelected());
    }
}

TEST_F(WindowUseTest, WheelAndPageKeysStepTheSpinner) {
    TDigitSpinner* spin = box->Maxdigits;
    // Sends a turn at the spinner's centre. The angle is in eighths of a degree, and 120 is one
    // notch of an ordinary wheel.
    const auto wheel = [&](int angle) {
        const QPointF at(spin->width() / 2.0, spin->height() / 2.0);
        QWheelEvent event(at, spin->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(spin, &event);
    };
    // One notch is one step, and half notches add up: 60 and 60 make a step, 60 and -60 none. A
    // page key moves by 10 within the limits, so 995 goes to 1000 and 5 to 2; "abc" counts as 2
    // and goes to 12. The turns of each row add up to whole notches, so no half step is left for
    // the next row.
    const struct {
        const char* start;
        std::vector<int> angles;  // wheel turns, or 0 for PageUp and -1 for PageDown
        const char* after;
    } cases[] = {
        {"30", {120}, "31"},     {"30", {-240}, "28"}, {"30", {60, 60}, "31"}, {"30", {60, -60}, "30"},
        {"1000", {120}, "1000"}, {"2", {-360}, "2"},   {"30", {0}, "40"},      {"30", {-1}, "20"},
        {"995", {0}, "1000"},    {"5", {-1}, "2"},     {"abc", {0}, "12"},     {"30", {0, -1, -1}, "20"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        spin->setFocus();
        spin->setText(c.start);
        for (int angle : c.angles) {
            if (angle == 0) {
                QTest::keyClick(spin, Qt::Key_PageUp);
            } else if (angle == -1) {
                QTest::keyClick(spin, Qt::Key_PageDown);
            } else {
                wheel(angle);
            }
        }
        EXPECT_EQ(spin->text(), c.after);
    }
}

// `available` is a screen's free area in the window's pixels, with its offset; `expected` is the
// top left corner of the window's frame.
struct PlacementCase {
    const char* name;
    QRect available;
    QPoint expected;
};

TEST(WindowPlacement, CentredWhereItFitsElseAtTheTopLeft) {
    const QSize outer(1292, 732);
    // Each direction is decided on its own. Where the frame fits, half of the spare room goes
    // before it: (1600 - 1292) / 2 = 154 and (900 - 732) / 2 = 84. On the second screen the offset
    // is added: 1920 + (1920 - 1292) / 2 = 2234.
    const PlacementCase cases[] = {
        // 1600x900 at scale 2 is 800x450 in the window's pixels: neither way fits.
        {"scale 2", QRect(0, 0, 800, 450), QPoint(0, 0)},
        {"scale 2, panel on top", QRect(0, 32, 800, 418), QPoint(0, 32)},
        {"scale 1.5", QRect(0, 0, 1067, 600), QPoint(0, 0)},
        {"scale 1", QRect(0, 0, 1600, 900), QPoint(154, 84)},
        {"wide but low", QRect(0, 0, 1600, 700), QPoint(154, 0)},
        {"high but narrow", QRect(0, 0, 1000, 1200), QPoint(0, 234)},
        {"exact fit", QRect(10, 20, 1292, 732), QPoint(10, 20)},
        {"second screen", QRect(1920, 0, 1920, 1080), QPoint(2234, 174)},
        {"second screen at scale 2", QRect(1600, 0, 800, 450), QPoint(1600, 0)},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QPoint at = PlacedFramePosition(outer, c.available);
        EXPECT_EQ(at, c.expected);
        // Whatever does not fit, the frame's top left corner must lie in the free area, so that
        // the window can be reached.
        EXPECT_TRUE(c.available.contains(at));
        const QRect frame(at, outer);
        if (c.available.width() >= outer.width() && c.available.height() >= outer.height()) {
            EXPECT_EQ(frame.center(), c.available.center());
            EXPECT_TRUE(c.available.contains(frame));
        }
    }
}

TEST_F(WindowUseTest, EngineMessageBoxShowsTheArrowAndKeepsACloseRequest) {
    InstallEngineMessageBox();
    // Two ways in which a request to close can arrive while a message box holds up a run. Both
    // have to be remembered and carried out after the run.
    const struct {
        const char* name;
        std::function<void(TOpBox&)> request;
    } requests[] = {
        {"close event", [](TOpBox& b) { b.close(); }},
        {"dropped by the toolkit, seen by the window's watch", [](TOpBox& b) { b.RequestClose(); }},
    };
    for (const auto& r : requests) {
        SCOPED_TRACE(r.name);
        // The first round ends with the window closed, so it is shown again for the second.
        box->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
        bool shownDuringBox = false;
        bool requestKept = false;
        // Starts as a shape other than the expected one. If no override cursor is set during the
        // box, it stays the wait cursor and the check fails.
        Qt::CursorShape cursor = Qt::WaitCursor;
        {
            testing::MessageBoxCloser closer;
            closer.whileShown = [&] {
                if (QApplication::overrideCursor() != nullptr)
                    cursor = QApplication::overrideCursor()->shape();
                r.request(*box);
                shownDuringBox = box->isVisible();
                requestKept = box->CloseRequested();
            };
            // Returns after the closer has answered the box. The request is made in the middle of
            // this call, where closing at once would take the window away from a run still in
            // progress.
            Run(3, "1", "0");
            EXPECT_EQ(closer.count, 1);
            EXPECT_EQ(closer.text, "Can't divide by 0");
        }
        EXPECT_EQ(cursor, Qt::ArrowCursor);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_TRUE(shownDuringBox);
        EXPECT_TRUE(requestKept);
        // The window may close with the events that follow the run. After them it must be hidden
        // and the request cleared, or the next run would start with an old request.
        QCoreApplication::processEvents();
        EXPECT_FALSE(box->isVisible()) << "the close request was lost";
        EXPECT_FALSE(box->CloseRequested());
    }
    // Takes the message boxes away before a recorder is put in place again, since the fixture's
    // other code expects recorded messages.
    SetMessageHandler({});
    recorder_ = std::make_unique<testing::MessageRecorder>();

    // Without a run the window closes at once.
    box->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
    box->RequestClose();
    EXPECT_FALSE(box->isVisible());
}

TEST_F(WindowUseTest, HelpPageThatDoesNotOpenIsReported) {
    const QUrl page = TOpBox::HelpPageUrl();
    ASSERT_TRUE(page.isLocalFile());
    const struct {
        const char* name;
        bool opens;
        bool later;  // the opener answers from the event loop, not within the click
        int boxes;
    } cases[] = {{"the desktop opens it", true, false, 0},
                 {"no launcher", false, false, 1},
                 {"the opener exits with success", true, true, 0},
                 {"the opener exits with a failure", false, true, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QList<QUrl> asked;
        TOpBox::TDoneOpening pending;
        box->OpenUrl = [&](const QUrl& url, TOpBox::TDoneOpening done) {
            asked.push_back(url);
            if (c.later) {
                pending = std::move(done);
            } else {
                done(c.opens);
            }
        };
        testing::MessageBoxCloser closer;
        QTest::mouseClick(box->StaticText1, Qt::LeftButton);
        EXPECT_EQ(asked, QList<QUrl>{page});
        if (c.later) {
            // While the opener runs the window takes events: no box holds it.
            QTest::qWait(50);
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
            EXPECT_EQ(closer.count, 0);
            ASSERT_TRUE(pending);
            pending(c.opens);  // from the event loop, as the opener's exit is heard
        }
        EXPECT_EQ(closer.count, c.boxes);
        if (c.boxes == 0) continue;
        EXPECT_EQ(closer.text, QStringLiteral("Can't open the help page: ") + page.toLocalFile());
        EXPECT_EQ(closer.title, "Zorvan");
        EXPECT_EQ(closer.icon, QMessageBox::Warning);
    }
    EXPECT_EQ(HelpPageFailureText(QUrl("https://example.invalid/help")),
              "Can't open the help page: https://example.invalid/help");
}

// The desktop's opener is looked for on PATH; its exit status tells whether the page opened. A
// failure is reported once the opener has exited, while the window goes on taking events.
TEST_F(WindowUseTest, HelpPageOpenerThatFailsIsReported) {
    const QUrl page = TOpBox::HelpPageUrl();
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    const QByteArray path = qgetenv("PATH");
    const struct {
        const char* name;
        const char* script;  // the opener's body, or nullptr: no opener on PATH
        int boxes;
    } cases[] = {
        {"opens the page", "exit 0", 0},
        {"finds no browser", "echo 'no method available for opening' >&2; exit 3", 1},
        {"no opener", nullptr, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString opener = bin.filePath(QStringLiteral("xdg-open"));
        const QString asked = bin.filePath(QStringLiteral("asked"));
        QFile::remove(opener);
        QFile::remove(asked);
        if (c.script != nullptr) {
            QFile file(opener);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QByteArray("#!/bin/sh\necho \"$1\" > ") + QFile::encodeName(asked) + "\n" + c.script +
                       "\n");
            file.close();
            file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
        qputenv("PATH", QFile::encodeName(bin.path()));
        testing::MessageBoxCloser closer;
        QTest::mouseClick(box->StaticText1, Qt::LeftButton);
        qputenv("PATH", path);
        // Done when the window has heard the opener's exit: its box shows or the process is gone.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return closer.count > 0 || box->findChildren<QProcess*>().isEmpty(); }, 10000));
        EXPECT_EQ(closer.count, c.boxes);
        if (c.script != nullptr) {
            QFile mark(asked);
            ASSERT_TRUE(mark.open(QIODevice::ReadOnly));
            EXPECT_EQ(mark.readAll().trimmed(), page.toString().toUtf8());
        }
        if (c.boxes > 0) {
            EXPECT_EQ(closer.text, QStringLiteral("Can't open the help page: ") + page.toLocalFile());
        }
    }
}

// Labels and buttons keep their texts whole with whichever face the fonts fall back to.
TEST(WindowFallbackFonts, EveryTextFitsItsRoom) {
    const struct {
        const char* name;
        QStringList families;
    } cases[] = {
        {"the usual families", {}},
        {"a wide face", {"DejaVu Sans"}},
        {"a face without a condensed style", {"DejaVu Sans Mono"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Applies to windows created afterwards, so it comes before the constructor. It is set
        // back right after it, ahead of the assertions that can leave the test early, so that
        // later windows get the usual families.
        TOpBox::SetFontFamilies(c.families);
        TOpBox box;
        TOpBox::SetFontFamilies({});
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        if (!c.families.isEmpty()) {
            // QFontInfo names the face really in use, not the one asked for. Without the installed
            // face a substitute would be measured and the case would prove nothing.
            ASSERT_EQ(QFontInfo(box.Label6->font()).family(), c.families[0]) << "the face is not installed";
        }
        const QList<QWidget*> controls = box.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (QLabel* label : box.findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
            // Display fields keep their own rule (they share a row by the layout and cut long texts).
            if (label == box.StaticText1 || label == box.Label9 || dynamic_cast<TReadoutField*>(label))
                continue;
            SCOPED_TRACE(label->objectName().toStdString());
            EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
            for (QWidget* other : controls) {
                // A hidden control may share a place with another one, as StopBtn does with
                // TestBtn, so it is not counted as an overlap.
                if (other == label || !other->isVisible()) continue;
                EXPECT_FALSE(label->geometry().intersects(other->geometry()))
                    << other->objectName().toStdString();
            }
        }
        // The size is still the usual one, so the texts fit without the font being made smaller.
        EXPECT_EQ(box.Label6->font().pixelSize(), 11);
        // "Max digits to display" on its one line, in its fixed place.
        EXPECT_LE(box.Label9->fontMetrics().horizontalAdvance(box.Label9->text()), box.Label9->width());
        for (QPushButton* button : {box.TestBtn, box.StopBtn, box.MoveBtn}) {
            QStyleOptionButton option;
            option.initFrom(button);
            // The style computes the inner area from this option, which initFrom fills with the
            // general state of the widget but not with the button's text.
            option.text = button->text();
            const QRect inside =
                button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            // Measured against the area inside the button's frame, since a text as wide as the
            // whole button would run into its border.
            EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()), inside.width())
                << button->objectName().toStdString();
        }
        // Each line of the explanatory text and each row of the list without breaks or scrolling.
        for (QTextBlock block = box.Memo1->document()->firstBlock(); block.isValid(); block = block.next()) {
            // Each block is one line of the memo's text; a second layout line would mean that it
            // was wrapped.
            EXPECT_LE(block.layout()->lineCount(), 1) << block.text().toStdString();
        }
        // The list lays out its rows lazily. Doing it now brings the scroll bar's range up to
        // date, and a maximum of 0 means that the widest row fits.
        box.OpList->doItemsLayout();
        EXPECT_EQ(box.OpList->horizontalScrollBar()->maximum(), 0);
    }
}

}  // namespace
}  // namespace zorvan
