/*
 * Holds one row per command, in the order of Command, and answers what the toolbar, the menus and
 * key handling ask of it. RowOf reaches a row by the command's number, while CommandNamed and
 * CommandForKey walk the rows from the top and stop at the first match. CommandsOf and PlaceOf
 * read a toolbar or menu layout with its separators dropped, so a command's place counts only
 * commands. Each row's canRun, run and checked act on the MainWindowController they are handed.
 */
#include "ui/command_table.h"

#include <algorithm>

#include "ui/main_window_controller.h"
#include "ui/window_texts.h"

namespace pomvane {

namespace {

// The canRun of rows whose command is offered whatever the window's state, such as hiding the
// window or quitting.
bool Always(const MainWindowController&) { return true; }

// A chord with no modifier held. KeyChord compares key and modifiers both, so Shift+Enter does not
// match Plain(Key::kEnter).
constexpr KeyChord Plain(Key key) { return {key, kNoModifier}; }

// In the order of Command.
const std::array<CommandRow, kCommandCount> kRows = {{
    {Command::kAdd,
     "add",
     kAddCaption,
     {{Plain(Key::kEnter), KeyScope::kRuleEdits}},
     true,
     [](const MainWindowController& c) { return c.Editor().ButtonEnabled(Command::kAdd); },
     [](MainWindowController& c) { c.Editor().PressButton(Command::kAdd); }},
    {Command::kEdit,
     "edit",
     kEditCaption,
     {},
     true,
     [](const MainWindowController& c) { return c.Editor().ButtonEnabled(Command::kEdit); },
     [](MainWindowController& c) { c.Editor().PressButton(Command::kEdit); }},
    {Command::kDelete,
     "delete",
     kDeleteCaption,
     {{Plain(Key::kDelete), KeyScope::kGrid}},
     true,
     [](const MainWindowController& c) { return c.Editor().ButtonEnabled(Command::kDelete); },
     [](MainWindowController& c) { c.Editor().PressButton(Command::kDelete); }},
    {Command::kClear,
     "clear",
     kClearCaption,
     {},
     true,
     [](const MainWindowController& c) { return c.Editor().ButtonEnabled(Command::kClear); },
     [](MainWindowController& c) { c.Editor().PressButton(Command::kClear); }},
    // Nothing else in the window takes Alt and the arrows, so the rules move from wherever the
    // focus is.
    {Command::kMoveUp,
     "up",
     u"上へ",
     {{{Key::kUp, kAlt}}},
     true,
     [](const MainWindowController& c) { return c.Editor().CanMoveRules(-1); },
     [](MainWindowController& c) { c.Editor().MoveRules(-1); }},
    {Command::kMoveDown,
     "down",
     u"下へ",
     {{{Key::kDown, kAlt}}},
     true,
     [](const MainWindowController& c) { return c.Editor().CanMoveRules(+1); },
     [](MainWindowController& c) { c.Editor().MoveRules(+1); }},
    {Command::kToggleEnabled,
     "toggle",
     u"有効/無効",
     {{Plain(Key::kSpace), KeyScope::kGrid}},
     false,
     [](const MainWindowController& c) { return c.Editor().HasCurrentRule(); },
     [](MainWindowController& c) { c.Editor().ToggleEnabled(); }},
    // In an edit the keys take back the typing, as in every edit.
    {Command::kUndo,
     "undo",
     u"",
     {{{Letter('Z'), kCtrl}, KeyScope::kOutsideTextEdits}},
     true,
     [](const MainWindowController& c) { return c.Editor().CanUndo(); },
     [](MainWindowController& c) { c.Editor().Undo(); }},
    {Command::kRedo,
     "redo",
     u"",
     {{{Letter('Y'), kCtrl}, KeyScope::kOutsideTextEdits},
      {{Letter('Z'), kCtrl | kShift}, KeyScope::kOutsideTextEdits}},
     true,
     [](const MainWindowController& c) { return c.Editor().CanRedo(); },
     [](MainWindowController& c) { c.Editor().Redo(); }},
    {Command::kToggleTrial,
     "trial",
     u"",
     {{{Letter('T'), kCtrl}}},
     true,
     Always,
     [](MainWindowController& c) { c.Editor().ToggleTrial(); }},
    {Command::kPressMarkedButton,
     "press-marked",
     u"",
     {{Plain(Key::kEnter), KeyScope::kToolBar}, {Plain(Key::kSpace), KeyScope::kToolBar}},
     true,
     Always,
     [](MainWindowController& c) { c.Editor().PressMarkedButton(); }},
    {Command::kMarkPreviousButton,
     "mark-previous",
     u"",
     {{Plain(Key::kLeft), KeyScope::kToolBar}, {Plain(Key::kUp), KeyScope::kToolBar}},
     true,
     Always,
     [](MainWindowController& c) { c.Editor().MarkButton(-1); }},
    {Command::kMarkNextButton,
     "mark-next",
     u"",
     {{Plain(Key::kRight), KeyScope::kToolBar}, {Plain(Key::kDown), KeyScope::kToolBar}},
     true,
     Always,
     [](MainWindowController& c) { c.Editor().MarkButton(+1); }},
    // Esc leaves the window from wherever the focus is, as users of tray utilities expect.
    {Command::kHideWindow,
     "hide",
     u"",
     {{Plain(Key::kEscape)}},
     true,
     Always,
     [](MainWindowController& c) { c.Window().HideWindow(); }},
    {Command::kStop,
     "stop",
     kStopCaption,
     {},
     true,
     Always,
     [](MainWindowController& c) { c.Watcher().SetStopped(!c.Watcher().Stopped()); },
     [](const MainWindowController& c) { return c.Watcher().Stopped(); }},
    {Command::kTakeBack,
     "take-back",
     kTakeBackCaption,
     {},
     true,
     [](const MainWindowController& c) { return c.Watcher().CanTakeBack(); },
     [](MainWindowController& c) { c.Watcher().TakeBack(); }},
    {Command::kQuit,
     "quit",
     kQuitCaption,
     {},
     true,
     Always,
     [](MainWindowController& c) { c.Life().OnCloseRequested(); }},
}};

}  // namespace

// Indexes by the command's number, which is right only because kRows lists the rows in the order
// of Command. A row out of place would hand back another command's row.
const CommandRow& RowOf(Command command) { return kRows[static_cast<int>(command)]; }

// A linear search that compares names exactly. A name that no row carries gives nullopt.
std::optional<Command> CommandNamed(std::string_view name) {
    for (const CommandRow& row : kRows) {
        if (row.name == name) return row.command;
    }
    return std::nullopt;
}

// Rows are tried in table order, and the first binding whose chord and scope both fit wins. Plain
// Enter runs kAdd in the rule edits and presses the marked button in the toolbar, with the scopes
// keeping the two apart. Ctrl+Z with the focus in the trial edit matches no row, because
// kOutsideTextEdits leaves that edit out, so null comes back and the key stays the edit's own.
const CommandRow* CommandForKey(KeyFocus focus, KeyChord chord) {
    for (const CommandRow& row : kRows) {
        for (const KeyBinding& binding : row.keys) {
            if (binding.chord == chord && Covers(binding.scope, focus)) return &row;
        }
    }
    return nullptr;
}

// Keeps the layout's order. For kToolBarLayout the two separators drop out and four commands
// remain.
std::vector<Command> CommandsOf(CommandLayout layout) {
    std::vector<Command> commands;
    for (const std::optional<Command>& item : layout) {
        if (item) commands.push_back(*item);
    }
    return commands;
}

// Separators are not counted: kQuit stands at index 3 of kTrayMenuLayout, but PlaceOf gives 2,
// after kStop and kTakeBack. A command missing from the layout gives nullopt.
std::optional<int> PlaceOf(CommandLayout layout, Command command) {
    const std::vector<Command> commands = CommandsOf(layout);
    const auto found = std::find(commands.begin(), commands.end(), command);
    if (found == commands.end()) return std::nullopt;
    return static_cast<int>(found - commands.begin());
}

}  // namespace pomvane
