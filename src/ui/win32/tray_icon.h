#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "ui/tray_behaviour.h"

namespace pomvane {

// The notification-area icon with its menu "停止" / separator / "終了", on a hidden window of its
// own. The icon stays for the icon's whole life and comes back when the shell restarts.
class TrayIcon {
public:
    struct Handlers {
        std::function<void()> onClick;          // TrayIconClick
        std::function<void()> onClose;          // PPCloseClick
        std::function<void()> afterMenu;        // the menu has closed (post WM_NULL to the owner)
    };

    TrayIcon(HINSTANCE instance, HICON icon, Handlers handlers);
    ~TrayIcon();
    TrayIcon(const TrayIcon&) = delete;
    TrayIcon& operator=(const TrayIcon&) = delete;

    // PPStop's check mark: the rewrite engine's stopped input.
    bool Stopped() const { return stopped_; }
    HWND Window() const { return hwnd_; }

private:
    static LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);
    bool AddIcon();
    void ShowMenu();

    HWND hwnd_ = nullptr;
    HICON icon_;
    Handlers handlers_;
    UINT taskbarCreated_;
    TrayClicks clicks_;
    bool stopped_ = false;
};

}  // namespace pomvane
