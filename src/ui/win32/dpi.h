#pragma once

#include <windows.h>

// Sent from Windows 8.1 on; the headers declare it only for builds that require such a system.
#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif

namespace pomvane {

// The layout is designed at 96 dots per inch.
inline constexpr int kDesignDpi = 96;

// The resolution of the monitor the window is on. Per-monitor queries exist from Windows 10 on;
// older systems get the system resolution, which is then the same for every monitor.
int DpiForWindow(HWND hwnd);

// A design-size length at this resolution, rounded as the system scales dialog units.
inline int Scale(int designPixels, int dpi) { return MulDiv(designPixels, dpi, kDesignDpi); }

// The width and height of a small icon (the notification area's, a caption's) at this
// resolution. Per-resolution metrics exist from Windows 10 on; older systems give the system's.
int SmallIconSize(int dpi);

// The outer window size for a client size at this resolution.
SIZE OuterSizeForClient(int clientWidth, int clientHeight, DWORD style, DWORD exStyle, int dpi);

}  // namespace pomvane
