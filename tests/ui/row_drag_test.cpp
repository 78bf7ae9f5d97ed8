#include "ui/row_drag.h"

#include <gtest/gtest.h>

#include <vector>

namespace pomvane {
namespace {

// Five rules and the empty last row (row 6).
struct Grid {
    Grid() {
        InitialShape(table);
        std::vector<RuleRow> rows;
        for (char16_t name : std::u16string(u"abcde")) {
            rows.push_back({u"", std::u16string(1, name), u"r", u"完全", u"有効"});
        }
        rows.emplace_back();
        table.ReplaceRowsBelowHeader(rows);
    }
    RuleTable table;
    GridSelection selection{table};
    RowDrag drag{table, selection};
};

TEST(RowDrag, APressOnTheSelectedRulesCarriesThemWithAnInsertionMark) {
    Grid g;
    g.selection.SetSelection({kFixedCols, 2, kStatusColumn, 3});
    g.drag.Press(kFindColumn, 3, false);
    EXPECT_EQ(g.drag.MoveTo(kFindColumn, 3, true), std::nullopt);  // not yet off its row
    EXPECT_EQ(g.drag.MoveTo(kFindColumn, 5, false), 5);
    EXPECT_EQ(g.drag.MoveTo(kFindColumn, 5, true), 6);
    EXPECT_EQ(g.drag.MoveTo(kFindColumn, 6, true), 6);  // never past the empty last row
    EXPECT_EQ(g.drag.Release(), 6);
    EXPECT_EQ(g.selection.Selection().top, 2);  // the selection stays until the rows move
}

TEST(RowDrag, APressElsewhereSpansASelectionAsBefore) {
    Grid g;
    g.selection.SetSelection({kFixedCols, 2, kStatusColumn, 2});
    g.drag.Press(kFindColumn, 4, false);
    EXPECT_EQ(g.drag.MoveTo(kFindColumn, 5, false), std::nullopt);
    EXPECT_EQ(g.drag.Release(), std::nullopt);
    EXPECT_EQ(g.selection.Selection().top, 4);
    EXPECT_EQ(g.selection.Selection().bottom, 5);

    // Shift spans from the anchor even on a selected row; the empty last row is never carried.
    g.drag.Press(kFindColumn, 5, true);
    EXPECT_EQ(g.drag.Release(), std::nullopt);
    g.selection.SetSelection({kFixedCols, 6, kStatusColumn, 6});
    g.drag.Press(kFindColumn, 6, false);
    EXPECT_EQ(g.drag.MoveTo(kFindColumn, 2, false), std::nullopt);
    EXPECT_EQ(g.drag.Release(), std::nullopt);
}

TEST(RowDrag, AClickOnASelectedRowThatIsNotCarriedSelectsItAlone) {
    Grid g;
    g.selection.SetSelection({kFixedCols, 2, kStatusColumn, 4});
    g.drag.Press(kFindColumn, 3, false);
    EXPECT_EQ(g.drag.Release(), std::nullopt);
    EXPECT_EQ(g.selection.Selection().top, 3);
    EXPECT_EQ(g.selection.Selection().bottom, 3);

    // A drag cut short (the capture lost) carries nothing.
    g.selection.SetSelection({kFixedCols, 2, kStatusColumn, 4});
    g.drag.Press(kFindColumn, 3, false);
    g.drag.MoveTo(kFindColumn, 5, true);
    EXPECT_EQ(g.drag.Release(true), std::nullopt);
}

}  // namespace
}  // namespace pomvane
