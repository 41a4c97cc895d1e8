// Window test, headless, run at several scale factors: the window opens where it can be used.
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include "bench/op_box.h"
#include "support/test_support.h"
#include "window_support.h"

namespace zorvan {
namespace {

::testing::Environment* const kQt = ::testing::AddGlobalTestEnvironment(new testing::QtEnvironment("C"));

TEST(WindowScreen, OpensCentredWhereItFitsElseAtTheTopLeft) {
    TOpBox box;
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    QCoreApplication::processEvents();  // the placement waits for the window's frame
    const QRect available = box.screen()->availableGeometry();
    const QRect frame = box.frameGeometry();
    SCOPED_TRACE(QStringLiteral("scale %1, free area %2x%3")
                     .arg(box.devicePixelRatioF())
                     .arg(available.width())
                     .arg(available.height())
                     .toStdString());
    EXPECT_EQ(frame.size(), QSize(1292, 732));
    EXPECT_TRUE(available.contains(frame.topLeft()));
    if (frame.width() <= available.width()) {
        EXPECT_EQ(frame.center().x(), available.center().x());
    } else {
        EXPECT_EQ(frame.left(), available.left());
    }
    if (frame.height() <= available.height()) {
        EXPECT_EQ(frame.center().y(), available.center().y());
    } else {
        EXPECT_EQ(frame.top(), available.top());
    }
    // What a run needs first is on the screen: X, Y and "Do it".
    for (QWidget* control : {static_cast<QWidget*>(box.Edit1), static_cast<QWidget*>(box.Edit2),
                             static_cast<QWidget*>(box.TestBtn)}) {
        const QRect onScreen(control->mapToGlobal(QPoint(0, 0)), control->size());
        EXPECT_TRUE(available.contains(onScreen)) << control->objectName().toStdString();
    }
}

}  // namespace
}  // namespace zorvan
