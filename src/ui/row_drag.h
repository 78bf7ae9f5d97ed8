#pragma once

#include <optional>

#include "rules/rule_table.h"
#include "ui/grid_selection.h"

namespace pomvane {

// What pressing the left button in the grid and moving with it held does. Pressed on a selected
// rule, it carries the selected rows to where the button comes up; anywhere else it spans a
// selection, as it always has. The views report the mouse here and draw the insertion mark.
class RowDrag {
public:
    RowDrag(const RuleTable& table, GridSelection& selection)
        : table_(table), selection_(selection) {}

    // A left press on a cell.
    void Press(int col, int row, bool shift);
    // The pointer is over `row` (in its lower half: `lowerHalf`) with the button held. Returns
    // where the insertion mark goes, as the row the carried rows would stand before; none while
    // the press spans a selection instead.
    std::optional<int> MoveTo(int col, int row, bool lowerHalf);
    // The button came up (or the drag was cut short, `cancelled`). Returns the row the selected
    // rows go before when they were carried. A press on a selected row that was not carried
    // selects that row alone, as a click does.
    std::optional<int> Release(bool cancelled = false);

private:
    enum class Mode { kNone, kSpanning, kPressedOnSelection, kCarrying };

    const RuleTable& table_;
    GridSelection& selection_;
    Mode mode_ = Mode::kNone;
    int pressCol_ = 0;
    int pressRow_ = 0;
    int before_ = 0;
};

}  // namespace pomvane
