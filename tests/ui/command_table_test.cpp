/*
 * Checks the command table and the toolbar mark. Every Command must have a row at its own index
 * with a unique name, and CommandNamed must map that name back to it. Each command in the toolbar
 * and both menus needs a caption. CommandForKey must resolve a key chord to one command for the
 * focused place, or to none so the control keeps the key. ToolBarMark moves the keyboard mark
 * between toolbar buttons, skipping disabled ones and wrapping at either end.
 */
#include "ui/command_table.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <set>
#include <string>

#include "ui/toolbar_mark.h"

namespace pomvane {
namespace {

TEST(CommandTable, EveryCommandHasItsOwnRowAndName) {
    std::set<std::string_view> names;
    for (int i = 0; i < kCommandCount; ++i) {
        const auto command = static_cast<Command>(i);
        const CommandRow& row = RowOf(command);
        // RowOf indexes the table by the command's value, so a row listed out of order would hand
        // back another command.
        EXPECT_EQ(row.command, command) << "rows out of order at " << i;
        // insert returns false in second for a name already seen, which flags a duplicate.
        EXPECT_TRUE(names.insert(row.name).second) << row.name;
        EXPECT_EQ(CommandNamed(row.name), command);
    }
    for (CommandLayout layout : {CommandLayout(kToolBarLayout), CommandLayout(kGridMenuLayout),
                                 CommandLayout(kTrayMenuLayout)}) {
        for (Command command : CommandsOf(layout)) {
            EXPECT_FALSE(RowOf(command).caption.empty()) << RowOf(command).name;
        }
    }
}

// Two commands on one key where the focus can be in both scopes would leave one never reached.
TEST(CommandTable, NoKeyRunsTwoCommandsInOnePlace) {
    // The focuses tried, each checked against every binding whose scope covers it.
    constexpr std::array kFocuses = {
        KeyFocus::kFindEdit, KeyFocus::kReplacementEdit, KeyFocus::kRadioGroup, KeyFocus::kToolBar,
        KeyFocus::kGrid,     KeyFocus::kTrialEdit,       KeyFocus::kOther};
    for (KeyFocus focus : kFocuses) {
        for (int i = 0; i < kCommandCount; ++i) {
            for (const KeyBinding& binding : RowOf(static_cast<Command>(i)).keys) {
                if (!Covers(binding.scope, focus)) continue;
                // If any other command answers for this chord in this focus, this binding can
                // never be reached there.
                EXPECT_EQ(CommandForKey(focus, binding.chord)->command, static_cast<Command>(i))
                    << RowOf(static_cast<Command>(i)).name << " in focus "
                    << static_cast<int>(focus);
            }
        }
    }
}

struct KeyCase {
    KeyFocus focus;
    KeyChord chord;
    // nullopt means no command takes the key, so the focused control handles it itself.
    std::optional<Command> expected;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << "focus " << static_cast<int>(c.focus) << " key " << static_cast<int>(c.chord.key)
        << " modifiers " << c.chord.modifiers;
}

class KeyMap : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyMap, GivesEachKeyItsCommandWhereTheFocusIs) {
    const CommandRow* row = CommandForKey(GetParam().focus, GetParam().chord);
    // A null row is turned into nullopt so that it compares equal to kNone.
    EXPECT_EQ(row ? std::optional(row->command) : std::nullopt, GetParam().expected);
}

constexpr KeyChord kEnter{Key::kEnter};
constexpr KeyChord kSpace{Key::kSpace};
constexpr KeyChord kDelete{Key::kDelete};
constexpr KeyChord kEscape{Key::kEscape};
constexpr KeyChord kCtrlZ{Letter('Z'), kCtrl};
constexpr KeyChord kCtrlShiftZ{Letter('Z'), kCtrl | kShift};
constexpr KeyChord kAltUp{Key::kUp, kAlt};
constexpr auto kNone = std::nullopt;

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyMap,
    testing::Values(KeyCase{KeyFocus::kFindEdit, kEnter, Command::kAdd},
                    KeyCase{KeyFocus::kReplacementEdit, kEnter, Command::kAdd},
                    // Typing in an edit keeps its ordinary keys, and its own undo.
                    KeyCase{KeyFocus::kFindEdit, kSpace, kNone},
                    KeyCase{KeyFocus::kReplacementEdit, kDelete, kNone},
                    KeyCase{KeyFocus::kFindEdit, {Key::kLeft}, kNone},
                    KeyCase{KeyFocus::kFindEdit, kCtrlZ, kNone},
                    KeyCase{KeyFocus::kTrialEdit, kCtrlShiftZ, kNone},
                    KeyCase{KeyFocus::kGrid, kCtrlZ, Command::kUndo},
                    KeyCase{KeyFocus::kToolBar, kCtrlShiftZ, Command::kRedo},
                    KeyCase{KeyFocus::kGrid, {Letter('Z'), kCtrl | kAlt}, kNone},
                    KeyCase{KeyFocus::kGrid, kSpace, Command::kToggleEnabled},
                    KeyCase{KeyFocus::kGrid, kDelete, Command::kDelete},
                    KeyCase{KeyFocus::kGrid, {Key::kDelete, kShift}, kNone},
                    KeyCase{KeyFocus::kGrid, kEnter, kNone},
                    KeyCase{KeyFocus::kGrid, {Key::kDown}, kNone},  // the grid moves itself
                    KeyCase{KeyFocus::kToolBar, kSpace, Command::kPressMarkedButton},
                    KeyCase{KeyFocus::kToolBar, kEnter, Command::kPressMarkedButton},
                    KeyCase{KeyFocus::kToolBar, {Key::kLeft}, Command::kMarkPreviousButton},
                    KeyCase{KeyFocus::kToolBar, {Key::kUp}, Command::kMarkPreviousButton},
                    KeyCase{KeyFocus::kToolBar, {Key::kRight}, Command::kMarkNextButton},
                    KeyCase{KeyFocus::kToolBar, {Key::kDown}, Command::kMarkNextButton},
                    KeyCase{KeyFocus::kToolBar, kDelete, kNone},
                    KeyCase{KeyFocus::kRadioGroup, kEnter, kNone},
                    KeyCase{KeyFocus::kRadioGroup, kSpace, kNone},
                    KeyCase{KeyFocus::kFindEdit, kAltUp, Command::kMoveUp},
                    KeyCase{KeyFocus::kToolBar, kAltUp, Command::kMoveUp},
                    KeyCase{KeyFocus::kTrialEdit, {Letter('T'), kCtrl}, Command::kToggleTrial},
                    KeyCase{KeyFocus::kFindEdit, kEscape, Command::kHideWindow},
                    KeyCase{KeyFocus::kGrid, kEscape, Command::kHideWindow},
                    KeyCase{KeyFocus::kRadioGroup, kEscape, Command::kHideWindow},
                    KeyCase{KeyFocus::kOther, kEscape, Command::kHideWindow},
                    KeyCase{KeyFocus::kOther, kEnter, kNone}));

