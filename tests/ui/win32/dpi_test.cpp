#include "ui/win32/dpi.h"

#include <gtest/gtest.h>

namespace pomvane {
namespace {

// The notification area and the caption take the image made for the window's resolution: the
// size comes from the system's metrics for that resolution, not from the system's own.
TEST(SmallIconSize, FollowsTheResolution) {
    struct Case {
        int dpi, size;
    };
    for (const Case& c : {Case{96, 16}, Case{120, 20}, Case{144, 24}, Case{192, 32}}) {
        EXPECT_EQ(SmallIconSize(c.dpi), c.size) << c.dpi;
    }
}

TEST(Scale, DesignSizesAtTheCommonResolutions) {
    EXPECT_EQ(Scale(21, 96), 21);
    EXPECT_EQ(Scale(21, 144), 32);  // rounded, as the system scales dialog units
    EXPECT_EQ(Scale(692, 192), 1384);
}

}  // namespace
}  // namespace pomvane
