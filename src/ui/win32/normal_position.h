#pragma once

#include <windows.h>

namespace pomvane {

// A window's normal position as GetWindowPlacement gives it, in screen coordinates. The placement
// counts from the work area's corner, which is not the screen's when the taskbar sits on the top
// or left edge: stored as it comes, the window would creep by the taskbar's thickness at every
// start. `monitor` is the monitor the window is on.
RECT NormalPositionOnScreen(const WINDOWPLACEMENT& placement, const MONITORINFO& monitor);

// The normal position of the window, in screen coordinates.
RECT NormalPositionOnScreen(HWND window);

// The outer bounds the window has in its normal state, in screen coordinates: where it is, or
// while it is minimised or maximised (hidden from either included), where it comes back to.
RECT NormalBoundsOnScreen(HWND window);

}  // namespace pomvane
