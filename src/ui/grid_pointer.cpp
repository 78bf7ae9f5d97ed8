/*
 * Turns left-button input into selection changes or a carry of rows through a small mode machine.
 * Press picks the mode, MoveTo acts on it, and Release or Cancel returns it to none. A press on
 * the selected rules does nothing until the pointer leaves that row, so a plain click there still
 * selects a single row on release.
 */
#include "ui/grid_pointer.h"

#include <algorithm>
#include <utility>

#include "ui/rule_moves.h"

namespace pomvane {

void GridPointer::Press(int col, int row, bool shift) {
    const GridRect rect = selection_.Selection();
    // Shift-presses always go to the selection model, and a selection reaching past the last
    // movable row is selected anew rather than carried.
    const bool onSelectedRules = !shift && row >= rect.top && row <= rect.bottom &&
                                 rect.top >= kFixedRows && rect.bottom <= LastMovableRow();
    pressCol_ = col;
    pressRow_ = row;
    if (onSelectedRules) {
        mode_ = Mode::kPressedOnSelection;
        return;
    }
    selection_.Click(col, row, shift);
    mode_ = col >= kFixedCols && row >= kFixedRows ? Mode::kSpanning : Mode::kOnFixedCell;
}

void GridPointer::MoveTo(int col, int row, bool lowerHalf) {
    switch (mode_) {
        case Mode::kNone:
        case Mode::kOnFixedCell: return;
        case Mode::kSpanning: selection_.DragTo(col, row); return;
        case Mode::kPressedOnSelection:
            if (row == pressRow_) return;
            mode_ = Mode::kCarrying;
            break;
        case Mode::kCarrying: break;
    }
    // The lower half means before the next row. For example, row 3's lower half gives 4, kept
    // between the first rule row and one past the last movable row.
    before_ = std::clamp(lowerHalf ? row + 1 : row, kFixedRows, LastMovableRow() + 1);
}

std::optional<int> GridPointer::Release() {
    const Mode mode = std::exchange(mode_, Mode::kNone);
    if (mode == Mode::kPressedOnSelection) selection_.Click(pressCol_, pressRow_, false);
    if (mode == Mode::kCarrying) return RuleAtGridRow(before_);
    return std::nullopt;
}

int GridPointer::LastMovableRow() const { return GridRowOf(LastMovableRule(rules_)); }

bool GridPointer::Cancel() { return std::exchange(mode_, Mode::kNone) != Mode::kNone; }

}  // namespace pomvane
