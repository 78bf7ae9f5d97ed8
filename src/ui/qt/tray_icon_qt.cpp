#include "ui/qt/tray_icon_qt.h"

#include "base/qt/qt_text.h"
#include "ui/command_table.h"
#include "ui/window_texts.h"

namespace pomvane {

TrayIconQt::TrayIconQt(const QIcon& icon, const QIcon& pausedIcon, Handlers handlers)
    : handlers_(std::move(handlers)), normalIcon_(icon), pausedIcon_(pausedIcon), icon_(icon) {
    menu_.setObjectName("TrayMenu");
    for (const std::optional<Command>& item : kTrayMenuLayout) {
        if (!item) {
            menu_.addSeparator();
            continue;
        }
        const CommandRow& row = RowOf(*item);
        QAction* action = menu_.addAction(ToQString(row.caption));
        action->setObjectName(QString::fromLatin1(row.name.data(), row.name.size()));
        action->setData(static_cast<int>(*item));
        action->setCheckable(row.checked != nullptr);
        // Queued: the menu finishes closing before the command runs, which may end the program
        // under it.
        QObject::connect(
            action, &QAction::triggered, &menu_,
            [this, command = *item] { handlers_.run(command); }, Qt::QueuedConnection);
    }
    // The marks and what may run are read as the menu opens.
    QObject::connect(&menu_, &QMenu::aboutToShow, &menu_, [this] {
        for (QAction* action : menu_.actions()) {
            if (action->isSeparator()) continue;
            const auto command = static_cast<Command>(action->data().toInt());
            action->setEnabled(handlers_.canRun(command));
            if (action->isCheckable()) action->setChecked(handlers_.checked(command));
        }
    });

    icon_.setContextMenu(&menu_);
    QObject::connect(&icon_, &QSystemTrayIcon::activated,
                     [this](QSystemTrayIcon::ActivationReason reason) {
                         // A double-click has already shown the window with its first click.
                         if (reason == QSystemTrayIcon::Trigger) handlers_.click();
                     });
}

bool TrayIconQt::Show() {
    icon_.show();
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void TrayIconQt::Hide() { icon_.hide(); }

void TrayIconQt::ShowPaused(bool paused) {
    icon_.setIcon(paused ? pausedIcon_ : normalIcon_);
    icon_.setToolTip(paused ? ToQString(kPausedTip) : QString());
}

}  // namespace pomvane
