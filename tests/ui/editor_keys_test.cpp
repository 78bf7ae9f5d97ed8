/*
 * Checks the editor's keyboard layer in three parts. CommandForKey maps focus and key to a
 * command. NextEnabledButton walks toolbar focus over the four buttons. RunEditorKeyCommand runs a
 * mapped command against EditorCommands, wired to a RuleTable the way the window wires it. The
 * end-to-end tests show a key command doing nothing and returning false while its button is
 * disabled, and acting once the button is on.
 */
#include "ui/editor_keys.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "fakes/fake_editor_view.h"

namespace pomvane {
namespace {

using fakes::FakeEditorView;

struct KeyCase {
    KeyFocus focus;
    EditorKey key;
    KeyCommand expected;
};

// Prints the enums as numbers so that a failing case can be told apart.
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << "focus " << static_cast<int>(c.focus) << " key " << static_cast<int>(c.key);
}

class KeyMap : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyMap, GivesEachKeyItsCommandWhereTheFocusIs) {
    EXPECT_EQ(CommandForKey(GetParam().focus, GetParam().key), GetParam().expected);
}

// Enter adds from either edit, and Escape hides the window from every focus. In the grid, Space
// toggles and Delete deletes. On the toolbar, Space and Enter press the focused button and the
// arrows move focus. Every other pair gives kNone.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyMap,
    testing::Values(KeyCase{KeyFocus::kEditClip, EditorKey::kEnter, KeyCommand::kAdd},
                    KeyCase{KeyFocus::kEditRep, EditorKey::kEnter, KeyCommand::kAdd},
                    // Typing in an edit keeps its ordinary keys.
                    KeyCase{KeyFocus::kEditClip, EditorKey::kSpace, KeyCommand::kNone},
                    KeyCase{KeyFocus::kEditRep, EditorKey::kDelete, KeyCommand::kNone},
                    KeyCase{KeyFocus::kEditClip, EditorKey::kLeft, KeyCommand::kNone},
                    KeyCase{KeyFocus::kGrid, EditorKey::kSpace, KeyCommand::kToggleStatus},
                    KeyCase{KeyFocus::kGrid, EditorKey::kDelete, KeyCommand::kDel},
                    KeyCase{KeyFocus::kGrid, EditorKey::kEnter, KeyCommand::kNone},
                    KeyCase{KeyFocus::kGrid, EditorKey::kDown,
                            KeyCommand::kNone},  // the grid moves itself
                    KeyCase{KeyFocus::kToolBar, EditorKey::kSpace, KeyCommand::kPressFocusedButton},
                    KeyCase{KeyFocus::kToolBar, EditorKey::kEnter, KeyCommand::kPressFocusedButton},
                    KeyCase{KeyFocus::kToolBar, EditorKey::kLeft, KeyCommand::kFocusPreviousButton},
                    KeyCase{KeyFocus::kToolBar, EditorKey::kUp, KeyCommand::kFocusPreviousButton},
                    KeyCase{KeyFocus::kToolBar, EditorKey::kRight, KeyCommand::kFocusNextButton},
                    KeyCase{KeyFocus::kToolBar, EditorKey::kDown, KeyCommand::kFocusNextButton},
                    KeyCase{KeyFocus::kToolBar, EditorKey::kDelete, KeyCommand::kNone},
                    KeyCase{KeyFocus::kRadioGroup, EditorKey::kEnter, KeyCommand::kNone},
                    KeyCase{KeyFocus::kRadioGroup, EditorKey::kSpace, KeyCommand::kNone},
                    KeyCase{KeyFocus::kEditClip, EditorKey::kEscape, KeyCommand::kHideWindow},
                    KeyCase{KeyFocus::kGrid, EditorKey::kEscape, KeyCommand::kHideWindow},
                    KeyCase{KeyFocus::kToolBar, EditorKey::kEscape, KeyCommand::kHideWindow},
                    KeyCase{KeyFocus::kRadioGroup, EditorKey::kEscape, KeyCommand::kHideWindow},
                    KeyCase{KeyFocus::kOther, EditorKey::kEscape, KeyCommand::kHideWindow},
                    KeyCase{KeyFocus::kOther, EditorKey::kEnter, KeyCommand::kNone}));

