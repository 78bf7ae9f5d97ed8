#pragma once

#include <xcb/xcb.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace pomvane {

// Another program on the X display that copies text: it makes a window of its own connection the
// CLIPBOARD selection's owner and hands the text out as UTF-8 while it owns it, from a thread of
// its own, so our program can read it while the test waits.
class OtherXClient {
public:
    OtherXClient();
    ~OtherXClient();
    OtherXClient(const OtherXClient&) = delete;
    OtherXClient& operator=(const OtherXClient&) = delete;

    // Copies the text and returns once the server has made it the owner. The copy is stamped
    // with the time of the clipboard's last change, as a program stamps a copy with the time of
    // the key press that made it: that can lie before the last event our program saw, and the
    // server then also accepts a later write of ours, stamped with that event's time. So the
    // server's own check of the times cannot keep this copy; only our program can.
    void CopyAtLastChange(const std::string& text);

private:
    void Serve();
    void Answer(const xcb_selection_request_event_t& request);
    void Wake();

    xcb_connection_t* connection_;
    xcb_window_t window_ = 0;
    xcb_atom_t clipboard_ = 0, targets_ = 0, utf8_ = 0, wake_ = 0;
    std::uint8_t selectionNotify_ = 0;

    std::mutex mutex_;
    std::condition_variable done_;
    std::string asked_;  // the text a copy was asked for, until the thread takes it
    bool copyAsked_ = false;
    bool copied_ = false;
    bool stop_ = false;
    std::string text_;  // what it hands out; the serving thread's alone
    xcb_timestamp_t lastChange_ = XCB_CURRENT_TIME;
    std::thread thread_;
};

}  // namespace pomvane
