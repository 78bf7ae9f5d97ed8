#include "shell/win32/application_win32.h"

#include <objbase.h>

#include <utility>

#include "base/win32/wide_text.h"

namespace pomvane {

namespace {
constexpr wchar_t kClassName[] = L"PomvaneApplication";
}  // namespace

ApplicationWin32::ApplicationWin32(HINSTANCE instance, std::function<void()> removeLeftoverFiles,
                                   MainWindowFactory createMainWindow)
    : instance_(instance),
      removeLeftoverFiles_(std::move(removeLeftoverFiles)),
      createMainWindow_(std::move(createMainWindow)) {}

ApplicationWin32::~ApplicationWin32() {
    Destroy();
    if (comInitialized_) CoUninitialize();
}

void ApplicationWin32::Initialize() {
    // The taskbar-list object is a COM object made on this thread.
    comInitialized_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));

    CreateWindowOf(instance_, {kClassName}, WS_EX_TOOLWINDOW, L"", WS_POPUP, nullptr);
}

void ApplicationWin32::SetTitle(const std::u16string& title) {
    if (Handle()) SetWindowTextW(Handle(), Wide(title));
}

bool ApplicationWin32::CreateMainWindow() {
    if (!Handle()) return false;
    mainWindow_ = createMainWindow_(Handle());
    return mainWindow_ != nullptr;
}

void ApplicationWin32::Run() {
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        const bool inMainWindow = mainWindow_ && IsWindow(mainWindow_) &&
                                  (msg.hwnd == mainWindow_ || IsChild(mainWindow_, msg.hwnd));
        // The window's own keys (moving rules, undo) come first, from whichever control.
        if (inMainWindow && (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) &&
            SendMessageW(mainWindow_, kOwnKeyMessage, msg.wParam, msg.lParam) != 0) {
            continue;
        }
        // Tab and the arrow keys move between the main window's controls as in a dialog.
        if (inMainWindow && IsDialogMessageW(mainWindow_, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

}  // namespace pomvane