constexpr auto kAdd = Command::kAdd;
constexpr auto kEdit = Command::kEdit;
constexpr auto kDel = Command::kDelete;
constexpr auto kClear = Command::kClear;

struct MarkCase {
    // The enabled flags are indexed by the button's place on the toolbar.
    std::array<bool, 4> enabled;  // 追加 修正 削除 クリア
    // nullopt means nothing is marked yet.
    std::optional<Command> marked;
    // The step is +1 to move right and -1 to move left.
    int step;
    std::optional<Command> expected;
};

void PrintTo(const MarkCase& c, std::ostream* os) {
    *os << "enabled " << c.enabled[0] << c.enabled[1] << c.enabled[2] << c.enabled[3] << " from "
        << (c.marked ? static_cast<int>(*c.marked) : -1) << " step " << c.step;
}

class ToolBarMarkMoves : public testing::TestWithParam<MarkCase> {};

TEST_P(ToolBarMarkMoves, OverDisabledButtonsAndRoundTheToolBar) {
    const MarkCase& c = GetParam();
    const auto enabled = [&](Command button) {
        // PlaceOf is dereferenced directly because every command asked about here is a toolbar
        // button.
        return c.enabled[*PlaceOf(kToolBarLayout, button)];
    };
    ToolBarMark mark;
    if (c.marked) {
        // Brought there with every button enabled, then some were disabled behind its back.
        while (mark.Marked() != c.marked) mark.Move(+1, [](Command) { return true; });
    }
    mark.Move(c.step, enabled);
    EXPECT_EQ(mark.Marked(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Marks, ToolBarMarkMoves,
    testing::Values(MarkCase{{true, true, true, true}, kAdd, +1, kEdit},
                    MarkCase{{true, true, true, true}, kClear, +1, kAdd},
                    MarkCase{{true, true, true, true}, kAdd, -1, kClear},
                    MarkCase{{true, false, false, true}, kAdd, +1, kClear},
                    MarkCase{{true, false, false, true}, kClear, -1, kAdd},
                    MarkCase{{false, true, true, false}, kDel, +1, kEdit},
                    MarkCase{{true, false, false, false}, kAdd, +1, kAdd},
                    MarkCase{{false, false, true, true}, std::nullopt, +1, kDel},
                    MarkCase{{false, true, true, false}, std::nullopt, -1, kDel},
                    // A marked button that was disabled meanwhile still counts as the start.
                    MarkCase{{true, false, true, false}, kEdit, +1, kDel},
                    MarkCase{{false, false, false, false}, kAdd, +1, std::nullopt},
                    MarkCase{{false, false, false, false}, std::nullopt, -1, std::nullopt}));

// With no mark, FocusIn marks the first enabled button. It keeps a mark that is still pressable.
TEST(ToolBarMark, ComingInKeepsAPressableMarkAndNeverRestsOnADisabledButton) {
    std::array<bool, 4> enabled = {true, true, false, true};
    const auto on = [&](Command button) { return enabled[*PlaceOf(kToolBarLayout, button)]; };
    ToolBarMark mark;
    mark.FocusIn(on);
    EXPECT_EQ(mark.Marked(), kAdd);
    mark.Move(+1, on);
    mark.FocusIn(on);
    EXPECT_EQ(mark.Marked(), kEdit);

    enabled[1] = false;
    mark.Disabled(kEdit, on);
    // When the marked 修正 is disabled, the mark moves right past the disabled 削除 to クリア, not back
    // to 追加.
    EXPECT_EQ(mark.Marked(), kClear);
    enabled[0] = false;
    mark.Disabled(kAdd, on);  // not the marked one: the mark stays
    EXPECT_EQ(mark.Marked(), kClear);
    enabled[3] = false;
    mark.FocusIn(on);
    // With every button disabled, FocusIn leaves nothing marked.
    EXPECT_EQ(mark.Marked(), std::nullopt);
}

}  // namespace
}  // namespace pomvane
