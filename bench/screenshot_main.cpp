// Development tool: saves a picture of the window after a run of row 0 with the default inputs.
//
// The picture is the same on every run, so that remaking it leaves docs/window.png alone unless
// the window changed: the one figure that differs from run to run, the allocated memory, is
// replaced in the picture by the fixed figure kShownMemory (the real window always shows its own
// count), and the text cursor does not blink. With --screen the whole screen is saved instead,
// to see where the window opens (scripts/screenshot --scales).
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QScreen>
#include <QStyleHints>
#include <cstdio>
#include <cstring>

#include "bench/application.h"
#include "bench/op_box.h"
#include "bench/runner.h"
#include "float/engine.h"
#include "platform/message_box.h"

namespace {

// The memory figure the picture shows: the count of the picture as it was first made.
constexpr int64_t kShownMemory = 1839280;

// Lets the window system place and paint the window.
void Settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv) {
    const bool wholeScreen = argc == 3 && std::strcmp(argv[1], "--screen") == 0;
    if (argc != 2 && !wholeScreen) {
        std::fprintf(stderr, "usage: %s [--screen] <output.png>\n", argv[0]);
        return 2;
    }
    const char* output = argv[argc - 1];
    zorvan::ZorvanEngineStart();
    int status = 0;
    {
        zorvan::TZorvanApplication app(argc, argv);
        QGuiApplication::styleHints()->setCursorFlashTime(0);  // a steady caret
        zorvan::FeedRegionalSeparators();
        // A message box would wait for a click: write engine messages to standard error instead.
        zorvan::SetMessageHandler({});
        zorvan::TOpBox OpBox;
        OpBox.show();
        Settle();
        OpBox.OpList->setCurrentRow(0);
        OpBox.TestBtnClick();
        OpBox.AllocLbl->setText(QString::fromStdString(zorvan::MemoryLine(kShownMemory)));
        OpBox.AllocLbl->adjustSize();
        Settle();
        const QPixmap picture = wholeScreen ? OpBox.screen()->grabWindow(0) : OpBox.grab();
        if (!picture.save(QString::fromLocal8Bit(output), "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", output);
            status = 1;
        }
        if (wholeScreen) {
            const QRect frame = OpBox.frameGeometry();
            const QRect free = OpBox.screen()->availableGeometry();
            std::printf("window %d,%d %dx%d on a free area %d,%d %dx%d at scale %g\n", frame.x(), frame.y(),
                        frame.width(), frame.height(), free.x(), free.y(), free.width(), free.height(),
                        OpBox.devicePixelRatioF());
        }
    }
    zorvan::ZorvanEngineStop();
    return status;
}
