/*
 * Tests GridSelection over seven empty rules. It covers how clicks, shift-clicks, drags,
 * navigation keys, selections set from code and changes to the rule list move the current cell and
 * the anchor, and when select-cell is raised. A plain click, or a key that moves the current cell,
 * raises select-cell with the target cell before the move. Shift-clicks, drags and positions set
 * from code or by growing the list raise nothing. Shrinking raises only when the current row had
 * to move.
 */
#include "ui/grid_selection.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace pomvane {
namespace {

using Cell = std::pair<int, int>;  // column, row

// A grid of the header and seven rows (1 to 7) that records its select-cell events.
struct Grid {
    Grid() {
        // Rows 1 to 7 hold default rules, row 0 is the header and column 0 is fixed. As the cases
        // that ignore their input show, the current cell starts at (1, 1).
        rules.Assign(std::vector<Rule>(7));
        selection.SetOnSelectCell([this](int col, int row) {
            // The event comes before the move: the row is not current yet unless it already was.
            rowsAtEvent.push_back(selection.Row());
            events.emplace_back(col, row);
        });
    }

    RuleList rules;
    GridSelection selection{rules};
    // Each select-cell event's column and row, in order.
    std::vector<Cell> events;
    // The current row at the moment of each event, used to check that the event comes before the
    // move.
    std::vector<int> rowsAtEvent;
};

// input drives the grid. current and anchor are the expected (column, row) pairs, and events lists
// the select-cell cells expected in order.
struct SelectionCase {
    const char* name;
    std::function<void(Grid&)> input;
    Cell current;
    Cell anchor;
    std::vector<Cell> events;
};

void PrintTo(const SelectionCase& c, std::ostream* os) { *os << c.name; }

class SelectionInput : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(SelectionInput, MovesCurrentCellAndAnchorAndRaisesSelectCell) {
    const SelectionCase& c = GetParam();
    Grid grid;
    c.input(grid);
    EXPECT_EQ(Cell(grid.selection.Col(), grid.selection.Row()), c.current);
    EXPECT_EQ(Cell(grid.selection.AnchorCol(), grid.selection.AnchorRow()), c.anchor);
    EXPECT_EQ(grid.events, c.events);
}

// Short accessor that keeps the case lambdas on one line.
GridSelection& S(Grid& g) { return g.selection; }

const SelectionCase kSelectionCases[] = {
    {"PlainClickMovesBothAndRaises",
     [](Grid& g) { S(g).Click(2, 3, false); },
     {2, 3},
     {2, 3},
     {{2, 3}}},
    {"ClickOnTheCurrentRowStillRaises",
     [](Grid& g) { S(g).Click(1, 1, false); },
     {1, 1},
     {1, 1},
     {{1, 1}}},
    {"ClickOnTheFixedColumnIsIgnored",
     [](Grid& g) { S(g).Click(0, 3, false); },
     {1, 1},
     {1, 1},
     {}},
    {"ClickOnTheHeaderIsIgnored", [](Grid& g) { S(g).Click(2, 0, false); }, {1, 1}, {1, 1}, {}},
    {"ClickBelowTheLastRowIsIgnored", [](Grid& g) { S(g).Click(1, 8, false); }, {1, 1}, {1, 1}, {}},
    {"ShiftClickMovesOnlyTheAnchor",
     [](Grid& g) {
         S(g).Click(1, 2, false);
         S(g).Click(3, 5, true);
     },
     {1, 2},
     {3, 5},
     {{1, 2}}},
    {"ShiftClickOnTheHeaderIsIgnored",
     [](Grid& g) {
         S(g).Click(1, 2, false);
         S(g).Click(1, 0, true);
     },
     {1, 2},
     {1, 2},
     {{1, 2}}},
    {"DragMovesOnlyTheAnchorKeptBelowTheHeader",
     [](Grid& g) {
         S(g).Click(1, 4, false);
         // The anchor is clamped to column 1 and row 1, so a drag can reach neither the fixed
         // column nor the header.
         S(g).DragTo(0, 0);
     },
     {1, 4},
     {1, 1},
     {{1, 4}}},
    {"DragPastTheLastRowStopsThere",
     [](Grid& g) {
         S(g).Click(1, 4, false);
         // Clamped to column 4 and row 7, the last ones.
         S(g).DragTo(9, 20);
     },
     {1, 4},
     {4, 7},
     {{1, 4}}},
    {"DownMovesBothAndRaises",
     [](Grid& g) {
         S(g).Click(2, 2, false);
         // Down moves one row whatever page size is passed.
         S(g).Key(GridKey::kDown, false, 3);
     },
     {2, 3},
     {2, 3},
     {{2, 2}, {2, 3}}},
    {"ShiftDownMovesTheCurrentRowAndKeepsTheAnchor",
     [](Grid& g) {
         S(g).Click(1, 2, false);
         S(g).Key(GridKey::kDown, true, 3);
         S(g).Key(GridKey::kDown, true, 3);
     },
     {1, 4},
     {1, 2},
     {{1, 2}, {1, 3}, {1, 4}}},
    {"KeyAfterShiftClickCollapsesTheRange",
     [](Grid& g) {
         S(g).Click(1, 2, false);
         S(g).Click(1, 6, true);
         // A plain key from a shift-click range moves up from the current row, 2, to row 1 and
         // brings the anchor with it.
         S(g).Key(GridKey::kUp, false, 3);
     },
     {1, 1},
     {1, 1},
     {{1, 2}, {1, 1}}},
    {"UpOnTheFirstRowDoesNothing",
     [](Grid& g) { S(g).Key(GridKey::kUp, false, 3); },
     {1, 1},
     {1, 1},
     {}},
    {"DownOnTheLastRowDoesNothing",
     [](Grid& g) {
         S(g).Click(1, 7, false);
         S(g).Click(1, 3, true);
         // Current row 7 is already last, so Down raises nothing and the range stays.
         S(g).Key(GridKey::kDown, false, 3);
     },
     {1, 7},
     {1, 3},
     {{1, 7}}},
    {"EndThenShiftHome",
     [](Grid& g) {
         S(g).Key(GridKey::kEnd, false, 3);
         S(g).Key(GridKey::kHome, true, 3);
     },
     {1, 1},
     {1, 7},
     {{1, 7}, {1, 1}}},
    {"PageKeysMoveByThePageAndStopAtTheEnds",
     [](Grid& g) {
         S(g).Key(GridKey::kPageDown, false, 3);
         S(g).Key(GridKey::kPageDown, false, 3);
         S(g).Key(GridKey::kPageDown, false, 3);
         // A page of 3 from row 1 reaches row 4, then stops at 7. The third PageDown neither moves
         // nor raises. Shift PageUp by 2 moves the current row to 5 and leaves the anchor at 7.
         S(g).Key(GridKey::kPageUp, true, 2);
     },
     {1, 5},
     {1, 7},
     {{1, 4}, {1, 7}, {1, 5}}},
    {"APageOfNoRowsStillMovesOne",
     [](Grid& g) { S(g).Key(GridKey::kPageDown, false, 0); },
     {1, 2},
     {1, 2},
     {{1, 2}}},
    {"SelectionFromCodePutsAnchorTopLeftAndCurrentBottomRightSilently",
     [](Grid& g) {
         // From code, column 0 is accepted for the anchor, although a click there is ignored.
         S(g).SetSelection({0, 2, 4, 5});
     },
     {4, 5},
     {0, 2},
     {}},
    {"SelectionFromCodeNeverMakesTheHeaderCurrent",
     [](Grid& g) {
         // Header rows are moved down to row 1.
         S(g).SetSelection({0, 0, 4, 0});
     },
     {4, 1},
     {0, 1},
     {}},
    {"RowFromCodeMovesBothSilently",
     [](Grid& g) {
         S(g).Click(2, 2, false);
         S(g).Click(2, 6, true);
         S(g).SetRow(4);
     },
     {2, 4},
     {2, 4},
     {{2, 2}}},
    {"GrowingCollapsesToTheCurrentRowSilently",
     [](Grid& g) {
         S(g).Click(2, 5, false);
         S(g).Click(3, 2, true);
         // Appending a rule collapses the range onto the current cell without an event.
         g.rules.Insert(7, std::vector<Rule>(1));
     },
     {2, 5},
     {2, 5},
     {{2, 5}}},
    {"ShrinkKeepingTheCurrentRowCollapsesSilently",
     [](Grid& g) {
         S(g).Click(1, 3, false);
         S(g).Click(1, 7, true);
         // Erases four rules from index 3, which are grid rows 4 to 7. Current row 3 survives and
         // the range shrinks onto it.
         g.rules.Erase(3, 4);
     },
     {1, 3},
     {1, 3},
     {{1, 3}}},
    {"ShrinkRemovingTheCurrentRowMovesItToTheLastRowAndRaises",
     [](Grid& g) {
         S(g).Click(2, 6, false);
         S(g).Click(2, 2, true);
         // Current row 6 is gone. With three rows left it moves to row 3, keeping column 2, and
         // raises select-cell.
         g.rules.Erase(3, 4);
     },
     {2, 3},
     {2, 3},
     {{2, 6}, {2, 3}}},
    {"DeletingTheLastRowRaisesForTheNewLastRow",
     [](Grid& g) {
         S(g).Click(1, 7, false);
         // CurrentRule is row 7's rule index, so this removes the last row and row 6 becomes
         // current with an event.
         g.rules.Erase(S(g).CurrentRule(), 1);
     },
     {1, 6},
     {1, 6},
     {{1, 7}, {1, 6}}},
    {"DeletingTheRowAboveTheLastRaisesNothing",
     [](Grid& g) {
         S(g).Click(1, 6, false);
         // Row 6 still exists after the erase, now holding the old row 7's rule, so nothing is
         // raised.
         g.rules.Erase(S(g).CurrentRule(), 1);
     },
     {1, 6},
     {1, 6},
     {{1, 6}}},
};

INSTANTIATE_TEST_SUITE_P(Grid, SelectionInput, ::testing::ValuesIn(kSelectionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GridSelection, SelectionSpansCurrentCellAndAnchorWhicheverEndIsCurrent) {
    Grid grid;
    grid.selection.Click(3, 5, false);
    grid.selection.Click(1, 2, true);
    // Anchor (1,2) and current (3,5) give the same rectangle as the reverse order.
    EXPECT_EQ(grid.selection.Selection(), (GridRect{1, 2, 3, 5}));
    grid.selection.Click(3, 2, false);
    // The drag moves the anchor from (3,2) to (1,6), and the rectangle comes out the same
    // whichever end is current.
    grid.selection.DragTo(1, 6);
    EXPECT_EQ(grid.selection.Selection(), (GridRect{1, 2, 3, 6}));
}

TEST(GridSelection, SelectCellIsRaisedBeforeTheMove) {
    Grid grid;
    grid.selection.Click(1, 4, false);
    grid.selection.Key(GridKey::kDown, true, 1);
    // The click's event saw row 1, the old current row. The shift-Down event saw row 4, before the
    // move to 5.
    EXPECT_EQ(grid.rowsAtEvent, (std::vector<int>{1, 4}));
}

TEST(GridSelection, DoubleClickIsRaisedWithoutMovingAnything) {
    Grid grid;
    int doubleClicks = 0;
    grid.selection.SetOnDblClick([&] { ++doubleClicks; });
    grid.selection.Click(2, 3, false);
    grid.selection.DoubleClick();
    EXPECT_EQ(doubleClicks, 1);
    // The double-click moves nothing and adds no select-cell event beyond the click's own.
    EXPECT_EQ(grid.selection.Row(), 3);
    EXPECT_EQ(grid.events.size(), 1u);
}

}  // namespace
}  // namespace pomvane
