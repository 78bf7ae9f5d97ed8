#include "ui/win32/tray_icon.h"

#include <shellapi.h>

#include "ui/win32/dispatch.h"

namespace pomvane {

namespace {

constexpr UINT kCallbackMessage = WM_APP + 1;
constexpr UINT kIconId = 1;
constexpr UINT kStopCommand = 1;
constexpr UINT kCloseCommand = 2;
constexpr wchar_t kClassName[] = L"PomvaneTrayIcon";

const wchar_t kStopCaption[] = L"停止";
const wchar_t kCloseCaption[] = L"終了";

// Destroys a menu when the scope ends, however the menu was closed.
class UniqueMenu {
public:
    explicit UniqueMenu(HMENU menu) : menu_(menu) {}
    ~UniqueMenu() {
        if (menu_) DestroyMenu(menu_);
    }
    UniqueMenu(const UniqueMenu&) = delete;
    UniqueMenu& operator=(const UniqueMenu&) = delete;
    HMENU Get() const { return menu_; }

private:
    HMENU menu_;
};

NOTIFYICONDATAW IconData(HWND hwnd) {
    NOTIFYICONDATAW data = {};
    data.cbSize = sizeof(data);
    data.hWnd = hwnd;
    data.uID = kIconId;
    return data;
}

}  // namespace

TrayIcon::TrayIcon(HINSTANCE instance, HICON icon, Handlers handlers)
    : icon_(icon), handlers_(std::move(handlers)) {
    // The shell broadcasts this when its taskbar is created again, for instance after
    // Explorer restarted; every icon has to be added anew then.
    taskbarCreated_ = RegisterWindowMessageW(L"TaskbarCreated");

    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = WndProc;
    wc.hInstance = instance;
    wc.lpszClassName = kClassName;
    RegisterClassExW(&wc);
    // A hidden top-level window rather than a message-only one: it has to be able to become the
    // foreground window, or the menu would not close on a click elsewhere.
    hwnd_ = CreateWindowExW(WS_EX_TOOLWINDOW, kClassName, L"", WS_POPUP, 0, 0, 0, 0, nullptr,
                            nullptr, instance, this);
    AddIcon();
}

TrayIcon::~TrayIcon() {
    NOTIFYICONDATAW data = IconData(hwnd_);
    Shell_NotifyIconW(NIM_DELETE, &data);
    DestroyWindow(hwnd_);
}

bool TrayIcon::AddIcon() {
    NOTIFYICONDATAW data = IconData(hwnd_);
    data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    data.uCallbackMessage = kCallbackMessage;
    data.hIcon = icon_;
    data.szTip[0] = L'\0';  // no tooltip text
    // Shell_NotifyIcon can fail while the shell is (re)starting; TaskbarCreated tells us when
    // to add the icon again.
    return Shell_NotifyIconW(NIM_ADD, &data) != FALSE;
}

void TrayIcon::ShowMenu() {
    UniqueMenu menu(CreatePopupMenu());
    AppendMenuW(menu.Get(), MF_STRING | (stopped_ ? MF_CHECKED : MF_UNCHECKED), kStopCommand,
                kStopCaption);
    AppendMenuW(menu.Get(), MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu.Get(), MF_STRING, kCloseCommand, kCloseCaption);

    POINT at;
    GetCursorPos(&at);
    // Without our window in the foreground the menu would stay open after a click elsewhere.
    SetForegroundWindow(hwnd_);
    const UINT command =
        TrackPopupMenuEx(menu.Get(), TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY,
                         at.x, at.y, hwnd_, nullptr);
    // And without a message after it, the next menu might not open on the first click.
    PostMessageW(hwnd_, WM_NULL, 0, 0);
    if (handlers_.afterMenu) handlers_.afterMenu();

    if (command == kStopCommand) {
        stopped_ = !stopped_;
    } else if (command == kCloseCommand && handlers_.onClose) {
        handlers_.onClose();
    }
}

LRESULT TrayIcon::Handle(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == kCallbackMessage) {
        TrayMouse input;
        switch (LOWORD(lParam)) {
            case WM_LBUTTONDOWN: input = TrayMouse::kLeftDown; break;
            case WM_LBUTTONUP: input = TrayMouse::kLeftUp; break;
            case WM_LBUTTONDBLCLK: input = TrayMouse::kLeftDoubleClick; break;
            case WM_RBUTTONDOWN: input = TrayMouse::kRightDown; break;
            default: return 0;
        }
        switch (clicks_.Handle(input)) {
            case TrayAction::kClick:
                if (handlers_.onClick) handlers_.onClick();
                break;
            case TrayAction::kOpenMenu:
                ShowMenu();
                break;
            case TrayAction::kNone:
                break;
        }
        return 0;
    }
    if (msg == taskbarCreated_ && taskbarCreated_ != 0) {
        AddIcon();
        return 0;
    }
    return DefWindowProcW(hwnd_, msg, wParam, lParam);
}

LRESULT CALLBACK TrayIcon::WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        auto* self = static_cast<TrayIcon*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<TrayIcon*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!self) return DefWindowProcW(hwnd, msg, wParam, lParam);
    return Dispatch(hwnd, [&] { return self->Handle(msg, wParam, lParam); });
}

}  // namespace pomvane
