#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "shell/window_placement.h"

namespace pomvane::fakes {

// One window on a set of monitors. Monitors are named 1, 2, ... in list order unless `monitorIds`
// says otherwise; a point query finds the first monitor whose rectangle holds the point.
class FakeScreen : public ScreenPort {
public:
    std::optional<Rect> windowRect;  // nullopt: the platform has no rectangle for the window
    bool zoomed = false;
    Rect workArea;
    TaskbarPosition taskbar;
    std::vector<Rect> monitors;
    std::vector<MonitorId> monitorIds;  // when empty: 1, 2, ...
    MonitorId nearest = 1;

    std::vector<Box> moves;
    std::vector<std::pair<std::int32_t, std::int32_t>> pointQueries;
    int nearestQueries = 0;

    bool WindowRect(WindowHandle, Rect& rect) override {
        if (!windowRect) return false;
        rect = *windowRect;
        return true;
    }
    bool IsZoomed(WindowHandle) override { return zoomed; }
    void MoveWindow(WindowHandle, const Box& box) override {
        moves.push_back(box);
        windowRect = Rect{box.left, box.top, box.left + box.width, box.top + box.height};
    }
    Rect PrimaryWorkArea() override { return workArea; }
    TaskbarPosition TaskbarPos() override { return taskbar; }
    MonitorId MonitorFromPoint(std::int32_t x, std::int32_t y) override {
        pointQueries.emplace_back(x, y);
        for (std::size_t i = 0; i < monitors.size(); ++i) {
            const Rect& m = monitors[i];
            if (x >= m.left && x < m.right && y >= m.top && y < m.bottom) return IdAt(i);
        }
        return kNoMonitor;
    }
    MonitorId MonitorNearestWindow(WindowHandle) override {
        ++nearestQueries;
        return nearest;
    }
    std::vector<MonitorId> Monitors() override {
        std::vector<MonitorId> ids;
        for (std::size_t i = 0; i < monitors.size(); ++i) ids.push_back(IdAt(i));
        return ids;
    }

private:
    MonitorId IdAt(std::size_t i) const {
        return monitorIds.empty() ? static_cast<MonitorId>(i + 1) : monitorIds[i];
    }
};

}  // namespace pomvane::fakes
