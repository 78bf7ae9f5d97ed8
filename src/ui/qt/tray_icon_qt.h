#pragma once

#include <QAction>
#include <QMenu>
#include <QSystemTrayIcon>
#include <functional>
#include <memory>

namespace pomvane {

// The notification-area icon with its menu: "停止" (a check item the rewrite engine reads),
// a separator and "終了". A click on the icon shows the main window; the right button opens the
// menu. There is no tooltip.
class TrayIconQt {
public:
    struct Handlers {
        std::function<void()> click;     // TrayIconClick
        std::function<void()> closeApp;  // PPCloseClick
    };

    TrayIconQt(const QIcon& icon, Handlers handlers);

    // Adds the icon to the notification area. False when the desktop has no notification area
    // at the moment (the icon is still added once one appears).
    bool Show();
    void Hide();

    // The check mark of "停止".
    bool Stopped() const { return stop_->isChecked(); }

    QMenu& PopupMenu() { return menu_; }
    QSystemTrayIcon& Icon() { return icon_; }

private:
    Handlers handlers_;
    QMenu menu_;
    QAction* stop_;
    QAction* close_;
    QSystemTrayIcon icon_;
};

}  // namespace pomvane
