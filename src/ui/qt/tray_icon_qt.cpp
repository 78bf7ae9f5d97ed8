#include "ui/qt/tray_icon_qt.h"

#include "base/qt/qt_text.h"
#include "ui/window_texts.h"

namespace pomvane {

TrayIconQt::TrayIconQt(const QIcon& icon, Handlers handlers)
    : handlers_(std::move(handlers)), icon_(icon) {
    menu_.setObjectName("PopupMenu");
    stop_ = menu_.addAction(ToQString(kStopCaption));
    stop_->setObjectName("PPStop");
    stop_->setCheckable(true);  // toggles by itself; the engine reads it at every pass
    menu_.addSeparator()->setObjectName("N1");
    close_ = menu_.addAction(ToQString(kQuitCaption));
    close_->setObjectName("PPClose");
    // Queued: the menu finishes closing before the window's closing sequence runs and the
    // program ends under it.
    QObject::connect(
        close_, &QAction::triggered, &menu_, [this] { handlers_.closeApp(); },
        Qt::QueuedConnection);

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

}  // namespace pomvane
