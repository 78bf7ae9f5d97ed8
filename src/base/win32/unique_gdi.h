#pragma once

#include <windows.h>

#include <utility>

namespace pomvane {

// Owns one GDI or USER object and frees it once with the function its kind needs.
template <typename Handle, auto Free>
class UniqueObject {
public:
    UniqueObject() = default;
    explicit UniqueObject(Handle handle) : handle_(handle) {}
    ~UniqueObject() { Reset(); }

    UniqueObject(const UniqueObject&) = delete;
    UniqueObject& operator=(const UniqueObject&) = delete;
    UniqueObject(UniqueObject&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    UniqueObject& operator=(UniqueObject&& other) noexcept {
        if (this != &other) Reset(std::exchange(other.handle_, nullptr));
        return *this;
    }

    Handle Get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }

    void Reset(Handle handle = nullptr) {
        if (handle_) Free(handle_);
        handle_ = handle;
    }

private:
    Handle handle_ = nullptr;
};

inline void FreeGdiObject(HGDIOBJ object) { DeleteObject(object); }
inline void FreeIcon(HICON icon) { DestroyIcon(icon); }
inline void FreeMenu(HMENU menu) { DestroyMenu(menu); }

using UniqueFont = UniqueObject<HFONT, FreeGdiObject>;
// For icons loaded without LR_SHARED; shared icons belong to the system.
using UniqueIcon = UniqueObject<HICON, FreeIcon>;
// A menu that is no window's menu bar; a window destroys its own bar.
using UniqueMenu = UniqueObject<HMENU, FreeMenu>;

// A window's device context (the screen's for a null window), released when the scope ends.
class WindowDC {
public:
    explicit WindowDC(HWND window) : window_(window), dc_(GetDC(window)) {}
    ~WindowDC() {
        if (dc_) ReleaseDC(window_, dc_);
    }
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    HDC Get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

}  // namespace pomvane
