#pragma once

#include <array>

#include "store/settings_table.h"
#include "ui/grid_columns.h"

namespace pomvane {

// The rule columns' widths are kept, and stored in the settings, as figures at 96 dots per inch,
// so one settings file gives the same layout on every monitor; the grid shows them scaled.
inline constexpr int kColumnDesignDpi = 96;

// The on-screen width for a kept width at this resolution; widths of 0 or below show as 0.
int ColumnWidthOnScreen(int keptWidth, int dpi);

// The kept width for a width the user dragged to on screen at this resolution. Rounds to the
// nearest figure, so a width shown at some resolution and not dragged reads back unchanged.
int ColumnWidthKept(int screenWidth, int dpi);

// The grid's columns' widths before the settings are read, kept at 96 dpi; column 0 is the grid's
// fixed one-pixel column.
inline constexpr std::array<int, kColCount> kInitialColumnWidths = {
    1, kDesignedColumnWidths[0], kDesignedColumnWidths[1], kDesignedColumnWidths[2],
    kDesignedColumnWidths[3]};

}  // namespace pomvane
