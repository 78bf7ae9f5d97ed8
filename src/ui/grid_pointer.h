#pragma once

#include <optional>

#include "rules/rule_list.h"
#include "ui/grid_selection.h"

namespace pomvane {

// What the mouse does in the grid, for both programs: the views report presses, moves and
// releases as cells and draw what this says (the selection, the insertion mark). The left
// button pressed on the selected rules carries them to where it comes up; pressed anywhere else
// it selects, or with Shift spans from the anchor, and moving with it held spans a selection.
// The right button selects nothing: its menu acts on the selection there is, and opens where the
// button came up, or from the keyboard below the current row.
class GridPointer {
public:
    // Pixels from the left of the current row where the keyboard's context menu opens.
    static constexpr int kMenuIndent = 20;

    GridPointer(const RuleList& rules, GridSelection& selection)
        : rules_(rules), selection_(selection) {}

    // The left button went down on a cell. The view keeps the mouse (captures it) until Release
    // or Cancel, and reports moves with the button held.
    void Press(int col, int row, bool shift);
    // The pointer is over `row` (in its lower half: `lowerHalf`) with the button held.
    void MoveTo(int col, int row, bool lowerHalf);
    // The left button came up. Returns the rule the selected rules go before when they were
    // carried. A press on a selected row that was not carried selects that row alone, as a click
    // does.
    std::optional<int> Release();
    // The press ended without its release: Esc, the mouse taken by another window, the grid put
    // away. Nothing is carried and the selection stays as it is. False when no press was under
    // way, so a view redraws only when something ended.
    bool Cancel();
    // A double-click anywhere in the grid, its header included.
    void DoubleClick() { selection_.DoubleClick(); }

    // Between a press and its release or cancel.
    bool Pressed() const { return mode_ != Mode::kNone; }
    // Where the insertion mark stands while rows are carried: the row they would stand before;
    // 0 for no mark.
    int InsertionMark() const { return mode_ == Mode::kCarrying ? before_ : 0; }
    // The row below which the keyboard's context menu opens.
    int MenuRow() const { return selection_.Row(); }

private:
    enum class Mode { kNone, kOnFixedCell, kSpanning, kPressedOnSelection, kCarrying };

    int LastMovableRow() const;

    const RuleList& rules_;
    GridSelection& selection_;
    Mode mode_ = Mode::kNone;
    int pressCol_ = 0;
    int pressRow_ = 0;
    int before_ = 0;
};

}  // namespace pomvane
