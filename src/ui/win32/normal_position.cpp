#include "ui/win32/normal_position.h"

namespace pomvane {

RECT NormalPositionOnScreen(const WINDOWPLACEMENT& placement, const MONITORINFO& monitor) {
    RECT rect = placement.rcNormalPosition;
    OffsetRect(&rect, monitor.rcWork.left - monitor.rcMonitor.left,
               monitor.rcWork.top - monitor.rcMonitor.top);
    return rect;
}

RECT NormalPositionOnScreen(HWND window) {
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof(placement);
    GetWindowPlacement(window, &placement);
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof(monitor);
    if (!GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor)) {
        return placement.rcNormalPosition;
    }
    return NormalPositionOnScreen(placement, monitor);
}

RECT NormalBoundsOnScreen(HWND window) {
    // A maximised window's rectangle is the work area, not the bounds it comes back to; a hidden
    // maximised window is still zoomed.
    if (IsIconic(window) || IsZoomed(window)) return NormalPositionOnScreen(window);
    RECT rect;
    GetWindowRect(window, &rect);
    return rect;
}

}  // namespace pomvane
