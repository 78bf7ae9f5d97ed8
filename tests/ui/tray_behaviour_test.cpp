/*
 * Feeds each case's tray mouse inputs, one by one, through TrayClicks and checks that every input
 * yields exactly the listed action. Together the cases check the click-state rules.
 */
#include "ui/tray_behaviour.h"

#include <gtest/gtest.h>

#include <vector>

namespace pomvane {
namespace {

struct ClickCase {
    const char* name;
    std::vector<TrayMouse> input;
    std::vector<TrayAction> actions;
};

TEST(TrayClicks, ClickAtTheReleaseOnceForADoubleClickAndTheMenuAtTheRightPress) {
    using enum TrayMouse;
    using enum TrayAction;
    // In the double-click case the first release already gives the click, and the double-click and
    // the release after it give nothing more.
    const ClickCase cases[] = {
        {"click", {kLeftDown, kLeftUp}, {kNone, kClick}},
        {"release without a press on the icon", {kLeftUp}, {kNone}},
        {"double-click",
         {kLeftDown, kLeftUp, kLeftDoubleClick, kLeftUp},
         {kNone, kClick, kNone, kNone}},
        {"two separate clicks",
         {kLeftDown, kLeftUp, kLeftDown, kLeftUp},
         {kNone, kClick, kNone, kClick}},
        {"click after a double-click",
         {kLeftDown, kLeftUp, kLeftDoubleClick, kLeftUp, kLeftDown, kLeftUp},
         {kNone, kClick, kNone, kNone, kNone, kClick}},
        {"right press", {kRightDown}, {kOpenMenu}},
    };
    for (const ClickCase& c : cases) {
        // A fresh TrayClicks for each case keeps one case's press or double-click state from
        // leaking into the next.
        TrayClicks clicks;
        std::vector<TrayAction> actions;
        for (TrayMouse input : c.input) actions.push_back(clicks.Handle(input));
        EXPECT_EQ(actions, c.actions) << c.name;
    }
}

}  // namespace
}  // namespace pomvane
