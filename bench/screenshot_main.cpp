// Development tool: saves a picture of the window after a run of row 0 with the default inputs.
#include <QCoreApplication>
#include <QListWidget>
#include <QPixmap>
#include <cstdio>

#include "bench/application.h"
#include "bench/op_box.h"
#include "float/engine.h"
#include "platform/message_box.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output.png>\n", argv[0]);
        return 2;
    }
    zorvan::ZorvanEngineStart();
    int status = 0;
    {
        zorvan::TZorvanApplication app(argc, argv);
        zorvan::FeedRegionalSeparators();
        // A message box would wait for a click: write engine messages to standard error instead.
        zorvan::SetMessageHandler({});
        zorvan::TOpBox OpBox;
        OpBox.show();
        QCoreApplication::processEvents();
        OpBox.OpList->setCurrentRow(0);
        OpBox.TestBtnClick();
        QCoreApplication::processEvents();
        const QPixmap picture = OpBox.grab();
        if (!picture.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", argv[1]);
            status = 1;
        }
    }
    zorvan::ZorvanEngineStop();
    return status;
}
