/*
 * Acts as a second X client that owns CLIPBOARD and serves text to anyone who asks. The
 * constructor connects, looks up atoms, makes a 1x1 input-only window, subscribes to XFixes
 * owner-change reports and starts a serving thread. CopyAtLastChange passes text to that thread
 * through mutex-guarded fields, wakes it with a client message sent to its own window, and blocks
 * until the thread owns the selection. The serving thread alone records change times, answers
 * selection requests and sets the owner. The destructor sets stop_, wakes the thread, joins it and
 * disconnects.
 */
#include "other_x_client.h"

#include <xcb/xfixes.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace pomvane {

namespace {

// Makes one round trip to the server; the reply is malloc'd by xcb and must be released with free.
xcb_atom_t Intern(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    if (reply == nullptr) throw std::runtime_error(std::string("cannot intern ") + name);
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

}  // namespace

OtherXClient::OtherXClient() : connection_(xcb_connect(nullptr, nullptr)) {
    xcb_connection_t* c = connection_;
    // xcb_connect returns a connection object even when it fails, so the error is checked
    // explicitly.
    if (xcb_connection_has_error(c)) throw std::runtime_error("cannot connect to the X display");
    clipboard_ = Intern(c, "CLIPBOARD");
    targets_ = Intern(c, "TARGETS");
    utf8_ = Intern(c, "UTF8_STRING");
    wake_ = Intern(c, "OTHER_X_CLIENT_WAKE");

    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    window_ = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    // The clipboard's changes, for their times.
    const xcb_query_extension_reply_t* fixes = xcb_get_extension_data(c, &xcb_xfixes_id);
    if (fixes == nullptr || !fixes->present) throw std::runtime_error("no XFixes");
    // XFixes requires a version query before its other requests; the reply is freed unused.
    std::free(xcb_xfixes_query_version_reply(c, xcb_xfixes_query_version(c, 1, 0), nullptr));
    // XFixes event codes are offsets from the extension's first_event, so Serve compares against
    // this computed type.
    selectionNotify_ = static_cast<std::uint8_t>(fixes->first_event + XCB_XFIXES_SELECTION_NOTIFY);
    xcb_xfixes_select_selection_input(c, window_, clipboard_,
                                      XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER);
    // A reply means the server has processed every earlier request, so the window and the
    // subscription exist before the thread starts.
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    thread_ = std::thread([this] { Serve(); });
}

OtherXClient::~OtherXClient() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock before Wake, so the woken thread sees it and returns instead of
        // blocking in xcb_wait_for_event, which would hang the join.
        stop_ = true;
    }
    Wake();
    thread_.join();
    xcb_disconnect(connection_);  // the window, and with it the selection, goes too
}

void OtherXClient::CopyAtLastChange(const std::string& text) {
    std::unique_lock lock(mutex_);
    asked_ = text;
    copyAsked_ = true;
    // Reset so the wait below waits for this request, not an earlier one.
    copied_ = false;
    // Released so the serving thread can take the mutex while this thread is waiting.
    lock.unlock();
    // The serving thread takes the request after every report the server sent before it, so it
    // knows the time of the last change made before this call.
    Wake();
    lock.lock();
    done_.wait(lock, [this] { return copied_; });
}

void OtherXClient::Wake() {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window_;
    message.type = wake_;
    // No event mask: the event goes to the window's creator, this client.
    xcb_send_event(connection_, 0, window_, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&message));
    // xcb buffers requests, so without a flush the wake might never reach the server.
    xcb_flush(connection_);
}

void OtherXClient::Serve() {
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection_)) {
        // Masking off the high bit, which marks events sent with SendEvent, lets this client's own
        // wake messages match XCB_CLIENT_MESSAGE.
        const std::uint8_t type = event->response_type & 0x7f;
        if (type == selectionNotify_) {
            lastChange_ =
                reinterpret_cast<xcb_xfixes_selection_notify_event_t*>(event)->selection_timestamp;
        } else if (type == XCB_SELECTION_REQUEST) {
            Answer(*reinterpret_cast<xcb_selection_request_event_t*>(event));
        } else if (type == XCB_CLIENT_MESSAGE) {
            std::unique_lock lock(mutex_);
            if (stop_) {
                std::free(event);
                return;
            }
            if (copyAsked_) {
                copyAsked_ = false;
                // The text is set before taking ownership, so every request that arrives
                // afterwards is answered with it.
                text_ = asked_;
                lock.unlock();
                // The server ignores a SetSelectionOwner stamped earlier than the selection's last
                // change. Until a report arrives, lastChange_ is XCB_CURRENT_TIME.
                xcb_set_selection_owner(connection_, window_, clipboard_, lastChange_);
                xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(
                    connection_, xcb_get_selection_owner(connection_, clipboard_), nullptr);
                // SetSelectionOwner has no reply, so reading the owner back is the only way to
                // learn whether the set took effect.
                const bool owns = owner != nullptr && owner->owner == window_;
                std::free(owner);
                if (!owns) {
                    // The test's premise is gone: the server refused the copy.
                    std::fputs("the other client's copy was refused by the X server\n", stderr);
                    std::abort();
                }
                lock.lock();
                copied_ = true;
                done_.notify_all();
            }
        }
        std::free(event);
    }
}

void OtherXClient::Answer(const xcb_selection_request_event_t& request) {
    xcb_selection_notify_event_t notify{};
    notify.response_type = XCB_SELECTION_NOTIFY;
    notify.time = request.time;
    notify.requestor = request.requestor;
    notify.selection = request.selection;
    notify.target = request.target;
    notify.property = XCB_NONE;  // refused, unless a known target follows
    // When the requestor names no property, the target atom is used as the property instead, as
    // ICCCM allows.
    const xcb_atom_t property = request.property != XCB_NONE ? request.property : request.target;
    if (request.target == targets_) {
        const xcb_atom_t offered[] = {targets_, utf8_};
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, request.requestor, property,
                            XCB_ATOM_ATOM, 32, 2, offered);
        notify.property = property;
    } else if (request.target == utf8_) {
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, request.requestor, property, utf8_,
                            8, static_cast<std::uint32_t>(text_.size()), text_.data());
        notify.property = property;
    }
    // With an empty event mask, the notify goes to the client that created the requestor window.
    xcb_send_event(connection_, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&notify));
    xcb_flush(connection_);
}

}  // namespace pomvane
