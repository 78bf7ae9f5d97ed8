/*
 * Checks the screen-independent placement helpers against FakeScreen, which answers with the
 * window rectangle, work area, taskbar, monitors and zoom state a test sets, and records moves,
 * point queries and nearest-monitor queries. Table-driven suites cover GetVisibleRect with
 * GetWindowBox, PlaceWindow, KeepOnScreen and GetMonitorNo, and plain tests cover GetTaskbarEdge
 * and the order of IsOffScreen's queries. Each case builds a fresh FakeScreen, sets only the
 * fields it needs and calls one helper. It then compares the returned values or the recorded calls
 * with the expected ones.
 */
#include "shell/window_placement.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "fakes/fake_screen.h"

namespace pomvane {

// Found by argument lookup, so a failed comparison names the boxes.
void PrintTo(const Box& b, std::ostream* os) {
    *os << "{" << b.left << ", " << b.top << ", " << b.width << ", " << b.height << "}";
}
// Rectangles print as left, top, right, bottom, so a failure message tells them apart from boxes,
// which print width and height.
void PrintTo(const Rect& r, std::ostream* os) {
    *os << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

namespace {

using fakes::FakeScreen;

// No real window is made here; the handle is only passed through to the helpers along with the
// fake screen.
WindowHandle const kWindow = reinterpret_cast<WindowHandle>(0x100);

// One 1920 x 1080 area at the origin, used both as a monitor and as a work area.
const Rect kFullHd{0, 0, 1920, 1080};

// Turns a box into edges, so BoxRect(3000, 2000, 692, 306) gives {3000, 2000, 3692, 2306}.
Rect BoxRect(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) {
    return Rect{left, top, left + width, top + height};
}

// --- GetVisibleRect and GetWindowBox ---

struct RectCase {
    const char* name;
    // nullopt makes the screen report no rectangle at all.
    std::optional<Rect> platform;
    // Whether both helpers are expected to succeed and fill their outputs.
    bool visible;
};

void PrintTo(const RectCase& c, std::ostream* os) { *os << c.name; }

class VisibleRectCases : public ::testing::TestWithParam<RectCase> {};

TEST_P(VisibleRectCases, MinimisedOrMissingRectanglesGiveNoBoxAndLeaveOutputsAlone) {
    const RectCase& c = GetParam();
    FakeScreen screen;
    screen.windowRect = c.platform;

    // Outputs start at sentinel values, so a failing call that writes anything at all is caught.
    Rect rect{1, 2, 3, 4};
    EXPECT_EQ(GetVisibleRect(screen, kWindow, rect), c.visible);
    EXPECT_EQ(rect, (c.visible ? *c.platform : Rect{1, 2, 3, 4}));

    std::int32_t left = 7, top = 8, width = 9, height = 10;
    EXPECT_EQ(GetWindowBox(screen, kWindow, left, top, width, height), c.visible);
    if (c.visible) {
        // Width and height are right minus left and bottom minus top, so "normal" {10, 20, 702,
        // 326} must give the box {10, 20, 692, 306}.
        EXPECT_EQ((Box{left, top, width, height}),
                  (Box{c.platform->left, c.platform->top, c.platform->right - c.platform->left,
                       c.platform->bottom - c.platform->top}));
    } else {
        EXPECT_EQ((Box{left, top, width, height}), (Box{7, 8, 9, 10}));
    }
}

// A window counts as minimised only when both left and top sit at -32000; either alone, or plain
// negative coordinates on a left monitor, still gives a box.
INSTANTIATE_TEST_SUITE_P(
    Table, VisibleRectCases,
    ::testing::Values(
        RectCase{"normal", Rect{10, 20, 702, 326}, true},
        RectCase{"negative_on_a_left_monitor", Rect{-1500, -20, -808, 286}, true},
        RectCase{"no_rectangle", std::nullopt, false},
        RectCase{"minimised", Rect{-32000, -32000, -31840, -31973}, false},
        RectCase{"only_left_at_minimised_position", Rect{-32000, 5, -31300, 300}, true},
        RectCase{"only_top_at_minimised_position", Rect{5, -32000, 700, -31700}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// --- GetTaskbarEdge ---

TEST(GetTaskbarEdge, MapsThePlatformsEdgesToOurNumberingAndCopiesTheRectangle) {
    // Sides 0 to 3 map to edges 2, 0, 3 and 1, and any other side, such as 4 or all ones, gives
    // -1; the taskbar rectangle is copied out in every case.
    const struct {
        std::uint32_t side;
        int edge;
    } cases[] = {{0, 2}, {1, 0}, {2, 3}, {3, 1}, {4, -1}, {0xFFFFFFFF, -1}};
    for (const auto& c : cases) {
        FakeScreen screen;
        screen.taskbar = {Rect{0, 1040, 1920, 1080}, c.side};
        Rect rect;
        EXPECT_EQ(GetTaskbarEdge(screen, rect), c.edge) << "side " << c.side;
        EXPECT_EQ(rect, (Rect{0, 1040, 1920, 1080}));
    }
}

// --- PlaceWindow ---

struct PlaceCase {
    const char* name;
    // Work area the fake reports; its left and top never show up in the expected boxes.
    Rect workArea;
    // Taskbar rectangle and side; a side of all ones means no known edge.
    TaskbarPosition taskbar;
    // Current window rectangle; only its size enters the result, never its position.
    Rect window;
    // The single move expected.
    Box placed;
};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class PlaceWindowCases : public ::testing::TestWithParam<PlaceCase> {};

// The expected left is (right - width) / 2 and top is (bottom - height) / 2. With a bottom
// taskbar, the bottom reaches over the strip to 1080, so the top is (1080 - 306) / 2 = 387. With
// no taskbar, the work area's 1040 gives (1040 - 306) / 2 = 367. The left is (1920 - 692) / 2 =
// 614 in every case shown.
TEST_P(PlaceWindowCases, CentresBetweenZeroAndThePlacementAreasRightAndBottom) {
    const PlaceCase& c = GetParam();
    FakeScreen screen;
    screen.workArea = c.workArea;
    screen.taskbar = c.taskbar;
    screen.windowRect = c.window;
    PlaceWindow(screen, kWindow);
    // Exactly one move is expected, and it must have the computed box.
    EXPECT_EQ(screen.moves, std::vector<Box>{c.placed});
}

// Negative differences truncate toward zero: (1920 - 1921) / 2 is 0, and (1920 - 1923) / 2 and
// (1080 - 1085) / 2 give -1 and -2, so an oversized window can start just left of or above the
// origin.
INSTANTIATE_TEST_SUITE_P(Geometry, PlaceWindowCases,
                         ::testing::Values(PlaceCase{"taskbar_bottom_reaches_over_its_strip",
                                                     {0, 0, 1920, 1040},
                                                     {{0, 1040, 1920, 1080}, kAbeBottom},
                                                     BoxRect(3000, 2000, 692, 306),
                                                     {614, 387, 692, 306}},
                                           PlaceCase{"taskbar_left_ignores_work_area_left",
                                                     {60, 0, 1920, 1080},
                                                     {{0, 0, 60, 1080}, kAbeLeft},
                                                     BoxRect(3000, 2000, 692, 306),
                                                     {614, 387, 692, 306}},
                                           PlaceCase{"taskbar_right_reaches_over_its_strip",
                                                     {0, 0, 1860, 1080},
                                                     {{1860, 0, 1920, 1080}, kAbeRight},
                                                     BoxRect(-900, 5, 692, 306),
                                                     {614, 387, 692, 306}},
                                           PlaceCase{"taskbar_top_ignores_work_area_top",
                                                     {0, 40, 1920, 1080},
                                                     {{0, 0, 1920, 40}, kAbeTop},
                                                     BoxRect(3000, 2000, 692, 306),
                                                     {614, 387, 692, 306}},
                                           PlaceCase{"no_taskbar_keeps_the_work_area",
                                                     {0, 0, 1920, 1040},
                                                     {{0, 1040, 1920, 1080}, 0xFFFFFFFF},
                                                     BoxRect(3000, 2000, 692, 306),
                                                     {614, 367, 692, 306}},
                                           PlaceCase{
                                               "one_pixel_wider_than_the_area_truncates_to_zero",
                                               kFullHd,
                                               {{}, 0xFFFFFFFF},
                                               BoxRect(3000, 2000, 1921, 1081),
                                               {0, 0, 1921, 1081}},
                                           PlaceCase{"three_pixels_wider_truncates_toward_zero",
                                                     kFullHd,
                                                     {{}, 0xFFFFFFFF},
                                                     BoxRect(3000, 2000, 1923, 1085),
                                                     {-1, -2, 1923, 1085}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Neither a missing rectangle nor a minimised one at -32000 may lead to any move.
TEST(PlaceWindow, AWindowWithoutABoxIsNotMoved) {
    for (const std::optional<Rect>& rect :
         {std::optional<Rect>{}, std::optional<Rect>{BoxRect(-32000, -32000, 160, 27)}}) {
        FakeScreen screen;
        screen.workArea = kFullHd;
        screen.windowRect = rect;
        PlaceWindow(screen, kWindow);
        EXPECT_TRUE(screen.moves.empty());
    }
}

// --- IsOffScreen and KeepOnScreen ---

TEST(IsOffScreen, TestsCornersThenCentreAndStopsAtTheFirstHit) {
    FakeScreen screen;
    screen.monitors = {kFullHd};
    // For a box at 2000,100 of 692 x 306, the points are queried in this order: top-left, far
    // corner (2692, 406) one pixel past the box, top-right, bottom-left, then the centre (2000 +
    // 346, 100 + 153). None lies on the monitor, so all five are asked.
    EXPECT_TRUE(IsOffScreen(screen, 2000, 100, 692, 306));
    using P = std::pair<std::int32_t, std::int32_t>;
    EXPECT_EQ(screen.pointQueries,
              (std::vector<P>{{2000, 100}, {2692, 406}, {2692, 100}, {2000, 406}, {2346, 253}}));

    // Only the top-right corner (third point) lies on the monitor.
    screen.pointQueries.clear();
    // Box -700,500 of 700 x 1000: the first point, (-700, 500), is off, and the second, (0, 1500),
    // lies below the 1080-high monitor.
    EXPECT_FALSE(IsOffScreen(screen, -700, 500, 700, 1000));
    EXPECT_EQ(screen.pointQueries.size(), 3u);
}

struct KeepCase {
    const char* name;
    std::optional<Rect> window;
    // Maximised state the fake reports for the window.
    bool zoomed;
    std::optional<Box> placed;  // nullopt: not moved
};

void PrintTo(const KeepCase& c, std::ostream* os) { *os << c.name; }

class KeepOnScreenCases : public ::testing::TestWithParam<KeepCase> {};

// One 1920 x 1080 monitor with a 40-pixel taskbar at the bottom.
TEST_P(KeepOnScreenCases, MovesOnlyARestoredWindowWithNoPointOnAnyMonitor) {
    const KeepCase& c = GetParam();
    FakeScreen screen;
    screen.monitors = {kFullHd};
    screen.workArea = {0, 0, 1920, 1040};
    screen.taskbar = {{0, 1040, 1920, 1080}, kAbeBottom};
    screen.windowRect = c.window;
    screen.zoomed = c.zoomed;
    KeepOnScreen(screen, kWindow);
    // An empty list of moves means the window was left where it was.
    EXPECT_EQ(screen.moves, c.placed ? std::vector<Box>{*c.placed} : std::vector<Box>{});
}

// Each unmoved case has one point on the monitor. The top-left is (1900, 1060) and the centre is
// (1000, 600) inside a 2200 x 1400 box. The far corner (0, 0) of a box at -800,-400. The window
// from a removed monitor lands where PlaceWindow would put it with the bottom taskbar, at 614,387.
INSTANTIATE_TEST_SUITE_P(
    Table, KeepOnScreenCases,
    ::testing::Values(
        KeepCase{"wholly_on_the_monitor", BoxRect(100, 100, 692, 306), false, std::nullopt},
        KeepCase{"only_top_left_on_the_monitor", BoxRect(1900, 1060, 692, 306), false,
                 std::nullopt},
        KeepCase{"only_the_centre_on_the_monitor", BoxRect(-100, -100, 2200, 1400), false,
                 std::nullopt},
        // The far corner is one pixel beyond the box and still counts.
        KeepCase{"only_the_pixel_beyond_the_far_corner_on_the_monitor",
                 BoxRect(-800, -400, 800, 400), false, std::nullopt},
        KeepCase{"saved_on_a_removed_second_monitor", BoxRect(2500, 100, 692, 306), false,
                 Box{614, 387, 692, 306}},
        KeepCase{"off_screen_but_maximised", BoxRect(2500, 100, 692, 306), true, std::nullopt},
        KeepCase{"minimised", BoxRect(-32000, -32000, 160, 27), false, std::nullopt},
        KeepCase{"no_rectangle", std::nullopt, false, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// No point query at all shows the maximised state is checked before any on-screen test.
TEST(KeepOnScreen, AMaximisedWindowIsNotEvenTested) {
    FakeScreen screen;
    screen.monitors = {kFullHd};
    screen.windowRect = BoxRect(2500, 100, 692, 306);
    screen.zoomed = true;
    KeepOnScreen(screen, kWindow);
    EXPECT_TRUE(screen.pointQueries.empty());
}

// --- GetMonitorNo ---

struct MonitorCase {
    const char* name;
    // Monitor ids in the order the screen lists them.
    std::vector<MonitorId> list;
    // Id the fake gives as the monitor nearest the window.
    MonitorId nearest;
    // Expected index into the list.
    int index;
};

void PrintTo(const MonitorCase& c, std::ostream* os) { *os << c.name; }

class MonitorNoCases : public ::testing::TestWithParam<MonitorCase> {};

TEST_P(MonitorNoCases, IndexOfTheNearestMonitorAskedAfreshForEachIndex) {
    const MonitorCase& c = GetParam();
    FakeScreen screen;
    screen.monitors.assign(c.list.size(), kFullHd);
    screen.monitorIds = c.list;
    screen.nearest = c.nearest;
    EXPECT_EQ(GetMonitorNo(screen, kWindow), c.index);
    // The nearest monitor is asked once for each listed monitor, so an empty list asks nothing.
    EXPECT_EQ(screen.nearestQueries, static_cast<int>(c.list.size()));
}

// An id not in the list and an empty list both give 0, and with 22 listed at indexes 0 and 2 the
// answer is 2, so the last match wins.
INSTANTIATE_TEST_SUITE_P(Table, MonitorNoCases,
                         ::testing::Values(MonitorCase{"one_monitor", {11}, 11, 0},
                                           MonitorCase{"second_of_three", {11, 22, 33}, 22, 1},
                                           MonitorCase{"last_of_three", {11, 22, 33}, 33, 2},
                                           MonitorCase{"not_in_the_list", {11, 22}, 44, 0},
                                           MonitorCase{
                                               "listed_twice_highest_wins", {22, 11, 22}, 22, 2},
                                           MonitorCase{"no_monitors", {}, 11, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pomvane
