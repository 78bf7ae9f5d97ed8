/*
 * Checks two things. First, a placement's normal rectangle, which counts from the work area, is
 * moved to screen coordinates by adding the work area's offset from the monitor. Second, a real
 * test window reports the same restored bounds whether it is shown normally, maximised, hidden or
 * minimised.
 */
#include "ui/win32/normal_position.h"

#include <gtest/gtest.h>

#include "shell/win32/test_window.h"

namespace pomvane {
namespace {

// Win32's RECT has no equality operator, so the tests compare all four edges here.
bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(NormalPositionOnScreen, AddsTheWorkAreasOffsetFromTheScreen) {
    struct Case {
        const char* taskbar;
        RECT work;
        RECT expected;
    };
    const RECT monitor = {0, 0, 1920, 1080};
    // Example: with the taskbar on the left the work area starts at x 60, so 100 and 800 become
    // 160 and 860 while y stays at 50 and 350.
    const Case cases[] = {
        {"bottom", {0, 0, 1920, 1040}, {100, 50, 800, 350}},
        {"top", {0, 40, 1920, 1080}, {100, 90, 800, 390}},
        {"left", {60, 0, 1920, 1080}, {160, 50, 860, 350}},
    };
    for (const Case& c : cases) {
        WINDOWPLACEMENT placement = {};
        placement.rcNormalPosition = {100, 50, 800, 350};
        MONITORINFO info = {};
        info.rcMonitor = monitor;
        info.rcWork = c.work;
        EXPECT_TRUE(NormalPositionOnScreen(placement, info) == c.expected) << c.taskbar;
    }
}

// Maximised, and hidden or minimised from there, a window still reports the bounds it comes back
// to, not the work area it fills.
TEST(NormalBoundsOnScreen, AreTheRestoredBoundsInEveryState) {
    fakes::TestWindow window(100, 50, 700, 300);
    ASSERT_NE(window.Get(), nullptr);
    ShowWindow(window.Get(), SW_SHOWNORMAL);
    RECT normal;
    // The rectangle read while the window is shown normally is the reference for every later
    // state.
    GetWindowRect(window.Get(), &normal);
    EXPECT_TRUE(NormalBoundsOnScreen(window.Get()) == normal);
    const struct {
        const char* state;
        int show;
    } steps[] = {{"maximised", SW_SHOWMAXIMIZED}, {"hidden", SW_HIDE}, {"minimised", SW_MINIMIZE}};
    // The steps run in order on the same window, so hiding and minimising start from the maximised
    // state.
    for (const auto& step : steps) {
        ShowWindow(window.Get(), step.show);
        EXPECT_TRUE(NormalBoundsOnScreen(window.Get()) == normal) << step.state;
    }
}

}  // namespace
}  // namespace pomvane
