#pragma once

#include <QMenu>
#include <QSystemTrayIcon>
#include <functional>

#include "ui/command.h"

namespace pomvane {

// The notification-area icon with its menu, the commands of the tray menu's layout. A click on
// the icon shows the main window; the right button opens the menu. There is no tooltip unless
// rewriting is paused.
class TrayIconQt {
public:
    struct Handlers {
        std::function<void()> click;
        std::function<bool(Command)> canRun;
        std::function<bool(Command)> checked;  // a check item's mark
        std::function<void(Command)> run;      // chosen from the menu, once it has closed
    };

    TrayIconQt(const QIcon& icon, const QIcon& pausedIcon, Handlers handlers);

    // Adds the icon to the notification area. False when the desktop has no notification area
    // at the moment (the icon is still added once one appears).
    bool Show();
    void Hide();
    // Drawn paused, with a tooltip that says so, or as usual.
    void ShowPaused(bool paused);

    QMenu& PopupMenu() { return menu_; }
    QSystemTrayIcon& Icon() { return icon_; }

private:
    Handlers handlers_;
    QIcon normalIcon_;
    QIcon pausedIcon_;
    QMenu menu_;
    QSystemTrayIcon icon_;
};

}  // namespace pomvane
