/*
 * Drives EditorCommands through a fake editor view and a GridSelection over a RuleList, wired by
 * the Editor fixture the way the window wires them. The tests check which buttons each edit, click
 * or command leaves enabled. The fixture turns find texts into rules, with grid row r showing rule
 * r−1. It routes select-cell to OnCurrentRuleChanging, double-clicks to ToggleEnabled and every
 * edit change to OnTextChanged. Parameterized suites trace AddRule, DeleteRules and TakeRuleBack
 * through small tables and check the resulting find texts, the current row and the selection
 * rectangle.
 */
#include "ui/editor_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/fake_editor_view.h"
#include "rules/rule_texts.h"

namespace pomvane {
namespace {

using fakes::FakeEditorView;
using Texts = std::vector<std::u16string>;

// The main window's editor wired as the window wires it: the grid's events reach the commands and
// every edit change runs OnTextChanged.
struct Editor {
    // Rows 1 and below hold these find texts (empty: an empty row), each a whole-text rule with
    // replacement "r" + find and status "有効" unless empty.
    explicit Editor(const Texts& finds = {u"", u"", u""}) {
        // One rule per find text. An empty text keeps a default-constructed Rule, so {u"A", u""}
        // gives rule A at grid row 1 and an empty rule at row 2.
        std::vector<Rule> all(finds.size());
        for (size_t i = 0; i < finds.size(); ++i) {
            // Brace order is find, replacement, match kind, enabled flag.
            if (!finds[i].empty()) all[i] = {finds[i], u"r" + finds[i], MatchKind::kWhole, true};
        }
        // The handlers below are set only after Assign, so loading the rows reaches no command.
        rules.Assign(std::move(all));
        // The event carries the row being clicked, raised before the selection moves there, so the
        // commands see the rule that is about to become current.
        selection.SetOnSelectCell(
            [this](int, int row) { commands.OnCurrentRuleChanging(RuleAtGridRow(row)); });
        selection.SetOnDblClick([this] { commands.ToggleEnabled(); });
        // Type relies on this to refresh the buttons. Where a test assigns chosenKind straight on
        // the fake, it follows with an explicit OnTextChanged when the result matters.
        view.onChange = [this] { commands.OnTextChanged(); };
    }

    // Sets find and then replacement, so OnTextChanged first runs on a half-typed pair. Only the
    // state after the second set is asserted.
    void Type(const std::u16string& clip, const std::u16string& rep) {
        view.SetFindText(clip);
        view.SetReplacementText(rep);
    }

    // Find texts in rule order, the trailing empty rule included, which is how the suites compare
    // whole tables.
    Texts Finds() const {
        Texts finds;
        for (const Rule& rule : rules.All()) finds.push_back(rule.find);
        return finds;
    }

    // The grid's cells, as the rule file stores them.
    RuleFields Fields(int row) const { return FieldsOf(rules[RuleAtGridRow(row)]); }
    // Edits one cell by round-tripping the rule through its RuleFields, so the new cell text is
    // parsed by RuleFrom as a loaded line would be, unknown labels included.
    void SetCell(int col, int row, const std::u16string& text) {
        RuleFields fields = Fields(row);
        fields[col] = text;
        rules.Set(RuleAtGridRow(row), RuleFrom(fields));
    }

    bool Enabled(Command button) const { return view.Enabled(button); }

