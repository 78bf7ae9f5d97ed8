/*
 * Clamps each WindowSettings value into its kSettingRows row's range, reading and writing through
 * that row's get and set.
 */
#include "store/settings_table.h"

#include <algorithm>

namespace pomvane {

WindowSettings WithinLimits(WindowSettings settings) {
    for (const SettingRow& row : kSettingRows) {
        // A column width of 40000 becomes 32767; bounds keep INT_MIN to INT_MAX and pass
        // unchanged.
        row.set(settings, std::clamp(row.get(settings), row.least, row.most));
    }
    return settings;
}

}  // namespace pomvane
