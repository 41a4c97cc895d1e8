// Window test, headless, run at several scale factors: the window opens where it can be used.
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <QtMath>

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

// At every scale the frames of the scrolled controls are whole: each side's outermost device
// pixels (as many as one pixel of the layout covers) hold the frame's colour, as the left side's
// outermost one does (at 1.5 a scroll bar could cover the right side).
TEST(WindowScreen, FramesOfTheScrolledControlsAreWhole) {
    TOpBox box;
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    QCoreApplication::processEvents();
    box.ResultN->setPlainText(QString(2000, QLatin1Char('7')));  // a scroll bar with a handle
    const QImage window = box.grab().toImage();
    const qreal scale = window.devicePixelRatio();
    const int depth = qCeil(scale);
    SCOPED_TRACE(::testing::Message() << "scale " << scale);
    for (QWidget* control :
         std::initializer_list<QWidget*>{box.ResultN, box.ResultS, box.Memo1, box.OpList}) {
        SCOPED_TRACE(control->objectName().toStdString());
        const QRect place = control->geometry();
        const int left = qFloor(place.left() * scale);
        const int top = qFloor(place.top() * scale);
        const int right = qCeil((place.right() + 1) * scale) - 1;
        const int bottom = qCeil((place.bottom() + 1) * scale) - 1;
        const QRgb frame = window.pixel(left, (top + bottom) / 2);
        ASSERT_NE(frame, box.palette().color(QPalette::Window).rgb());
        // Whether the frame's colour is within `depth` pixels of the edge at `at`, going by `step`.
        const auto found = [&](QPoint at, QPoint step) {
            for (int i = 0; i < depth; ++i, at += step)
                if (window.pixel(at) == frame) return true;
            return false;
        };
        for (const int y : {top + depth, (top + bottom) / 2, bottom - depth})
            EXPECT_TRUE(found({right, y}, {-1, 0})) << "right side, row " << y;
        for (const int x : {left + depth, (left + right) / 2, right - depth}) {
            EXPECT_TRUE(found({x, top}, {0, 1})) << "top side, column " << x;
            EXPECT_TRUE(found({x, bottom}, {0, -1})) << "bottom side, column " << x;
        }
    }
}

}  // namespace
}  // namespace zorvan
