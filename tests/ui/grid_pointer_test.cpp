#include "ui/grid_pointer.h"

#include <gtest/gtest.h>

#include <vector>

namespace pomvane {
namespace {

// Five rules and the empty last row (row 6).
struct Grid {
    Grid() {
        std::vector<Rule> all;
        for (char16_t name : std::u16string(u"abcde")) {
            all.push_back({{name}, u"r", MatchKind::kWhole, true});
        }
        all.emplace_back();
        rules.Assign(std::move(all));
    }
    RuleList rules;
    GridSelection selection{rules};
    GridPointer pointer{rules, selection};
};

TEST(GridPointer, APressOnTheSelectedRulesCarriesThemWithAnInsertionMark) {
    Grid g;
    g.selection.SetSelection({kFixedCols, 2, kStatusColumn, 3});
    g.pointer.Press(kFindColumn, 3, false);
    g.pointer.MoveTo(kFindColumn, 3, true);
    EXPECT_EQ(g.pointer.InsertionMark(), 0);  // not yet off its row
    g.pointer.MoveTo(kFindColumn, 5, false);
    EXPECT_EQ(g.pointer.InsertionMark(), 5);
    g.pointer.MoveTo(kFindColumn, 5, true);
    EXPECT_EQ(g.pointer.InsertionMark(), 6);
    g.pointer.MoveTo(kFindColumn, 6, true);
    EXPECT_EQ(g.pointer.InsertionMark(), 6);  // never past the empty last row
    EXPECT_EQ(g.pointer.Release(), 5);        // before the empty last rule, rule 5 counted from 0
    EXPECT_EQ(g.pointer.InsertionMark(), 0);
    EXPECT_EQ(g.selection.Selection().top, 2);  // the selection stays until the rows move
}

TEST(GridPointer, APressElsewhereSpansASelectionAsBefore) {
    Grid g;
    g.selection.SetSelection({kFixedCols, 2, kStatusColumn, 2});
    g.pointer.Press(kFindColumn, 4, false);
    g.pointer.MoveTo(kFindColumn, 5, false);
    EXPECT_EQ(g.pointer.InsertionMark(), 0);
    EXPECT_EQ(g.pointer.Release(), std::nullopt);
    EXPECT_EQ(g.selection.Selection().top, 4);
    EXPECT_EQ(g.selection.Selection().bottom, 5);

    // Shift spans from the anchor even on a selected row; the empty last row is never carried.
    g.pointer.Press(kFindColumn, 5, true);
    EXPECT_EQ(g.pointer.Release(), std::nullopt);
    g.selection.SetSelection({kFixedCols, 6, kStatusColumn, 6});
    g.pointer.Press(kFindColumn, 6, false);
    g.pointer.MoveTo(kFindColumn, 2, false);
    EXPECT_EQ(g.pointer.InsertionMark(), 0);
    EXPECT_EQ(g.pointer.Release(), std::nullopt);
}

TEST(GridPointer, AClickOnASelectedRowThatIsNotCarriedSelectsItAlone) {
    Grid g;
    g.selection.SetSelection({kFixedCols, 2, kStatusColumn, 4});
    g.pointer.Press(kFindColumn, 3, false);
    EXPECT_EQ(g.pointer.Release(), std::nullopt);
    EXPECT_EQ(g.selection.Selection().top, 3);
    EXPECT_EQ(g.selection.Selection().bottom, 3);
}

TEST(GridPointer, APressCutShortCarriesNothingAndLeavesTheSelection) {
    // Cut short while carrying, and before the press on the selection left its row.
    for (int movedTo : {5, 3}) {
        SCOPED_TRACE(movedTo);
        Grid g;
        g.selection.SetSelection({kFixedCols, 2, kStatusColumn, 4});
        g.pointer.Press(kFindColumn, 3, false);
        g.pointer.MoveTo(kFindColumn, movedTo, true);
        EXPECT_TRUE(g.pointer.Cancel());
        EXPECT_FALSE(g.pointer.Pressed());
        EXPECT_EQ(g.pointer.InsertionMark(), 0);
        // The button coming up afterwards carries and selects nothing.
        EXPECT_EQ(g.pointer.Release(), std::nullopt);
        EXPECT_EQ(g.selection.Selection(), (GridRect{kFixedCols, 2, kStatusColumn, 4}));
        EXPECT_FALSE(g.pointer.Cancel());  // nothing left to cut short
    }
}

}  // namespace
}  // namespace pomvane
