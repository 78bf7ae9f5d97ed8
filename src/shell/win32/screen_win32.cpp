/*
 * Adapts the ScreenPort queries to Win32 calls. Native RECT, HWND and HMONITOR values are
 * converted to the shell's plain Rect, WindowHandle and MonitorId at this boundary, so no Windows
 * type leaves the file.
 */
#include "shell/win32/screen_win32.h"

#include <windows.h>
#include <shellapi.h>

namespace pomvane {

namespace {

HWND Native(WindowHandle window) { return static_cast<HWND>(window); }

Rect FromRect(const RECT& r) { return Rect{r.left, r.top, r.right, r.bottom}; }

// MonitorId is an integer, so a null HMONITOR becomes 0, which is kNoMonitor.
MonitorId FromMonitor(HMONITOR monitor) { return reinterpret_cast<MonitorId>(monitor); }

// Returning TRUE keeps the enumeration going; the LPARAM is the address of the vector Monitors
// passes in.
BOOL CALLBACK CollectMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM list) {
    reinterpret_cast<std::vector<MonitorId>*>(list)->push_back(FromMonitor(monitor));
    return TRUE;
}

}  // namespace

bool ScreenWin32::WindowRect(WindowHandle window, Rect& rect) {
    RECT r;
    if (!GetWindowRect(Native(window), &r)) return false;
    rect = FromRect(r);
    return true;
}

bool ScreenWin32::IsZoomed(WindowHandle window) { return ::IsZoomed(Native(window)) != 0; }

void ScreenWin32::MoveWindow(WindowHandle window, const Box& box) {
    ::MoveWindow(Native(window), box.left, box.top, box.width, box.height, TRUE);
}

Rect ScreenWin32::PrimaryWorkArea() {
    // Zeroed first: a failed query then yields an empty area instead of stack garbage.
    RECT r{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0);
    return FromRect(r);
}

TaskbarPosition ScreenWin32::TaskbarPos() {
    APPBARDATA data{};
    data.cbSize = sizeof(APPBARDATA);
    // With no position from the system, the side is kNoTaskbarSide, which GetTaskbarEdge turns
    // into kEdgeNone.
    if (!SHAppBarMessage(ABM_GETTASKBARPOS, &data)) return TaskbarPosition{Rect{}, kNoTaskbarSide};
    return TaskbarPosition{FromRect(data.rc), static_cast<std::uint32_t>(data.uEdge)};
}

MonitorId ScreenWin32::MonitorFromPoint(std::int32_t x, std::int32_t y) {
    // MONITOR_DEFAULTTONULL yields null for a point on no monitor, which IsOffScreen relies on.
    return FromMonitor(::MonitorFromPoint(POINT{x, y}, MONITOR_DEFAULTTONULL));
}

MonitorId ScreenWin32::MonitorNearestWindow(WindowHandle window) {
    return FromMonitor(::MonitorFromWindow(Native(window), MONITOR_DEFAULTTONEAREST));
}

std::vector<MonitorId> ScreenWin32::Monitors() {
    std::vector<MonitorId> list;
    // The enumeration's result is ignored; a failure returns whatever was collected.
    EnumDisplayMonitors(nullptr, nullptr, CollectMonitor, reinterpret_cast<LPARAM>(&list));
    return list;
}

}  // namespace pomvane
