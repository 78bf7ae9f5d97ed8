#pragma once

#include <windows.h>

#include "ui/clipboard_settle.h"

namespace pomvane {

// A timer on a window: each expiry arrives as WM_TIMER with this timer's id. Setting a timer that
// is running starts it over.
class WindowTimer : public TimerPort {
public:
    explicit WindowTimer(UINT_PTR id) : id_(id) {}
    WindowTimer(const WindowTimer&) = delete;
    WindowTimer& operator=(const WindowTimer&) = delete;

    // The window is made after its members, so it is named once it exists.
    void SetWindow(HWND window) { window_ = window; }
    UINT_PTR Id() const { return id_; }
    void Start(int milliseconds) override {
        if (window_) running_ = SetTimer(window_, id_, static_cast<UINT>(milliseconds), nullptr);
    }
    void Stop() override {
        // KillTimer also drops an expiry already waiting in the message queue.
        if (running_ && window_) KillTimer(window_, id_);
        running_ = false;
    }

private:
    HWND window_ = nullptr;
    UINT_PTR id_;
    bool running_ = false;
};

}  // namespace pomvane
