// The X11 watch for close requests that reach the window while a modal box blocks it.
#include "bench/close_request.h"

#include <QApplication>

#include "bench/op_box.h"

#if defined(ZORVAN_HAVE_XCB)
#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <cstdlib>
#include <cstring>
#endif

namespace zorvan {

#if defined(ZORVAN_HAVE_XCB)
namespace {

// Asks the X server and waits for its reply, so each call costs a round trip. The 0 argument lets
// the server create an atom that does not exist yet. XCB_ATOM_NONE comes back when no reply
// arrives.
xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    if (reply == nullptr) return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    // xcb allocates replies with malloc and leaves them to the caller, so the atom is copied out
    // first.
    std::free(reply);
    return atom;
}

// Sees the WM_DELETE_WINDOW message of the window manager before the toolkit drops it.
class TCloseWatch : public QObject, public QAbstractNativeEventFilter {
public:
    // The box is the QObject parent, so the watch is deleted with it and box_ needs no null check
    // while events arrive. Both atoms are looked up once here and then only compared.
    TCloseWatch(TOpBox* box, xcb_connection_t* connection)
        : QObject(box),
          box_(box),
          protocols_(InternAtom(connection, "WM_PROTOCOLS")),
          deleteWindow_(InternAtom(connection, "WM_DELETE_WINDOW")) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~TCloseWatch() override {
        // The application object may already be gone when the box is destroyed.
        if (QCoreApplication::instance() != nullptr)
            QCoreApplication::instance()->removeNativeEventFilter(this);
    }
    TCloseWatch(const TCloseWatch&) = delete;
    TCloseWatch& operator=(const TCloseWatch&) = delete;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t" || message == nullptr) return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The top bit marks an event sent by another client, so it is masked off before the type
        // is compared.
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
        const auto* client = static_cast<const xcb_client_message_event_t*>(message);
        // WM_PROTOCOLS messages also carry other requests; the first data word tells which one
        // this is.
        if (client->format != 32 || client->type != protocols_ || client->data.data32[0] != deleteWindow_)
            return false;
        // internalWinId() does not create a native window as winId() would; it is 0 until one
        // exists.
        if (box_->internalWinId() == 0 || client->window != static_cast<xcb_window_t>(box_->internalWinId()))
            return false;
        // Unblocked, the toolkit delivers the request to the window itself.
        const QWidget* modal = QApplication::activeModalWidget();
        if (modal != nullptr && modal != box_) box_->RequestClose();
        // Returning false in every case leaves the event to the toolkit; the watch only observes.
        return false;
    }

private:
    TOpBox* box_;
    xcb_atom_t protocols_;
    xcb_atom_t deleteWindow_;
};

}  // namespace

void WatchCloseRequests(TOpBox* box) {
    // The interface is null when the application runs on another platform plugin, such as Wayland.
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (x11 == nullptr || x11->connection() == nullptr) return;
    new TCloseWatch(box, x11->connection());
}
#else
void WatchCloseRequests(TOpBox*) {}
#endif

}  // namespace zorvan
