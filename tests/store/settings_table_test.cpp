#include "store/settings_table.h"

#include <gtest/gtest.h>

#include <climits>

namespace pomvane {
namespace {

struct WidthCase {
    int stored;
    int usable;
};

// Widths beyond what the list view keeps are brought down to it; 0 and below stay, since they
// hide the column as the user may have chosen. The bounds and the state stay exactly as stored:
// whether a window length is usable depends on the window (UsableWindowLength).
TEST(SettingsWithinLimits, ClampsOnlyColumnWidthsBeyondTheListView) {
    const WidthCase cases[] = {
        {INT_MIN, INT_MIN}, {-5, -5},       {0, 0},           {300, 300},
        {32767, 32767},     {32768, 32767}, {INT_MAX, 32767},
    };
    for (const WidthCase& c : cases) {
        WindowSettings stored{INT_MIN, INT_MAX, -1, 40000, true, {c.stored, 1, c.stored, 2}};
        WindowSettings usable = stored;
        usable.columnWidths = {c.usable, 1, c.usable, 2};
        EXPECT_EQ(WithinLimits(stored), usable) << c.stored;
    }
}

}  // namespace
}  // namespace pomvane
