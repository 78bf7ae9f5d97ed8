#pragma once

#include <QWidget>

#include "shell/window_placement.h"

namespace pomvane {

// The screens through Qt. A window handle is the top-level QWidget; a monitor is its QScreen.
// Bounds are the window's frame, decoration included, as on Windows. Qt knows no taskbar, so the
// taskbar query reports none and the work area alone bounds the placement.
class ScreenQt : public ScreenPort {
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

inline QWidget* WidgetOf(WindowHandle window) { return static_cast<QWidget*>(window); }

// Gives the window these outer bounds: its frame (as far as the window manager has told it)
// comes off the width and height.
void SetFrameBounds(QWidget& window, const Box& box);

}  // namespace pomvane
