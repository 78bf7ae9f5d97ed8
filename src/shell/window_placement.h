#pragma once

#include <cstdint>
#include <vector>

#include "shell/window_handle.h"

namespace pomvane {

// A rectangle in screen pixels; right and bottom are exclusive.
struct Rect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// A window's outer box: it covers left <= x < left + width and top <= y < top + height.
struct Box {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    friend bool operator==(const Box&, const Box&) = default;
};

// A monitor as the platform names it; kNoMonitor when a query finds none.
using MonitorId = std::uintptr_t;
inline constexpr MonitorId kNoMonitor = 0;

// The edges the platform reports for the taskbar.
enum TaskbarSide : std::uint32_t {
    kAbeLeft = 0,
    kAbeTop = 1,
    kAbeRight = 2,
    kAbeBottom = 3,
};

// Our own numbering of the taskbar's edge, as GetTaskbarEdge yields it.
inline constexpr int kEdgeTop = 0;
inline constexpr int kEdgeBottom = 1;
inline constexpr int kEdgeLeft = 2;
inline constexpr int kEdgeRight = 3;
inline constexpr int kEdgeNone = -1;

// Where the platform parks a minimised window; such a window has no usable box.
inline constexpr std::int32_t kMinimisedPosition = -32000;

struct TaskbarPosition {
    Rect rect;
    std::uint32_t side = 0;  // a TaskbarSide, or any other value when the platform gives none
};

// What window placement asks of the screen. Every query is asked afresh; none is cached.
class ScreenPort {
public:
    virtual ~ScreenPort() = default;
    // The window's outer rectangle in screen coordinates; false when there is none.
    virtual bool WindowRect(WindowHandle window, Rect& rect) = 0;
    virtual bool IsZoomed(WindowHandle window) = 0;
    // Moves and sizes the window and has it repainted. The result is not consulted.
    virtual void MoveWindow(WindowHandle window, const Box& box) = 0;
    // The primary monitor's work area: the screen less the taskbar and other docked bars.
    virtual Rect PrimaryWorkArea() = 0;
    virtual TaskbarPosition TaskbarPos() = 0;
    // The monitor containing the point, or kNoMonitor: never the nearest one.
    virtual MonitorId MonitorFromPoint(std::int32_t x, std::int32_t y) = 0;
    // The monitor the window overlaps most, else the nearest one: always one.
    virtual MonitorId MonitorNearestWindow(WindowHandle window) = 0;
    // Every monitor, in the platform's order; a monitor index is a position in this list.
    virtual std::vector<MonitorId> Monitors() = 0;
};

// The window's outer rectangle. False, leaving `rect` untouched, when the platform has none or the
// window is parked at the minimised position (left and top both -32000).
bool GetVisibleRect(ScreenPort& screen, WindowHandle window, Rect& rect);

// The same as a box. False, leaving the outputs untouched, when GetVisibleRect fails.
bool GetWindowBox(ScreenPort& screen, WindowHandle window, std::int32_t& left, std::int32_t& top,
                  std::int32_t& width, std::int32_t& height);

// The taskbar's rectangle and its edge: kEdgeTop, kEdgeBottom, kEdgeLeft, kEdgeRight or kEdgeNone.
int GetTaskbarEdge(ScreenPort& screen, Rect& rect);

// Centres the window, keeping its size, between 0 and the primary work area's right and bottom,
// reaching over a taskbar on the bottom or right edge. A window without a box stays where it is.
void PlaceWindow(ScreenPort& screen, WindowHandle window);

// True when none of the box's corners (the far ones one pixel beyond it) nor its centre lies on a
// monitor.
bool IsOffScreen(ScreenPort& screen, std::int32_t left, std::int32_t top, std::int32_t width,
                 std::int32_t height);

// Brings a window that is not maximised back to the primary monitor when it lies off every
// monitor or has no box.
void KeepOnScreen(ScreenPort& screen, WindowHandle window);

// The index, in the monitor list, of the monitor nearest to the window; 0 when none matches.
int GetMonitorNo(ScreenPort& screen, WindowHandle window);

}  // namespace pomvane
