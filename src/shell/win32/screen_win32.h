#pragma once

#include "shell/window_placement.h"

namespace pomvane {

// The Windows screen: window rectangles, the primary work area, the taskbar and the monitors.
class ScreenWin32 : public ScreenPort {
public:
    bool WindowRect(WindowHandle window, Rect& rect) override;
    bool IsZoomed(WindowHandle window) override;
    void MoveWindow(WindowHandle window, const Box& box) override;
    Rect PrimaryWorkArea() override;
    TaskbarPosition TaskbarPos() override;
    MonitorId MonitorFromPoint(std::int32_t x, std::int32_t y) override;
    MonitorId MonitorNearestWindow(WindowHandle window) override;
    std::vector<MonitorId> Monitors() override;
};

// Reported as the taskbar's side when the system gives no taskbar position (no shell taskbar
// running): no edge of ours matches it.
inline constexpr std::uint32_t kNoTaskbarSide = 0xFFFFFFFF;

}  // namespace pomvane
