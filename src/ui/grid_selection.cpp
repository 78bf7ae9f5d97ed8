/*
 * Keeps the current cell and an anchor, clamped to the rule rows, and derives the selection as the
 * rectangle between them. User input (Click, Key) raises the select-cell handler before moving;
 * SetSelection, SetRow and ShiftRows move silently. As a list observer, it collapses the selection
 * onto the current row whenever the rule count changes.
 */
#include "ui/grid_selection.h"

#include <algorithm>
#include <utility>

namespace pomvane {

namespace {
constexpr int kLastCol = kColCount - 1;

bool IsNonFixedCol(int col) { return col >= kFixedCols && col <= kLastCol; }
}  // namespace

GridSelection::GridSelection(RuleList& rules) : rules_(rules) { rules_.AddObserver(*this); }

GridSelection::~GridSelection() { rules_.RemoveObserver(*this); }

void GridSelection::SetOnSelectCell(SelectCellHandler handler) {
    onSelectCell_ = std::move(handler);
}

void GridSelection::SetOnDblClick(DblClickHandler handler) { onDblClick_ = std::move(handler); }

void GridSelection::Click(int col, int row, bool shift) {
    if (!IsNonFixedCol(col) || row < kFixedRows || row > LastRow()) return;
    // With Shift the current cell stays put, so Selection spans from the old current row to the
    // clicked one.
    if (shift) {
        anchorCol_ = col;
        anchorRow_ = row;
        return;
    }
    // Raised even when the cell is already current: clicking the current row is how the user
    // asks for the row's commands, which stay off after start although row 1 is current.
    if (onSelectCell_) onSelectCell_(col, row);
    MoveCurrent(col, row, true);
}

void GridSelection::DragTo(int col, int row) {
    anchorCol_ = std::clamp(col, kFixedCols, kLastCol);
    anchorRow_ = ClampRow(row);
}

void GridSelection::Key(GridKey key, bool shift, int pageRows) {
    // A page of zero or fewer rows still moves by one row.
    const int page = std::max(pageRows, 1);
    int target = Row();
    switch (key) {
        case GridKey::kUp: target -= 1; break;
        case GridKey::kDown: target += 1; break;
        case GridKey::kHome: target = kFixedRows; break;
        case GridKey::kEnd: target = LastRow(); break;
        case GridKey::kPageUp: target -= page; break;
        case GridKey::kPageDown: target += page; break;
    }
    // The target is clamped first, so Up on the first rule row or Down on the last raises no
    // event.
    target = ClampRow(target);
    if (target == Row()) return;
    if (onSelectCell_) onSelectCell_(col_, target);
    // With Shift the anchor stays, extending the selection from it to the new row.
    MoveCurrent(col_, target, !shift);
}

void GridSelection::DoubleClick() {
    if (onDblClick_) onDblClick_();
}

void GridSelection::SetSelection(GridRect rect) {
    // The anchor may take the fixed column 0, which SelectRules uses to cover whole rows; the
    // current column is kept non-fixed.
    anchorCol_ = std::clamp(rect.left, 0, kLastCol);
    anchorRow_ = ClampRow(rect.top);
    MoveCurrent(std::clamp(rect.right, kFixedCols, kLastCol), ClampRow(rect.bottom), false);
}

void GridSelection::SetRow(int row) { MoveCurrent(col_, ClampRow(row), true); }

void GridSelection::ShiftRows(int rows) {
    anchorRow_ = ClampRow(anchorRow_ + rows);
    MoveCurrent(col_, ClampRow(Row() + rows), false);
}

GridRect GridSelection::Selection() const {
    return {std::min(anchorCol_, col_), std::min(anchorRow_, Row()), std::max(anchorCol_, col_),
            std::max(anchorRow_, Row())};
}

void GridSelection::SelectRules(int first, int last) {
    SetSelection({kFixedColumn, GridRowOf(first), kColCount - 1, GridRowOf(last)});
}

void GridSelection::MoveCurrent(int col, int row, bool moveAnchor) {
    col_ = col;
    row_ = ClampRow(row);
    if (moveAnchor) {
        anchorCol_ = col_;
        anchorRow_ = row_;
    }
}

void GridSelection::RulesChanged(int oldCount) {
    // Only a change in the number of rules touches the selection.
    if (rules_.Count() == oldCount) return;
    // A current row the shrink removed moves to the new last row.
    const bool currentRemoved = row_ > LastRow();
    row_ = ClampRow(row_);
    anchorCol_ = col_;
    anchorRow_ = row_;
    if (currentRemoved && onSelectCell_) onSelectCell_(col_, row_);
}

int GridSelection::ClampRow(int row) const { return std::clamp(row, kFixedRows, LastRow()); }

}  // namespace pomvane