// Short names for the cases below.
constexpr auto kAdd = EditorButton::kAdd;
constexpr auto kEdit = EditorButton::kEdit;
constexpr auto kDel = EditorButton::kDel;
constexpr auto kClear = EditorButton::kClear;

// enabled holds one flag per button in the order Add, Edit, Del, Clear, as the cases show. current
// is the focused button or none, and step is +1 or −1.
struct MoveCase {
    ButtonFlags enabled;
    std::optional<EditorButton> current;
    int step;
    std::optional<EditorButton> expected;
};

void PrintTo(const MoveCase& c, std::ostream* os) {
    *os << "enabled " << c.enabled[0] << c.enabled[1] << c.enabled[2] << c.enabled[3] << " from "
        << (c.current ? static_cast<int>(*c.current) : -1) << " step " << c.step;
}

class ToolBarFocus : public testing::TestWithParam<MoveCase> {};

TEST_P(ToolBarFocus, MovesOverDisabledButtonsAndWrapsRound) {
    EXPECT_EQ(NextEnabledButton(GetParam().enabled, GetParam().current, GetParam().step),
              GetParam().expected);
}

// From Del with only Edit and Del enabled, +1 passes the disabled Clear and Add and wraps round to
// Edit. With no focused button, +1 takes the first enabled button and −1 the last. A lone enabled
// button returns itself, and no enabled button gives nullopt.
INSTANTIATE_TEST_SUITE_P(
    Keys, ToolBarFocus,
    testing::Values(MoveCase{{true, true, true, true}, kAdd, +1, kEdit},
                    MoveCase{{true, true, true, true}, kClear, +1, kAdd},
                    MoveCase{{true, true, true, true}, kAdd, -1, kClear},
                    MoveCase{{true, false, false, true}, kAdd, +1, kClear},
                    MoveCase{{true, false, false, true}, kClear, -1, kAdd},
                    MoveCase{{false, true, true, false}, kDel, +1, kEdit},
                    MoveCase{{true, false, false, false}, kAdd, +1, kAdd},
                    MoveCase{{false, false, true, true}, std::nullopt, +1, kDel},
                    MoveCase{{false, true, true, false}, std::nullopt, -1, kDel},
                    // A focused button that was disabled meanwhile still counts as the start.
                    MoveCase{{true, false, true, false}, kEdit, +1, kDel},
                    MoveCase{{false, false, false, false}, kAdd, +1, std::nullopt},
                    MoveCase{{false, false, false, false}, std::nullopt, -1, std::nullopt}));

// The editor as the window wires it, with two rules and the last empty row.
struct Editor {
    Editor() {
        // After InitialShape, rows 1 and 2 become enabled whole-text rules a→x and b→x.
        InitialShape(table);
        for (int row = 1; row <= 2; ++row) {
            table.SetCell(kFindColumn, row, row == 1 ? u"a" : u"b");
            table.SetCell(kReplaceColumn, row, u"x");
            table.SetCell(kConditionColumn, row, LabelOf(MatchKind::kWhole));
            table.SetCell(kStatusColumn, row, kStatusEnabled);
        }
        // Select-cell goes to StringGridSelectCell, double-click to StringGridDblClick and edit
        // changes to EditRepChange.
        selection.SetOnSelectCell(
            [this](int col, int row) { commands.StringGridSelectCell(col, row); });
        selection.SetOnDblClick([this] { commands.StringGridDblClick(); });
        view.onChange = [this] { commands.EditRepChange(); };
    }
    // Maps the key as CommandForKey does for that focus, then runs it. focused names the toolbar's
    // focused button. The tests read the result as whether anything was done.
    bool Key(KeyFocus focus, EditorKey key, std::optional<EditorButton> focused = std::nullopt) {
        return RunEditorKeyCommand(CommandForKey(focus, key), commands, focused);
    }

