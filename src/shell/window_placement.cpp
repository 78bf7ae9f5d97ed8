#include "shell/window_placement.h"

namespace pomvane {

namespace {

// Screen coordinates are 32-bit and a window's stored bounds may be anything; sums and
// differences wrap as they do in the platform's own arithmetic instead of being undefined.
std::int32_t Plus(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

std::int32_t Minus(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

}  // namespace

bool GetVisibleRect(ScreenPort& screen, WindowHandle window, Rect& rect) {
    Rect r;
    if (!screen.WindowRect(window, r)) return false;
    if (r.left == kMinimisedPosition && r.top == kMinimisedPosition) return false;
    rect = r;
    return true;
}

bool GetWindowBox(ScreenPort& screen, WindowHandle window, std::int32_t& left, std::int32_t& top,
                  std::int32_t& width, std::int32_t& height) {
    Rect r;
    if (!GetVisibleRect(screen, window, r)) return false;
    left = r.left;
    top = r.top;
    width = Minus(r.right, r.left);
    height = Minus(r.bottom, r.top);
    return true;
}

int GetTaskbarEdge(ScreenPort& screen, Rect& rect) {
    const TaskbarPosition pos = screen.TaskbarPos();
    rect = pos.rect;
    switch (pos.side) {
        case kAbeLeft: return kEdgeLeft;
        case kAbeTop: return kEdgeTop;
        case kAbeRight: return kEdgeRight;
        case kAbeBottom: return kEdgeBottom;
        default: return kEdgeNone;
    }
}

void PlaceWindow(ScreenPort& screen, WindowHandle window) {
    const Rect workArea = screen.PrimaryWorkArea();
    std::int32_t right = workArea.right;
    std::int32_t bottom = workArea.bottom;
    // The placement area reaches over the taskbar's strip, so the window is centred on the whole
    // monitor when the taskbar sits at the bottom or on the right.
    Rect taskbar;
    const int edge = GetTaskbarEdge(screen, taskbar);
    if (edge == kEdgeBottom) {
        bottom = Plus(bottom, Minus(taskbar.bottom, taskbar.top));
    } else if (edge == kEdgeRight) {
        right = Plus(right, Minus(taskbar.right, taskbar.left));
    }

    Box box;
    if (!GetWindowBox(screen, window, box.left, box.top, box.width, box.height)) return;
    // The work area's left and top take no part; division truncates toward zero.
    box.left = Minus(right, box.width) / 2;
    box.top = Minus(bottom, box.height) / 2;
    screen.MoveWindow(window, box);
}

bool IsOffScreen(ScreenPort& screen, std::int32_t left, std::int32_t top, std::int32_t width,
                 std::int32_t height) {
    const std::int32_t right = Plus(left, width);
    const std::int32_t bottom = Plus(top, height);
    const struct {
        std::int32_t x, y;
    } points[] = {
        {left, top},
        {right, bottom},
        {right, top},
        {left, bottom},
        {Plus(left, width / 2), Plus(top, height / 2)},
    };
    for (const auto& p : points) {
        if (screen.MonitorFromPoint(p.x, p.y) != kNoMonitor) return false;
    }
    return true;
}

void KeepOnScreen(ScreenPort& screen, WindowHandle window) {
    if (screen.IsZoomed(window)) return;
    Box box;
    if (!GetWindowBox(screen, window, box.left, box.top, box.width, box.height) ||
        IsOffScreen(screen, box.left, box.top, box.width, box.height)) {
        PlaceWindow(screen, window);
    }
}

int GetMonitorNo(ScreenPort& screen, WindowHandle window) {
    const std::vector<MonitorId> monitors = screen.Monitors();
    int result = 0;
    for (int i = 0; i < static_cast<int>(monitors.size()); ++i) {
        if (screen.MonitorNearestWindow(window) == monitors[i]) result = i;
    }
    return result;
}

}  // namespace pomvane