    // Declaration order is construction order, so rules, selection and view exist before commands,
    // which is built from all three.
    RuleList rules;
    GridSelection selection{rules};
    FakeEditorView view;
    EditorCommands commands{rules, selection, view};
};

// The expected state of both Add and Clear for one pair of edit texts.
struct EditCase {
    std::u16string clip;
    std::u16string rep;
    bool enabled;
};

TEST(OnTextChanged, AddAndClearNeedBothEditsFilled) {
    // Both buttons need both texts non-empty, and a single space counts as filled. Typing leaves
    // Delete and Edit off in every case.
    const EditCase cases[] = {
        {u"", u"", false},    {u"abc", u"", false}, {u"", u"X", false},
        {u"abc", u"X", true}, {u" ", u" ", true},
    };
    for (const EditCase& c : cases) {
        Editor editor;
        editor.Type(u"seed", u"seed");  // both on, so a case that turns them off is seen
        editor.Type(c.clip, c.rep);
        SCOPED_TRACE(::testing::PrintToString(c.clip) + " / " + ::testing::PrintToString(c.rep));
        EXPECT_EQ(editor.Enabled(Command::kAdd), c.enabled);
        EXPECT_EQ(editor.Enabled(Command::kClear), c.enabled);
        EXPECT_FALSE(editor.Enabled(Command::kDelete));
        EXPECT_FALSE(editor.Enabled(Command::kEdit));
    }
}

// While 正規表現 is chosen the editor says whether the pattern compiles, and 追加 refuses one that
// does not; an empty replacement is a pattern rule's own (it deletes what matched).
TEST(OnTextChanged, APatternMustCompileAndMayHaveAnEmptyReplacement) {
    struct Case {
        MatchKind kind;
        std::u16string find, replacement;
        bool add, clear;
        std::u16string check;
    };
    // A pattern rule may keep an empty replacement and a middle rule may not: \s+ with nothing
    // enables Add, while middle a with nothing turns both buttons off. A pattern or replacement
    // error keeps Clear on but Add off. The middle kind shows no check text.
    const Case cases[] = {
        {MatchKind::kPattern, u"\\s+", u"", true, true, u"正規表現: OK"},
        {MatchKind::kPattern, u"(\\d+)", u"<$1>", true, true, u"正規表現: OK"},
        {MatchKind::kPattern, u"", u"", false, false, u""},
        {MatchKind::kPattern, u"a(b", u"x", false, true,
         u"正規表現の誤り（位置 3）: missing closing parenthesis"},
        {MatchKind::kPattern, u"a", u"x$2", false, true,
         u"置換後の文字列の誤り（位置 1）: the pattern has no group 2"},
        {MatchKind::kMiddle, u"a(b", u"x", true, true, u""},
        {MatchKind::kMiddle, u"a", u"", false, false, u""},
    };
    for (const Case& c : cases) {
        Editor editor;
        editor.Type(u"seed", u"seed");
        editor.view.chosenKind = c.kind;
        // Typed after the kind is chosen, so the last change already sees it.
        editor.Type(c.find, c.replacement);
        editor.commands.OnTextChanged();  // as the radio group raises it
        SCOPED_TRACE(::testing::PrintToString(c.find) + " / " +
                     ::testing::PrintToString(c.replacement));
        EXPECT_EQ(editor.Enabled(Command::kAdd), c.add);
        EXPECT_EQ(editor.Enabled(Command::kClear), c.clear);
        EXPECT_EQ(editor.view.patternCheck, c.check);
    }
}

// A pattern rule taken back into the editor brings its kind, and the check and 追加 follow it
// even though its replacement is empty.
TEST(TBEdit, APatternRuleComesBackWithItsKindAndItsCheck) {
    Editor editor;
    // A pattern rule with an empty replacement, then the empty last rule. GridRowOf(0) is the grid
    // row of the first.
    editor.rules.Assign({{u"\\s+", u"", MatchKind::kPattern, true}, {}});
    editor.selection.Click(1, GridRowOf(0), false);
    // Stops the test unless Press reports that Edit ran, since the checks below read the
    // taken-back rule.
    ASSERT_TRUE(editor.commands.Press(Command::kEdit));
    EXPECT_EQ(editor.view.chosenKind, MatchKind::kPattern);
    EXPECT_EQ(editor.view.patternCheck, u"正規表現: OK");
    EXPECT_TRUE(editor.Enabled(Command::kAdd));
}

TEST(CurrentRowChanging, OnlyARowWithAConditionAboveTheLastRowEnablesDelAndEdit) {
    // Rules a, b, empty and c sit on rows 1 to 4. Then b loses its condition and the empty rule
    // becomes a line of single spaces. Row 1 enables Delete and Edit. Row 2 does not, having no
    // condition. Row 3 does, because a space counts as a condition. Row 4 does not, although it
    // holds c, because it is the last row.
    Editor editor({u"a", u"b", u"", u"c"});
    editor.SetCell(kConditionColumn, 2, u"");                       // a rule without a condition
    editor.rules.Set(2, RuleFrom({u" ", u" ", u" ", u" ", u" "}));  // a blank line of the file
    const bool expected[] = {false, true, false, true, false};      // rows 0 to 4; row 4 is last
    for (int row = 1; row <= 4; ++row) {
        editor.selection.Click(2, row, false);
        EXPECT_EQ(editor.Enabled(Command::kDelete), expected[row]) << "row " << row;
        EXPECT_EQ(editor.Enabled(Command::kEdit), expected[row]) << "row " << row;
        // Each click still makes its row current, whether or not the buttons come on.
        EXPECT_EQ(editor.selection.Row(), row);
    }
}

// click sets the current row. shiftClick moves only the anchor, so the range spans both rows while
// the current row stays at click.
struct AddCase {
    const char* name;
    Texts finds;
    int click;
    int shiftClick;  // 0: none
    Texts after;
    int row;  // the new rule's row, current and selected alone
};

void PrintTo(const AddCase& c, std::ostream* os) { *os << c.name; }

class TBAdd : public ::testing::TestWithParam<AddCase> {};

TEST_P(TBAdd, PutsTheRuleAtTheCurrentRowAboveOneEmptyRowPerFurtherSelectedRow) {
    const AddCase& c = GetParam();
    Editor editor(c.finds);
    editor.selection.Click(2, c.click, false);
    if (c.shiftClick) editor.selection.Click(2, c.shiftClick, true);
    editor.Type(u"N", u"rN");
    editor.view.chosenKind = MatchKind::kHead;
    // The button flags before the add, kept to show that AddRule leaves them as they were.
    const auto flags = editor.view.enabled;

    // The rule goes in before the current row's rule, followed by one empty rule for each further
    // selected row. No selected rule is removed. Afterwards the selection is the new rule's row
    // across columns 0 to 4, and the edits keep their texts.
    editor.commands.AddRule();

    EXPECT_EQ(editor.Finds(), c.after);
    // The fields are the fixed column (empty), find, replacement, condition label and status. The
    // head kind chosen above shows as 先頭.
    EXPECT_EQ(editor.Fields(c.row), (RuleFields{u"", u"N", u"rN", u"先頭", u"有効"}));
    EXPECT_EQ(editor.selection.Row(), c.row);
    EXPECT_EQ(editor.selection.Selection(), (GridRect{0, c.row, 4, c.row}));
    EXPECT_EQ(editor.view.enabled, flags);
    EXPECT_EQ(editor.view.findText, u"N");
    EXPECT_EQ(editor.view.replacementText, u"rN");
}

// With current row 4 and anchor 2, N goes before D (rule 3), followed by two empty rules. When the
// click lands on the empty last row, N goes before it and the empty rule stays last.
INSTANTIATE_TEST_SUITE_P(
    Editor, TBAdd,
    ::testing::ValuesIn(std::vector<AddCase>{
        {"OneRowInTheMiddle", {u"A", u"B", u""}, 2, 0, {u"A", u"N", u"B", u""}, 2},
        {"ThreeRowsGiveTheRuleAndTwoEmptyRows",
         {u"A", u"B", u"C", u"D", u""},
         2,
         4,
         {u"A", u"N", u"", u"", u"B", u"C", u"D", u""},
         2},
        {"ThreeRowsWithTheCurrentRowAtTheBottom",
         {u"A", u"B", u"C", u"D", u""},
         4,
         2,
         {u"A", u"B", u"C", u"N", u"", u"", u"D", u""},
         4},
        {"OnTheLastEmptyRowAnEmptyRowStaysLast", {u"", u"", u""}, 3, 0, {u"", u"", u"N", u""}, 3},
        {"OnAFreshTable", {u"", u"", u""}, 1, 0, {u"N", u"", u"", u""}, 1},
    }),
    [](const auto& info) { return std::string(info.param.name); });

struct DelCase {
    const char* name;
    int click;
    int shiftClick;  // 0: none
    Texts after;
    int row;  // current and selected alone afterwards
};

void PrintTo(const DelCase& c, std::ostream* os) { *os << c.name; }

class TBDel : public ::testing::TestWithParam<DelCase> {};

TEST_P(TBDel, RemovesExactlyTheSelectedRows) {
    const DelCase& c = GetParam();
    Editor editor({u"A", u"B", u"C", u"D", u"E", u""});
    editor.selection.Click(2, c.click, false);
    if (c.shiftClick) editor.selection.Click(2, c.shiftClick, true);
    // Needs the click to have reached OnCurrentRuleChanging and enabled Delete.
    ASSERT_TRUE(editor.Enabled(Command::kDelete));

    // Removes every selected row. The current row becomes the top of the removed range, or the new
    // last row if that top no longer exists. Delete and Edit end off.
    editor.commands.DeleteRules();

    EXPECT_EQ(editor.Finds(), c.after);
    EXPECT_EQ(editor.selection.Row(), c.row);
    EXPECT_EQ(editor.selection.Selection(), (GridRect{0, c.row, 4, c.row}));
    EXPECT_FALSE(editor.Enabled(Command::kDelete));
    EXPECT_FALSE(editor.Enabled(Command::kEdit));
}

// Rows 5 and 6 hold E and the empty last rule. Deleting them leaves A to D with no empty rule, and
// row 4 becomes current because row 5 is gone. Removing all six rows leaves one empty rule at row
// 1.
INSTANTIATE_TEST_SUITE_P(Editor, TBDel,
                         ::testing::ValuesIn(std::vector<DelCase>{
                             {"OneRow", 2, 0, {u"A", u"C", u"D", u"E", u""}, 2},
                             {"RangeWithTheCurrentRowOnTop", 2, 4, {u"A", u"E", u""}, 2},
                             {"RangeWithTheCurrentRowAtTheBottom", 4, 2, {u"A", u"E", u""}, 2},
                             {"RangeFromTheFirstRow", 2, 1, {u"C", u"D", u"E", u""}, 1},
                             {"RangeDownToTheLastRow", 5, 6, {u"A", u"B", u"C", u"D"}, 4},
                             {"EveryRowLeavesOneEmptyRow", 1, 6, {u""}, 1},
                             {"EveryRowFromTheBottomUp", 5, 1, {u""}, 1},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

struct TakeBackCase {
    const char* name;
    std::u16string condition;
    std::u16string status;
    // The kind the editor should show once the rule is taken back.
    MatchKind kind;  // chosen by TBEdit
};

void PrintTo(const TakeBackCase& c, std::ostream* os) { *os << c.name; }

class TBEdit : public ::testing::TestWithParam<TakeBackCase> {};

TEST_P(TBEdit, TakesTheRuleIntoTheEditorAndTBAddPutsItBackInPlace) {
    const TakeBackCase& c = GetParam();
    Editor editor({u"A", u"B", u"C", u""});
    editor.SetCell(kConditionColumn, 2, c.condition);
    editor.SetCell(kStatusColumn, 2, c.status);
    editor.selection.Click(1, 2, false);

    // B leaves the table and fills the edits, and its condition picks the kind. Row 2 stays
    // current, so AddRule puts B back in the same place as an enabled rule, even when its status
    // was 無効.
    editor.commands.TakeRuleBack();

    EXPECT_EQ(editor.view.findText, u"B");
    EXPECT_EQ(editor.view.replacementText, u"rB");
    EXPECT_EQ(editor.view.chosenKind, c.kind);
    EXPECT_EQ(editor.Finds(), (Texts{u"A", u"C", u""}));
    EXPECT_FALSE(editor.Enabled(Command::kDelete));
    EXPECT_FALSE(editor.Enabled(Command::kEdit));
    EXPECT_TRUE(editor.Enabled(Command::kAdd));
    EXPECT_TRUE(editor.Enabled(Command::kClear));

    editor.commands.AddRule();

    EXPECT_EQ(editor.Finds(), (Texts{u"A", u"B", u"C", u""}));
    EXPECT_EQ(editor.Fields(2), (RuleFields{u"", u"B", u"rB", LabelOf(c.kind), u"有効"}));
}

// A condition label with a trailing space matches no kind and falls back to whole text.
INSTANTIATE_TEST_SUITE_P(Editor, TBEdit,
                         ::testing::ValuesIn(std::vector<TakeBackCase>{
                             {"WholeText", u"完全", u"有効", MatchKind::kWhole},
                             {"Head", u"先頭", u"無効", MatchKind::kHead},
                             {"Middle", u"途中", u"有効", MatchKind::kMiddle},
                             {"UnknownLabelSelectsWholeText", u"先頭 ", u"有効", MatchKind::kWhole},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TBEdit, ABlankLoadedRowIsTakenBackAsSingleSpaces) {
    Editor editor({u"A", u"", u""});
    editor.rules.Set(1, RuleFrom({u" ", u" ", u" ", u" ", u" "}));  // a blank line of the file
    // Middle is chosen beforehand to show that the take-back replaces it with whole text, because
    // a single-space condition names no kind.
    editor.view.chosenKind = MatchKind::kMiddle;
    editor.selection.Click(1, 2, false);
    ASSERT_TRUE(editor.Enabled(Command::kEdit));
    ASSERT_TRUE(editor.Enabled(Command::kDelete));

    editor.commands.TakeRuleBack();

    EXPECT_EQ(editor.view.findText, u" ");
    EXPECT_EQ(editor.view.replacementText, u" ");
    EXPECT_EQ(editor.view.chosenKind, MatchKind::kWhole);
    EXPECT_TRUE(editor.Enabled(Command::kAdd));
    // The blank rule at index 1 is gone, and A and the empty last rule remain.
    EXPECT_EQ(editor.Finds(), (Texts{u"A", u""}));
}

TEST(TBClear, EmptiesBothEditsAndTurnsAddAndClearOff) {
    Editor editor({u"A", u""});
    editor.Type(u"abc", u"X");
    editor.view.chosenKind = MatchKind::kMiddle;
    // Clearing keeps the chosen kind and touches no rule.
    editor.commands.ClearEdits();
    EXPECT_EQ(editor.view.findText, u"");
    EXPECT_EQ(editor.view.replacementText, u"");
    EXPECT_FALSE(editor.Enabled(Command::kAdd));
    EXPECT_FALSE(editor.Enabled(Command::kClear));
    EXPECT_EQ(editor.view.chosenKind, MatchKind::kMiddle);
    EXPECT_EQ(editor.Finds(), (Texts{u"A", u""}));
}

struct ToggleCase {
    std::u16string before;
    std::u16string after;
};

TEST(ToggleEnabled, TogglesTheCurrentRowWhereverTheDoubleClickLands) {
    // Only an exact 有効 turns into 無効. 無効, an empty status and 有効 with a trailing space all become
    // 有効.
    const ToggleCase cases[] = {
        {u"有効", u"無効"},
        {u"無効", u"有効"},
        {u"", u"有効"},
        {u"有効 ", u"有効"},
    };
    for (const ToggleCase& c : cases) {
        Editor editor({u"A", u"B", u""});
        editor.SetCell(kStatusColumn, 2, c.before);
        editor.selection.Click(3, 2, false);
        const auto flags = editor.view.enabled;
        // A double-click on the header: its first click selects nothing there.
        editor.selection.Click(3, 0, false);
        // The header click was ignored, so row 2 is still current and is the row toggled.
        editor.selection.DoubleClick();
        SCOPED_TRACE(::testing::PrintToString(c.before));
        EXPECT_EQ(editor.Fields(2)[kStatusColumn], c.after);
        EXPECT_EQ(editor.Fields(1)[kStatusColumn], u"有効");
        EXPECT_EQ(editor.view.enabled, flags);
    }
}

TEST(ToggleEnabled, ItsFirstClickOnARowMakesThatRowTheOneToggled) {
    Editor editor({u"A", u"B", u""});
    editor.selection.Click(1, 1, false);
    // The click before DoubleClick makes row 2 current, so row 2 is toggled and row 1 keeps 有効.
    editor.selection.Click(1, 2, false);
    editor.selection.DoubleClick();
    EXPECT_EQ(editor.Fields(1)[kStatusColumn], u"有効");
    EXPECT_EQ(editor.Fields(2)[kStatusColumn], u"無効");
}

}  // namespace
}  // namespace pomvane
