#pragma once

#include <windows.h>

#include <functional>

#include "base/win32/window.h"
#include "shell/startup.h"

namespace pomvane {

// The application object: a hidden window that owns the main window (so the main window carries
// no taskbar button of its own) and opens the clipboard, the UI thread's COM set-up, and the
// message loop.
// Asked of the main window, with WM_KEYDOWN's or WM_SYSKEYDOWN's wParam and lParam, for every key
// pressed in it before the dialog keys take it; nonzero when the window used the key itself.
inline constexpr UINT kOwnKeyMessage = WM_APP + 1;

class ApplicationWin32 : public ApplicationHook, private Window {
public:
    // Makes the main window for the given application window; returns its handle, or null.
    using MainWindowFactory = std::function<HWND(HWND applicationWindow)>;

    ApplicationWin32(HINSTANCE instance, std::function<void()> removeLeftoverFiles,
                     MainWindowFactory createMainWindow);
    ~ApplicationWin32() override;
    ApplicationWin32(const ApplicationWin32&) = delete;
    ApplicationWin32& operator=(const ApplicationWin32&) = delete;

    void RemoveLeftoverFiles() override { removeLeftoverFiles_(); }
    void Initialize() override;
    void SetTitle(const std::u16string& title) override;
    bool CreateMainWindow() override;
    void Run() override;

private:
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == WM_CLOSE) {
            // A close asked of the application (say, by taskkill) is a close of its main window,
            // through the main window's closing sequence; destroying this owner would skip it.
            if (mainWindow_ && IsWindow(mainWindow_)) PostMessageW(mainWindow_, WM_CLOSE, 0, 0);
            return 0;
        }
        return Default(msg, wParam, lParam);
    }

    HINSTANCE instance_;
    std::function<void()> removeLeftoverFiles_;
    MainWindowFactory createMainWindow_;
    HWND mainWindow_ = nullptr;
    bool comInitialized_ = false;
};

}  // namespace pomvane
