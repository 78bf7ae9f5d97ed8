#pragma once

#include <windows.h>

namespace pomvane {

// A window whose messages reach a C++ object: registers its class once, creates the window and
// routes every message through the one dispatch edge, so a handler's error ends in the error box
// and never unwinds into the system.
class Window {
public:
    // What a window class looks like; each name is registered once per process.
    struct WindowClass {
        const wchar_t* name;
        HCURSOR cursor = nullptr;
        HBRUSH background = nullptr;
    };

    Window() = default;
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    HWND Handle() const { return hwnd_; }

protected:
    // Creates the window; false (with the system's error code set) when the class could not be
    // registered or the window not made.
    bool CreateWindowOf(HINSTANCE instance, const WindowClass& windowClass, DWORD exStyle,
                        const wchar_t* title, DWORD style, HWND owner);
    // Destroys the window while the derived object is still whole, so WM_DESTROY reaches it.
    void Destroy();

    // Every message but WM_NCCREATE and WM_NCDESTROY; Default for what the handler leaves.
    virtual LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) = 0;
    LRESULT Default(UINT msg, WPARAM wParam, LPARAM lParam) {
        return DefWindowProcW(hwnd_, msg, wParam, lParam);
    }

private:
    static LRESULT CALLBACK Procedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

    HWND hwnd_ = nullptr;
};

}  // namespace pomvane
