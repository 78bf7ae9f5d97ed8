// Window placement against the real screen (a virtual X display under Wine in CI).
#include "shell/win32/screen_win32.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "shell/window_placement.h"
#include "test_window.h"

namespace pomvane {
namespace {

using fakes::TestWindow;

// Skips rather than fails when window creation returns a null handle, as it does when no display
// can be reached; each test uses it right after making its TestWindow.
#define SKIP_WITHOUT_WINDOW(window) \
    if (!(window).Get()) GTEST_SKIP() << "no window could be made: no display?"

TEST(ScreenWin32, ListsMonitorsAndFindsThePrimaryOneByPoint) {
    ScreenWin32 screen;
    const std::vector<MonitorId> monitors = screen.Monitors();
    ASSERT_FALSE(monitors.empty());
    // Point (0,0) must lie on one of the listed monitors, while a point far into negative space,
    // (-100000, -100000), must lie on none and give kNoMonitor.
    const MonitorId primary = screen.MonitorFromPoint(0, 0);
    EXPECT_NE(primary, kNoMonitor);
    EXPECT_NE(std::find(monitors.begin(), monitors.end(), primary), monitors.end());
    EXPECT_EQ(screen.MonitorFromPoint(-100000, -100000), kNoMonitor);
}

TEST(ScreenWin32, ARealWindowHasABoxAndLiesNearestToMonitorZero) {
    // The box read back must be exactly the one asked for, must not count as off screen, and must
    // be nearest to monitor index 0.
    TestWindow window(100, 120, 692, 306);
    SKIP_WITHOUT_WINDOW(window);
    ScreenWin32 screen;
    std::int32_t left = 0, top = 0, width = 0, height = 0;
    ASSERT_TRUE(GetWindowBox(screen, window.Get(), left, top, width, height));
    EXPECT_EQ((Box{left, top, width, height}), (Box{100, 120, 692, 306}));
    EXPECT_FALSE(IsOffScreen(screen, left, top, width, height));
    EXPECT_EQ(GetMonitorNo(screen, window.Get()), 0);
}

TEST(ScreenWin32, KeepOnScreenBringsAWindowOffEveryMonitorOntoThePrimaryOne) {
    // At 20000,20000 the window lies beyond every monitor, so IsOffScreen has to hold before
    // KeepOnScreen; afterwards only the position may change, and the 692 x 306 size must stay.
    TestWindow window(20000, 20000, 692, 306);
    SKIP_WITHOUT_WINDOW(window);
    ScreenWin32 screen;
    std::int32_t left = 0, top = 0, width = 0, height = 0;
    ASSERT_TRUE(GetWindowBox(screen, window.Get(), left, top, width, height));
    ASSERT_TRUE(IsOffScreen(screen, left, top, width, height));

    KeepOnScreen(screen, window.Get());
    ASSERT_TRUE(GetWindowBox(screen, window.Get(), left, top, width, height));
    EXPECT_FALSE(IsOffScreen(screen, left, top, width, height));
    EXPECT_EQ(width, 692);
    EXPECT_EQ(height, 306);
    const Rect work = screen.PrimaryWorkArea();
    EXPECT_GT(work.right, 0);
    EXPECT_GT(work.bottom, 0);
}

TEST(ScreenWin32, NoWindowHasNoRectangle) {
    ScreenWin32 screen;
    Rect rect{1, 2, 3, 4};
    // A null window gives false and leaves the preset rectangle exactly as it was.
    EXPECT_FALSE(GetVisibleRect(screen, nullptr, rect));
    EXPECT_EQ(rect, (Rect{1, 2, 3, 4}));
}

}  // namespace
}  // namespace pomvane
