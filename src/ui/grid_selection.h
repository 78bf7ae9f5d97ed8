#pragma once

#include <functional>

#include "rules/rule_list.h"
#include "ui/grid_columns.h"

namespace pomvane {

// A cell rectangle of the grid, bounds included.
struct GridRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const GridRect&) const = default;
};

// The navigation keys the grid answers; the view maps its virtual keys to these.
enum class GridKey { kUp, kDown, kHome, kEnd, kPageUp, kPageDown };

// The grid's current cell and selection over the rule list, in the grid's rows and columns (the
// header is row 0). The view reports the user's input here and draws what this model says: the
// current cell, and every row from Selection().top to Selection().bottom as selected. When the
// list shrinks the selection collapses onto the current row, which stays on the list.
class GridSelection : private RuleListObserver {
public:
    // Raised with the cell about to become current; this program always lets it.
    using SelectCellHandler = std::function<void(int col, int row)>;
    using DblClickHandler = std::function<void()>;

    // Watches the list for as long as it lives.
    explicit GridSelection(RuleList& rules);
    ~GridSelection();
    GridSelection(const GridSelection&) = delete;
    GridSelection& operator=(const GridSelection&) = delete;

    void SetOnSelectCell(SelectCellHandler handler);
    void SetOnDblClick(DblClickHandler handler);

    // A press of the left button on a cell. Without Shift a non-fixed cell becomes current and
    // anchor, with Shift only the anchor moves there; a fixed cell or one outside the grid is
    // ignored.
    void Click(int col, int row, bool shift);
    // The mouse moved to this cell with the button held after a Click on a non-fixed cell: only
    // the anchor follows, kept inside the non-fixed cells.
    void DragTo(int col, int row);
    // A navigation key; pageRows is the number of rows the view shows at once. A key that would
    // leave the current cell where it is does nothing.
    void Key(GridKey key, bool shift, int pageRows);
    // The second press of a double-click, anywhere in the grid (the first was a Click).
    void DoubleClick();

    // From code, without the select-cell event: the anchor goes to the top-left cell and the
    // current cell to the bottom-right cell (its row kept below the header).
    void SetSelection(GridRect rect);
    // From code, without the select-cell event: the current cell and the anchor go to this row.
    void SetRow(int row);
    // From code, without the select-cell event: the current cell and the anchor both move this
    // many rows, as the rows they stand on have moved.
    void ShiftRows(int rows);

    int Col() const { return col_; }
    int Row() const { return row_; }
    int AnchorCol() const { return anchorCol_; }
    int AnchorRow() const { return anchorRow_; }
    // The rectangle spanned by the current cell and the anchor.
    GridRect Selection() const;

    // The same in the list's terms: the current rule, the first and last selected rules, and
    // selecting the whole rows of rules first to last, the current row at the last.
    int CurrentRule() const { return RuleAtGridRow(Row()); }
    int FirstSelectedRule() const { return RuleAtGridRow(Selection().top); }
    int LastSelectedRule() const { return RuleAtGridRow(Selection().bottom); }
    void SelectRules(int first, int last);

private:
    void MoveCurrent(int col, int row, bool moveAnchor);
    void RulesChanged(int oldCount) override;
    int ClampRow(int row) const;
    int LastRow() const { return GridRowOf(rules_.Count() - 1); }

    RuleList& rules_;
    int col_ = kFixedCols;
    int row_ = kFixedRows;
    int anchorCol_ = kFixedCols;
    int anchorRow_ = kFixedRows;
    SelectCellHandler onSelectCell_;
    DblClickHandler onDblClick_;
};

}  // namespace pomvane
