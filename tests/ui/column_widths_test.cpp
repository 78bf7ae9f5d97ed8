/*
 * Checks the conversion between a column width as stored and as shown. ColumnWidthOnScreen scales
 * the stored width by dpi/96, giving 300 at 144 dpi as 450. ColumnWidthKept scales back and
 * rounds, giving 451 at 144 dpi as 301. Zero and negative widths show as 0.
 */
#include "ui/column_widths.h"

#include <gtest/gtest.h>

namespace pomvane {
namespace {

TEST(ColumnWidths, ScaleWithTheResolutionAndStayAsTheyAreAt96Dpi) {
    struct Case {
        int kept, dpi, screen;
    };
    for (const Case& c :
         {Case{300, 96, 300}, Case{300, 144, 450}, Case{300, 192, 600}, Case{100, 120, 125},
          Case{1, 144, 2}, Case{0, 192, 0}, Case{-5, 192, 0}, Case{2147483647, 96, 2147483647}}) {
        EXPECT_EQ(ColumnWidthOnScreen(c.kept, c.dpi), c.screen) << c.kept << " at " << c.dpi;
    }
}

// Every stored width from 1 to 2000 must survive the round trip at each listed dpi, so rounding in
// one direction never shifts a width.
TEST(ColumnWidths, AWidthShownAndNotDraggedReadsBackUnchanged) {
    for (int dpi : {96, 120, 144, 168, 192, 288}) {
        for (int kept = 1; kept <= 2000; ++kept) {
            ASSERT_EQ(ColumnWidthKept(ColumnWidthOnScreen(kept, dpi), dpi), kept)
                << kept << " at " << dpi;
        }
    }
}

TEST(ColumnWidths, ADraggedWidthIsKeptAsItsDesignFigure) {
    EXPECT_EQ(ColumnWidthKept(451, 144), 301);
    EXPECT_EQ(ColumnWidthKept(61, 192), 31);  // 30.5 rounds up
    EXPECT_EQ(ColumnWidthKept(0, 192), 0);
    EXPECT_EQ(ColumnWidthKept(220, 96), 220);
}

}  // namespace
}  // namespace pomvane
