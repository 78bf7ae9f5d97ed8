#pragma once

#include <windows.h>

#include <functional>
#include <utility>

#include "base/win32/common_controls.h"
#include "base/win32/dispatch.h"

namespace pomvane {

// Owns one subclass of a window made elsewhere (a common control): the handler sees the
// window's messages before its own procedure does, from the constructor until the owner goes or
// the window does, whichever comes first. Messages reach the handler through the one dispatch
// edge, with the error box owned by the window's top-level window; the handler passes on what it
// leaves with CommonControls::DefaultProcedure, and the library is loaded before any subclass.
// Neither copied nor moved: the system holds the owner's address.
class WindowSubclass {
public:
    using Handler = std::function<LRESULT(UINT msg, WPARAM wParam, LPARAM lParam)>;

    WindowSubclass(HWND window, Handler handler) : window_(window), handler_(std::move(handler)) {
        CommonControls::Subclass(window_, Procedure, Id(), reinterpret_cast<DWORD_PTR>(this));
    }
    ~WindowSubclass() { Remove(); }
    WindowSubclass(const WindowSubclass&) = delete;
    WindowSubclass& operator=(const WindowSubclass&) = delete;

private:
    // Each owner is its own subclass, so two owners of one window never replace each other.
    UINT_PTR Id() const { return reinterpret_cast<UINT_PTR>(this); }

    void Remove() {
        if (window_) CommonControls::RemoveSubclass(window_, Procedure, Id());
        window_ = nullptr;
    }

    static LRESULT CALLBACK Procedure(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                      DWORD_PTR data) {
        auto* self = reinterpret_cast<WindowSubclass*>(data);
        // The window's last message: the subclass goes with it, and the owner, which may outlive
        // it, then has nothing left to remove.
        if (msg == WM_NCDESTROY) {
            self->Remove();
            return CommonControls::DefaultProcedure(hwnd, msg, wParam, lParam);
        }
        return Dispatch(GetAncestor(hwnd, GA_ROOT),
                        [&] { return self->handler_(msg, wParam, lParam); });
    }

    HWND window_;
    Handler handler_;
};

}  // namespace pomvane
