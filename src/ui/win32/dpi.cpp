/*
 * Reads resolution and sizes through user32 functions looked up at run time, falling back to older
 * system calls when a function is missing or fails.
 */
#include "ui/win32/dpi.h"

#include "base/win32/unique_gdi.h"

namespace pomvane {

namespace {

template <typename Function>
Function UserProc(const char* name) {
    // GetProcAddress yields null for a missing export, so callers test the pointer; the cast goes
    // through void* to reach the function type.
    return reinterpret_cast<Function>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name)));
}

}  // namespace

int DpiForWindow(HWND hwnd) {
    using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
    // Static, so the lookup happens once per process.
    static const auto getDpiForWindow = UserProc<GetDpiForWindowFn>("GetDpiForWindow");
    if (getDpiForWindow && hwnd) {
        const UINT dpi = getDpiForWindow(hwnd);
        // A zero result counts as failure and falls through to the screen.
        if (dpi) return static_cast<int>(dpi);
    }
    const WindowDC screen(nullptr);
    const int dpi = screen.Get() ? GetDeviceCaps(screen.Get(), LOGPIXELSY) : 0;
    // The screen's vertical dots per inch, or kDesignDpi when even that cannot be read.
    return dpi > 0 ? dpi : kDesignDpi;
}

int SmallIconSize(int dpi) {
    using MetricsForDpiFn = int(WINAPI*)(int, UINT);
    static const auto metricsForDpi = UserProc<MetricsForDpiFn>("GetSystemMetricsForDpi");
    if (metricsForDpi) {
        const int size = metricsForDpi(SM_CXSMICON, static_cast<UINT>(dpi));
        if (size > 0) return size;
    }
    // The fallback gives the system's size, whatever dpi was asked.
    return GetSystemMetrics(SM_CXSMICON);
}

SIZE OuterSizeForClient(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, int dpi) {
    using AdjustForDpiFn = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
    static const auto adjustForDpi = UserProc<AdjustForDpiFn>("AdjustWindowRectExForDpi");
    RECT rect = {0, 0, clientWidth, clientHeight};
    // FALSE means no menu bar. When the per-resolution call is missing or fails, the plain
    // adjustment runs without the dpi.
    if (!adjustForDpi || !adjustForDpi(&rect, style, FALSE, exStyle, static_cast<UINT>(dpi))) {
        AdjustWindowRectEx(&rect, style, FALSE, exStyle);
    }
    // The adjusted rectangle reaches above and left of zero, so its spans give the outer size.
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

}  // namespace pomvane
