// The test bench program: engine start, the window and its message loop, engine stop.
#include <QCoreApplication>
#include <QEventLoop>

#include "bench/application.h"
#include "bench/op_box.h"
#include "float/engine.h"
#include "platform/message_box.h"
#include "platform/message_pump.h"

int main(int argc, char** argv) {
    // 1. The engines start: integer engine, then the float engine with its constant cache and pi.
    zorvan::ZorvanEngineStart();
    int status = 0;
    {
        // 2. The toolkit's application object.
        zorvan::TZorvanApplication app(argc, argv);
        zorvan::FeedRegionalSeparators();
        zorvan::InstallEngineMessageBox();
        // A long integer power repaints the window once per squaring but takes no user input, so
        // no run can start inside another.
        zorvan::SetMessagePump([] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
        {
            // 3. The main window; FormCreate runs at the end of its creation.
            zorvan::TOpBox OpBox;
            OpBox.show();
            // 4. The message loop, until the window is closed.
            status = app.exec();
        }
        zorvan::SetMessagePump({});
        zorvan::SetMessageHandler({});
    }
    // 5. Shut-down in reverse order: the float engine's cache, then the integer engine's pool.
    zorvan::ZorvanEngineStop();
    return status;
}
