#include "shell/qt/application_qt.h"

#include <cstdlib>

#include "base/qt/qt_text.h"
#include "shell/qt/show_requests.h"

namespace pomvane {

ApplicationQt::ApplicationQt(int& argc, char** argv, std::function<void()> removeLeftoverFiles,
                             MainWindowFactory createMainWindow)
    : argc_(argc),
      argv_(argv),
      removeLeftoverFiles_(std::move(removeLeftoverFiles)),
      createMainWindow_(std::move(createMainWindow)) {}

ApplicationQt::~ApplicationQt() {
    // The window goes before the application object it lives in.
    mainWindow_.reset();
}

void ApplicationQt::Initialize() {
    // A Wayland compositor tells only the focused program that the clipboard changed, so a
    // program in the notification area would never see a copy. Through XWayland the compositor's
    // clipboard bridge keeps X programs told; use it when it is there, unless the user chose.
    if (std::getenv("WAYLAND_DISPLAY") != nullptr && std::getenv("DISPLAY") != nullptr) {
        setenv("QT_QPA_PLATFORM", "xcb", 0);
    }
    app_ = std::make_unique<QApplication>(argc_, argv_);
    // The window hides to the notification area; only "終了" or the close box end the program.
    QApplication::setQuitOnLastWindowClosed(false);
    QGuiApplication::setDesktopFileName("pomvane");
}

void ApplicationQt::SetTitle(const std::u16string& title) {
    QApplication::setApplicationName(ToQString(title));
    QApplication::setApplicationDisplayName(ToQString(title));
}

bool ApplicationQt::CreateMainWindow() {
    mainWindow_ = createMainWindow_();
    return mainWindow_ != nullptr;
}

void ApplicationQt::Run() { QApplication::exec(); }

void ApplicationQt::AnotherInstanceRuns() {
    // One that is still starting does not listen yet; this start then ends unheard, as on
    // Windows.
    ShowRequests::Send();
}

}  // namespace pomvane
