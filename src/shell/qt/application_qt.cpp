#include "shell/qt/application_qt.h"

#include "base/qt/qt_text.h"

namespace pomvane {

ApplicationQt::ApplicationQt(int& argc, char** argv, MainWindowFactory createMainWindow)
    : argc_(argc), argv_(argv), createMainWindow_(std::move(createMainWindow)) {}

ApplicationQt::~ApplicationQt() {
    // The window goes before the application object it lives in.
    mainWindow_.reset();
}

void ApplicationQt::Initialize() {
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

}  // namespace pomvane
