#include "rules/qt/x_selection_watch.h"

#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <QGuiApplication>
#include <cstdlib>
#include <cstring>
#include <string>

namespace pomvane {

namespace {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <class T>
using Reply = std::unique_ptr<T, FreeReply>;

xcb_window_t RootOf(xcb_connection_t* connection, int screenNumber) {
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) xcb_screen_next(&screens);
    return screens.rem > 0 ? screens.data->root : xcb_window_t{XCB_WINDOW_NONE};
}

// True when `window`, made on our connection, carries `mark` as seen through Qt's connection:
// then both talk to one server. Ours follows $DISPLAY, while Qt may have been given another
// display on its command line.
bool SameServer(xcb_connection_t* qt, xcb_window_t window, const std::string& mark) {
    Reply<xcb_get_property_reply_t> got(
        xcb_get_property_reply(qt,
                               xcb_get_property(qt, 0, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 0,
                                                static_cast<std::uint32_t>(mark.size() + 3) / 4),
                               nullptr));
    return got && xcb_get_property_value_length(got.get()) == static_cast<int>(mark.size()) &&
           std::memcmp(xcb_get_property_value(got.get()), mark.data(), mark.size()) == 0;
}

}  // namespace

void XSelectionWatch::Disconnect::operator()(xcb_connection_t* connection) const {
    xcb_disconnect(connection);
}

std::unique_ptr<XSelectionWatch> XSelectionWatch::ForApplicationDisplay() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr) return nullptr;

    int screenNumber = 0;
    // xcb_connect hands out a connection object even when it fails; it must still be freed.
    Connection connection(xcb_connect(nullptr, &screenNumber));
    xcb_connection_t* c = connection.get();
    if (xcb_connection_has_error(c)) return nullptr;

    const xcb_query_extension_reply_t* fixes = xcb_get_extension_data(c, &xcb_xfixes_id);
    if (fixes == nullptr || !fixes->present) return nullptr;
    // The server answers XFixes requests only from a client that has told it which version it
    // speaks; selection reports came with version 1.
    Reply<xcb_xfixes_query_version_reply_t> version(
        xcb_xfixes_query_version_reply(c, xcb_xfixes_query_version(c, 1, 0), nullptr));
    if (!version) return nullptr;

    Reply<xcb_intern_atom_reply_t> clipboard(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, 9, "CLIPBOARD"), nullptr));
    const xcb_window_t root = RootOf(c, screenNumber);
    if (!clipboard || root == XCB_WINDOW_NONE) return nullptr;

    // An unmapped input-only window to receive the reports; it goes with the connection.
    const xcb_window_t window = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    const std::string mark = "Pomvane clipboard watch " +
                             std::to_string(QCoreApplication::applicationPid()) + " " +
                             std::to_string(window);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        static_cast<std::uint32_t>(mark.size()), mark.data());
    xcb_xfixes_select_selection_input(c, window, clipboard->atom,
                                      XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
    // A round trip, so the window, its mark and the selection are in place before Qt's
    // connection looks and before the first count.
    Reply<xcb_get_input_focus_reply_t> synced(
        xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    if (!synced || !SameServer(x11->connection(), window, mark)) return nullptr;

    return std::unique_ptr<XSelectionWatch>(new XSelectionWatch(
        std::move(connection),
        static_cast<std::uint8_t>(fixes->first_event + XCB_XFIXES_SELECTION_NOTIFY)));
}

XSelectionWatch::XSelectionWatch(Connection connection, std::uint8_t notifyEvent)
    : connection_(std::move(connection)), notifyEvent_(notifyEvent) {}

XSelectionWatch::~XSelectionWatch() = default;

std::uint32_t XSelectionWatch::Changes() {
    xcb_connection_t* c = connection_.get();
    // The server sends the reports of changes it made before a request ahead of that request's
    // reply, and waiting for the reply queues them: after it, the queue holds every change up to
    // now. A copy the server has not yet made cannot be seen by anyone.
    Reply<xcb_get_input_focus_reply_t> synced(
        xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    while (Reply<xcb_generic_event_t> event{xcb_poll_for_queued_event(c)}) {
        if ((event->response_type & 0x7f) == notifyEvent_) ++changes_;
    }
    // A lost connection (the server went away) leaves the count where it was; the application
    // ends with its own connection then.
    return changes_;
}

}  // namespace pomvane
