#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "base/win32/window.h"
#include "ui/command.h"
#include "ui/tray_behaviour.h"

namespace pomvane {

// The notification-area icon with its menu, the commands of the tray menu's layout, on a hidden
// window of its own. The icon stays for the object's whole life and comes back when the shell
// restarts.
class TrayIcon : private Window {
public:
    struct Handlers {
        std::function<void()> onClick;  // a click on the icon
        std::function<bool(Command)> canRun;
        std::function<bool(Command)> checked;  // a check item's mark
        std::function<void(Command)> run;      // chosen from the menu, once it has closed
        std::function<void()> afterMenu;       // the menu has closed
    };

    explicit TrayIcon(Handlers handlers);
    ~TrayIcon() override;

    // Makes the tray window and puts the icon in the notification area, retrying until the shell
    // takes it. False, with the system's error code set, when the window could not be made.
    bool Create(HINSTANCE instance, HICON icon);

    // Shows another image of the icon (one made for a new resolution, or the paused look) with its
    // tooltip, empty for none.
    void SetLook(HICON icon, const std::u16string& tip);

private:
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void AddIcon();
    void ShowMenu();

    HICON icon_ = nullptr;
    std::u16string tip_;
    Handlers handlers_;
    UINT taskbarCreated_ = 0;
    TrayClicks clicks_;
    bool added_ = false;
};

}  // namespace pomvane
