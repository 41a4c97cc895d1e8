// Window test under a locale with ',' as the decimal and '.' as the thousands separator.
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "bench/digit_spinner.h"
#include "bench/op_box.h"
#include "support/test_support.h"
#include "window_support.h"

namespace zorvan {
namespace {

::testing::Environment* const kQt =
    ::testing::AddGlobalTestEnvironment(new testing::QtEnvironment("de_DE.UTF-8"));

TEST(WindowLocale, CommaLocaleStartsAndRuns) {
    testing::MessageRecorder recorder;
    ASSERT_EQ(QLocale::system().decimalPoint(), ",");
    TOpBox box;
    box.show();
    EXPECT_EQ(box.Edit1->text(), "4,91234567891e-5");
    box.OpList->setCurrentRow(0);
    box.TestBtnClick();
    EXPECT_EQ(box.N1NormLbl->text(), "0,0000491234567891");
    EXPECT_EQ(box.ResultN->toPlainText(), "41,0000491234567891");
    EXPECT_EQ(box.ResultS->toPlainText(), "4,10000491234567891 E 1");
    EXPECT_TRUE(recorder.Messages().empty());

    // The spinner takes the locale's separator and refuses the other.
    box.Maxdigits->setFocus();
    box.Maxdigits->clear();
    QTest::keyClicks(box.Maxdigits, "1.5,5");
    EXPECT_EQ(box.Maxdigits->text(), "15,5");
}

}  // namespace
}  // namespace zorvan
