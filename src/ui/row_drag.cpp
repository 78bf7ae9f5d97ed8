/*
 * Follows one left-button press in the grid through Press, MoveTo and Release, called in that
 * order, as a small state machine over Mode. A press on a selected run of movable rules waits. The
 * first move onto another row turns it into carrying, and MoveTo then reports the insertion row.
 * Any other press hands its click and drag straight to GridSelection.
 */
#include "ui/row_drag.h"

#include <algorithm>

#include "ui/rule_moves.h"

namespace pomvane {

void RowDrag::Press(int col, int row, bool shift) {
    const GridRect rect = selection_.Selection();
    // Shift always extends from the current cell, even on the selection, and the selection must
    // lie wholly in the movable rows, so header rows and the last row are never carried.
    const bool onSelectedRules = !shift && row >= rect.top && row <= rect.bottom &&
                                 rect.top >= kFixedRows && rect.bottom <= LastMovableRow(table_);
    pressCol_ = col;
    pressRow_ = row;
    if (onSelectedRules) {
        mode_ = Mode::kPressedOnSelection;
        return;
    }
    selection_.Click(col, row, shift);
    // A press on a header row or column still selects, but moving afterwards spans nothing.
    mode_ = col >= kFixedCols && row >= kFixedRows ? Mode::kSpanning : Mode::kNone;
}

std::optional<int> RowDrag::MoveTo(int col, int row, bool lowerHalf) {
    switch (mode_) {
        case Mode::kNone: return std::nullopt;
        case Mode::kSpanning: selection_.DragTo(col, row); return std::nullopt;
        case Mode::kPressedOnSelection:
            // Moving within the pressed row does not start carrying, so a small jitter stays a
            // click.
            if (row == pressRow_) return std::nullopt;
            mode_ = Mode::kCarrying;
            break;
        case Mode::kCarrying: break;
    }
    // Example: in the lower half of row 5 the mark goes before row 6; the clamp keeps it between
    // the first rule row and one past the last movable row.
    before_ = std::clamp(lowerHalf ? row + 1 : row, kFixedRows, LastMovableRow(table_) + 1);
    return before_;
}

std::optional<int> RowDrag::Release(bool cancelled) {
    const Mode mode = mode_;
    mode_ = Mode::kNone;
    if (cancelled) return std::nullopt;
    // A press on the selection that was never carried selects its cell alone at release.
    if (mode == Mode::kPressedOnSelection) selection_.Click(pressCol_, pressRow_, false);
    if (mode == Mode::kCarrying) return before_;
    return std::nullopt;
}

}  // namespace pomvane
