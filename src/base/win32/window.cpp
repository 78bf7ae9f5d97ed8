/*
 * Binds each Win32 window to its Window object: the object's address rides in CreateWindowExW's
 * create parameter, goes into the window's user data at WM_NCCREATE, and the shared procedure
 * reads it back for every message. The link ends at WM_NCDESTROY or in the destructor, whichever
 * comes first.
 */
#include "base/win32/window.h"

#include "base/win32/dispatch.h"

namespace pomvane {

namespace {

bool RegisterOnce(HINSTANCE instance, const Window::WindowClass& windowClass, WNDPROC procedure) {
    WNDCLASSEXW existing = {};
    existing.cbSize = sizeof(existing);
    // A class already registered by an earlier window counts as success, and so does losing a
    // registration race, through ERROR_CLASS_ALREADY_EXISTS.
    if (GetClassInfoExW(instance, windowClass.name, &existing)) return true;

    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = procedure;
    wc.hInstance = instance;
    wc.hCursor = windowClass.cursor;
    wc.hbrBackground = windowClass.background;
    wc.lpszClassName = windowClass.name;
    return RegisterClassExW(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace

Window::~Window() {
    if (!hwnd_) return;
    // The derived part is gone already: its handler must not see the messages of this destruction.
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
}

bool Window::CreateWindowOf(HINSTANCE instance, const WindowClass& windowClass, DWORD exStyle,
                            const wchar_t* title, DWORD style, HWND owner) {
    if (!RegisterOnce(instance, windowClass, Procedure)) return false;
    return CreateWindowExW(exStyle, windowClass.name, title, style, 0, 0, 0, 0, owner, nullptr,
                           instance, this) != nullptr;
}

void Window::Destroy() {
    if (hwnd_) DestroyWindow(hwnd_);
}

LRESULT CALLBACK Window::Procedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        auto* self = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    // Messages sent before WM_NCCREATE, and any after the link is cleared, find no object and get
    // default handling.
    if (!self) return DefWindowProcW(hwnd, msg, wParam, lParam);
    // The window's last message: unlinking here leaves hwnd_ null, so the destructor later skips
    // DestroyWindow.
    if (msg == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        self->hwnd_ = nullptr;
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
    if (msg == WM_NCCREATE) return DefWindowProcW(hwnd, msg, wParam, lParam);
    return Dispatch(hwnd, [&] { return self->HandleMessage(msg, wParam, lParam); });
}

}  // namespace pomvane
