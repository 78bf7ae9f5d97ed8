/*
 * Checks moving rules in a list by table: each case fills five rules "a" to "e", optionally
 * followed by an empty last row, and selects a range of grid rows. It then either steps the rules
 * up or down, or drops them before a given row. Afterwards it compares the rule order, written as
 * a string, and the selection with the expected values. As the cases show, grid row n holds the
 * n-th rule, so row 1 is "a" and row 6 is the empty row.
 */
#include "ui/rule_moves.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pomvane {
namespace {

// The named rules, each "x" a rule finding "x", and an empty last row when asked.
void Fill(RuleList& rules, const std::u16string& names, bool emptyLastRow) {
    std::vector<Rule> all;
    // Each rule's find text is its one-letter name, so Order can tell the rules apart by their
    // first character.
    for (char16_t name : names) all.push_back({{name}, u"r", MatchKind::kWhole, true});
    // A default rule has an empty find text, and Order writes it as "_".
    if (emptyLastRow) all.emplace_back();
    rules.Assign(std::move(all));
}

std::u16string Order(const RuleList& rules) {
    std::u16string order;
    // For example, "abcde" with an empty last row reads "abcde_". This only works because every
    // named rule finds exactly one character.
    for (const Rule& rule : rules.All()) order += rule.find.empty() ? u'_' : rule.find[0];
    return order;
}

struct MoveCase {
    const char* name;
    bool emptyLastRow;
    int top, bottom;  // the selection
    int step;         // -1 up, +1 down; 0: a drop before row `before`
    int before;
    std::u16string order;   // afterwards, "_" the empty row
    int newTop, newBottom;  // the selection afterwards
};

class RuleMoves : public ::testing::TestWithParam<MoveCase> {};

TEST_P(RuleMoves, MoveTheSelectedRowsAndTheSelectionWithThem) {
    const MoveCase& c = GetParam();
    RuleList rules;
    Fill(rules, u"abcde", c.emptyLastRow);
    GridSelection selection(rules);
    selection.SetSelection({kFixedCols, c.top, kStatusColumn, c.bottom});
    const std::u16string before = Order(rules);
    // Step 0 picks the drop path, and the target grid row is turned into a rule position first.
    const bool moved = c.step != 0 ? MoveSelectedRules(rules, selection, c.step)
                                   : MoveSelectedRulesTo(rules, selection, RuleAtGridRow(c.before));
    EXPECT_EQ(Order(rules), c.order);
    // The move must report true only when the order really changed, so "first_stays_up" and a drop
    // onto itself must return false.
    EXPECT_EQ(moved, c.order != before);
    EXPECT_EQ(selection.Selection().top, c.newTop);
    EXPECT_EQ(selection.Selection().bottom, c.newBottom);
    EXPECT_EQ(selection.Row(), c.newBottom);  // the current row stays at its end of the range
}

// Example: "range_down" selects rows 2 to 4 (b, c, d) and steps down, so e rises above them to
// give "aebcd_" and the selection follows to rows 3 to 5.
INSTANTIATE_TEST_SUITE_P(
    Table, RuleMoves,
    ::testing::Values(
        MoveCase{"one_up", true, 3, 3, -1, 0, u"acbde_", 2, 2},
        MoveCase{"one_down", true, 3, 3, +1, 0, u"abdce_", 4, 4},
        MoveCase{"range_up", true, 3, 4, -1, 0, u"acdbe_", 2, 3},
        MoveCase{"range_down", true, 2, 4, +1, 0, u"aebcd_", 3, 5},
        MoveCase{"first_stays_up", true, 1, 2, -1, 0, u"abcde_", 1, 2},
        MoveCase{"last_rule_stays_above_the_empty_row", true, 5, 5, +1, 0, u"abcde_", 5, 5},
        MoveCase{"the_empty_row_never_moves", true, 6, 6, -1, 0, u"abcde_", 6, 6},
        MoveCase{"a_range_with_the_empty_row_stays", true, 5, 6, -1, 0, u"abcde_", 5, 6},
        MoveCase{"a_last_row_holding_a_rule_stays_too", false, 5, 5, -1, 0, u"abcde", 5, 5},
        MoveCase{"and_nothing_passes_it", false, 4, 4, +1, 0, u"abcde", 4, 4},
        MoveCase{"drop_at_the_top", true, 4, 5, 0, 1, u"deabc_", 1, 2},
        MoveCase{"drop_at_the_end", true, 1, 2, 0, 6, u"cdeab_", 4, 5},
        MoveCase{"drop_past_the_empty_row_lands_above_it", true, 1, 1, 0, 7, u"bcdea_", 5, 5},
        MoveCase{"drop_onto_itself_changes_nothing", true, 2, 3, 0, 4, u"abcde_", 2, 3}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pomvane
