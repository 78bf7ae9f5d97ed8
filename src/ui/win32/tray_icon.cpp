#include "ui/win32/tray_icon.h"

#include <shellapi.h>

#include <algorithm>
#include <iterator>
#include <utility>

#include "base/win32/unique_gdi.h"
#include "base/win32/wide_text.h"
#include "ui/command_table.h"
#include "ui/win32/window_names.h"

namespace pomvane {

namespace {

constexpr UINT kIconId = 1;
constexpr UINT_PTR kRetryTimerId = 1;
constexpr UINT kRetryIntervalMs = 500;

NOTIFYICONDATAW IconData(HWND hwnd) {
    NOTIFYICONDATAW data = {};
    data.cbSize = sizeof(data);
    data.hWnd = hwnd;
    data.uID = kIconId;
    return data;
}

// The icon's picture and tooltip, cut to the room the shell gives a tooltip.
void SetLookIn(NOTIFYICONDATAW& data, HICON icon, const std::u16string& tip) {
    data.uFlags |= NIF_ICON | NIF_TIP;
    data.hIcon = icon;
    const std::size_t length = std::min(tip.size(), std::size(data.szTip) - 1);
    std::copy_n(tip.begin(), length, data.szTip);
    data.szTip[length] = L'\0';
}

}  // namespace

TrayIcon::TrayIcon(Handlers handlers) : handlers_(std::move(handlers)) {}

TrayIcon::~TrayIcon() {
    if (added_) {
        NOTIFYICONDATAW data = IconData(Handle());
        Shell_NotifyIconW(NIM_DELETE, &data);
    }
    Destroy();
}

bool TrayIcon::Create(HINSTANCE instance, HICON icon) {
    icon_ = icon;
    // The shell broadcasts this when its taskbar is created again, for instance after Explorer
    // restarted; every icon has to be added anew then.
    taskbarCreated_ = RegisterWindowMessageW(L"TaskbarCreated");
    // A hidden top-level window rather than a message-only one: it has to be able to become the
    // foreground window, or the menu would not close on a click elsewhere.
    if (!CreateWindowOf(instance, {kTrayWindowClass}, WS_EX_TOOLWINDOW, L"", WS_POPUP, nullptr)) {
        return false;
    }
    AddIcon();
    return true;
}

void TrayIcon::AddIcon() {
    NOTIFYICONDATAW data = IconData(Handle());
    data.uFlags = NIF_MESSAGE;
    data.uCallbackMessage = kTrayCallbackMessage;
    SetLookIn(data, icon_, tip_);
    added_ = Shell_NotifyIconW(NIM_ADD, &data) != FALSE;
    // A shell that is still starting (the program may run from the Startup folder) refuses the
    // icon. It is the program's only visible part, so keep offering it until the shell takes it.
    if (added_) {
        KillTimer(Handle(), kRetryTimerId);
    } else {
        SetTimer(Handle(), kRetryTimerId, kRetryIntervalMs, nullptr);
    }
}

void TrayIcon::SetLook(HICON icon, const std::u16string& tip) {
    icon_ = icon;
    tip_ = tip;
    if (!added_) return;  // the next add takes it
    NOTIFYICONDATAW data = IconData(Handle());
    SetLookIn(data, icon_, tip_);
    Shell_NotifyIconW(NIM_MODIFY, &data);
}

void TrayIcon::ShowMenu() {
    UniqueMenu menu(CreatePopupMenu());
    for (const std::optional<Command>& item : kTrayMenuLayout) {
        if (!item) {
            AppendMenuW(menu.Get(), MF_SEPARATOR, 0, nullptr);
            continue;
        }
        const UINT state = (handlers_.canRun(*item) ? MF_ENABLED : MF_GRAYED) |
                           (handlers_.checked(*item) ? MF_CHECKED : MF_UNCHECKED);
        AppendMenuW(menu.Get(), MF_STRING | state, static_cast<UINT_PTR>(*item) + 1,
                    Wide(RowOf(*item).caption));
    }

    POINT at;
    GetCursorPos(&at);
    // Without our window in the foreground the menu would stay open after a click elsewhere.
    SetForegroundWindow(Handle());
    const UINT chosen =
        TrackPopupMenuEx(menu.Get(), TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY,
                         at.x, at.y, Handle(), nullptr);
    // And without a message after it, the next menu might not open on the first click.
    PostMessageW(Handle(), WM_NULL, 0, 0);
    if (handlers_.afterMenu) handlers_.afterMenu();

    if (chosen > 0) handlers_.run(static_cast<Command>(chosen - 1));
}

LRESULT TrayIcon::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == kTrayCallbackMessage) {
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
            case TrayAction::kOpenMenu: ShowMenu(); break;
            case TrayAction::kNone: break;
        }
        return 0;
    }
    if (msg == WM_TIMER && wParam == kRetryTimerId) {
        if (!added_) AddIcon();
        return 0;
    }
    if (msg == WM_CLOSE) {
        // Asked to close from outside (say, by taskkill): the icon lives as long as the program;
        // the main window, asked the same, runs the closing sequence that ends it.
        return 0;
    }
    if (msg == taskbarCreated_ && taskbarCreated_ != 0) {
        AddIcon();
        return 0;
    }
    return Default(msg, wParam, lParam);
}

}  // namespace pomvane
