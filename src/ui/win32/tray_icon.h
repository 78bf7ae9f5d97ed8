#pragma once

#include <windows.h>

#include <functional>

#include "base/win32/window.h"
#include "ui/tray_behaviour.h"

namespace pomvane {

// The notification-area icon with its menu "停止" / separator / "終了", on a hidden window of its
// own. The icon stays for the object's whole life and comes back when the shell restarts.
class TrayIcon : private Window {
public:
    struct Handlers {
        std::function<void()> onClick;    // a click on the icon
        std::function<void()> onClose;    // "終了" was chosen
        std::function<void()> afterMenu;  // the menu has closed
    };

    explicit TrayIcon(Handlers handlers);
    ~TrayIcon() override;

    // Makes the tray window and puts the icon in the notification area, retrying until the shell
    // takes it. False, with the system's error code set, when the window could not be made.
    bool Create(HINSTANCE instance, HICON icon);

    // Shows another image of the icon, say one made for a new resolution.
    void SetIcon(HICON icon);

    // The "停止" check mark: the rewrite engine's stopped input.
    bool Stopped() const { return stopped_; }

private:
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void AddIcon();
    void ShowMenu();

    HICON icon_ = nullptr;
    Handlers handlers_;
    UINT taskbarCreated_ = 0;
    TrayClicks clicks_;
    bool added_ = false;
    bool stopped_ = false;
};

}  // namespace pomvane
