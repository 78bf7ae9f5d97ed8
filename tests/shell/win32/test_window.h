#pragma once

#include <windows.h>

namespace pomvane::fakes {

// A plain top-level window for adapter tests; hidden unless shown. Making one needs a display.
class TestWindow {
public:
    TestWindow(int left, int top, int width, int height) {
        window_ =
            CreateWindowExW(0, L"STATIC", L"Pomvane shell test", WS_OVERLAPPEDWINDOW, left, top,
                            width, height, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    }
    ~TestWindow() {
        if (window_) DestroyWindow(window_);
    }
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    HWND Get() const { return window_; }

private:
    HWND window_ = nullptr;
};

}  // namespace pomvane::fakes
