#include "rules/qt/x_selection_watch.h"

#include <poll.h>
#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <QGuiApplication>
#include <chrono>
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

xcb_atom_t Intern(xcb_connection_t* connection, const char* name) {
    Reply<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr));
    return atom ? atom->atom : xcb_atom_t{XCB_ATOM_NONE};
}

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

    const xcb_atom_t clipboard = Intern(c, "CLIPBOARD");
    const xcb_atom_t targets = Intern(c, "TARGETS");
    const xcb_atom_t property = Intern(c, "POMVANE_OWNER_CHECK");
    const xcb_window_t root = RootOf(c, screenNumber);
    if (clipboard == XCB_ATOM_NONE || targets == XCB_ATOM_NONE || property == XCB_ATOM_NONE ||
        root == XCB_WINDOW_NONE) {
        return nullptr;
    }

    // An unmapped input-only window to receive the reports; it goes with the connection.
    const xcb_window_t window = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    const std::string mark = "Pomvane clipboard watch " +
                             std::to_string(QCoreApplication::applicationPid()) + " " +
                             std::to_string(window);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        static_cast<std::uint32_t>(mark.size()), mark.data());
    xcb_xfixes_select_selection_input(c, window, clipboard,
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
        static_cast<std::uint8_t>(fixes->first_event + XCB_XFIXES_SELECTION_NOTIFY),
        Requestor{window, clipboard, targets, property}));
}

XSelectionWatch::XSelectionWatch(Connection connection, std::uint8_t notifyEvent,
                                 Requestor requestor)
    : connection_(std::move(connection)), notifyEvent_(notifyEvent), requestor_(requestor) {}

XSelectionWatch::~XSelectionWatch() = default;

std::uint32_t XSelectionWatch::Changes() {
    xcb_connection_t* c = connection_.get();
    // The server sends the reports of changes it made before a request ahead of that request's
    // reply, and waiting for the reply queues them: after it, the queue holds every change up to
    // now. A copy the server has not yet made cannot be seen by anyone.
    Reply<xcb_get_input_focus_reply_t> synced(
        xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    TakeArrived();
    // A lost connection (the server went away) leaves the count where it was; the application
    // ends with its own connection then.
    return changes_;
}

bool XSelectionWatch::TakeArrived() {
    bool answered = false;
    while (Reply<xcb_generic_event_t> event{xcb_poll_for_event(connection_.get())}) {
        const std::uint8_t type = event->response_type & 0x7f;
        if (type == notifyEvent_) ++changes_;
        if (type == XCB_SELECTION_NOTIFY) answered = true;
    }
    return answered;
}

bool XSelectionWatch::OwnerAnswers() {
    xcb_connection_t* c = connection_.get();
    // An answer that came too late for an earlier check is not taken for this one's.
    TakeArrived();
    xcb_convert_selection(c, requestor_.window, requestor_.clipboard, requestor_.targets,
                          requestor_.property, XCB_CURRENT_TIME);
    xcb_flush(c);
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kOwnerAnswerMs);
    for (;;) {
        if (TakeArrived()) {
            // The owner may have left its list on our window; nobody needs it.
            xcb_delete_property(c, requestor_.window, requestor_.property);
            xcb_flush(c);
            return true;
        }
        // A lost connection tells nothing of the owner: Qt's own read finds out for itself.
        if (xcb_connection_has_error(c)) return true;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0) return false;
        pollfd socket{xcb_get_file_descriptor(c), POLLIN, 0};
        poll(&socket, 1, static_cast<int>(left));
    }
}

}  // namespace pomvane