    RuleTable table;
    GridSelection selection{table};
    FakeEditorView view;
    EditorCommands commands{table, selection, view};
};

TEST(EditorKeys, EnterInAnEditAddsOnlyWhileAddIsEnabled) {
    Editor editor;
    editor.view.SetEditClipText(u"new");
    // Only the find text is filled, so Add is off and Enter changes nothing.
    EXPECT_FALSE(editor.Key(KeyFocus::kEditClip, EditorKey::kEnter));
    EXPECT_EQ(editor.table.Cells(kFindColumn, 1), u"a");

    editor.view.SetEditRepText(u"N");
    EXPECT_TRUE(editor.Key(KeyFocus::kEditRep, EditorKey::kEnter));
    // The new rule goes in at row 1, the current row, and pushes a down.
    EXPECT_EQ(editor.table.Cells(kFindColumn, 1), u"new");
    EXPECT_EQ(editor.table.Cells(kFindColumn, 2), u"a");
}

TEST(EditorKeys, SpaceInTheGridTogglesTheCurrentRuleAsADoubleClickDoes) {
    Editor editor;
    editor.selection.Click(1, 2, false);
    // Space toggles row 2 as a double-click would. A second Space brings it back, and row 1 is
    // untouched.
    editor.Key(KeyFocus::kGrid, EditorKey::kSpace);
    EXPECT_EQ(editor.table.Cells(kStatusColumn, 2), kStatusDisabled);
    editor.Key(KeyFocus::kGrid, EditorKey::kSpace);
    EXPECT_EQ(editor.table.Cells(kStatusColumn, 2), kStatusEnabled);
    EXPECT_EQ(editor.table.Cells(kStatusColumn, 1), kStatusEnabled);
}

TEST(EditorKeys, DeleteInTheGridDeletesOnlyWhileDelIsEnabled) {
    Editor editor;
    // Row 1 is current from the start, but nothing has enabled 削除 yet.
    EXPECT_FALSE(editor.Key(KeyFocus::kGrid, EditorKey::kDelete));
    // The header, two rules and the empty last row are all still there, so nothing was deleted.
    EXPECT_EQ(editor.table.RowCount(), 4);

    editor.selection.Click(1, 1, false);
    // Once the click has enabled Delete, the key removes a from row 1 and b moves up.
    EXPECT_TRUE(editor.Key(KeyFocus::kGrid, EditorKey::kDelete));
    EXPECT_EQ(editor.table.Cells(kFindColumn, 1), u"b");
    // 削除 disabled itself, so a second Delete does nothing.
    EXPECT_FALSE(editor.Key(KeyFocus::kGrid, EditorKey::kDelete));
    EXPECT_EQ(editor.table.Cells(kFindColumn, 1), u"b");
}

TEST(EditorKeys, SpaceOnTheToolBarPressesTheFocusedButtonWhenEnabled) {
    Editor editor;
    editor.view.SetEditClipText(u"c");
    editor.view.SetEditRepText(u"y");
    editor.selection.Click(1, 1, false);
    EXPECT_FALSE(editor.Key(KeyFocus::kToolBar, EditorKey::kSpace));  // no focused button
    // With Edit focused, the key takes row 1's rule back: a fills the find edit and b moves up to
    // row 1.
    EXPECT_TRUE(editor.Key(KeyFocus::kToolBar, EditorKey::kSpace, kEdit));
    EXPECT_EQ(editor.view.editClip, u"a");
    EXPECT_EQ(editor.table.Cells(kFindColumn, 1), u"b");
    // 修正 is disabled now: pressing it again does nothing.
    EXPECT_FALSE(editor.Key(KeyFocus::kToolBar, EditorKey::kEnter, kEdit));
    // Clear stays enabled while the edits hold text, so pressing it empties them.
    EXPECT_TRUE(editor.Key(KeyFocus::kToolBar, EditorKey::kEnter, kClear));
    EXPECT_EQ(editor.view.editClip, u"");
}

}  // namespace
}  // namespace pomvane
