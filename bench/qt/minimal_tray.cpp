// The smallest Qt 6 tray program worth comparing with: an icon, a one-item menu and the event
// loop. Pomvane's idle memory is measured next to it.
#include <QApplication>
#include <QMenu>
#include <QSystemTrayIcon>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QMenu menu;
    menu.addAction("Quit", &app, &QCoreApplication::quit);
    QSystemTrayIcon icon(QIcon(":/icons/16x16/apps/pomvane.png"));
    icon.setContextMenu(&menu);
    icon.show();
    return QApplication::exec();
}
