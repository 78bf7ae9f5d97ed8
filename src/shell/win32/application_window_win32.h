#pragma once

#include <windows.h>

#include "shell/taskbar_button.h"

namespace pomvane {

// The program's hidden application window, which owns the main window and would otherwise carry
// the program's taskbar button.
class ApplicationWindowWin32 : public ApplicationWindowPort {
public:
    explicit ApplicationWindowWin32(HWND window) : window_(window) {}
    void Hide() override { ShowWindow(window_, SW_HIDE); }

private:
    HWND window_;
};

}  // namespace pomvane
