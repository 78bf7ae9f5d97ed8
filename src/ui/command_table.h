#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/command.h"

namespace pomvane {

class MainWindowController;

struct KeyBinding {
    KeyChord chord;
    KeyScope scope = KeyScope::kAnywhere;
};

// One command, whole: the toolbar, the menus and the keys of both programs are built from these
// rows, so a command is added or changed here and nowhere else.
struct CommandRow {
    Command command;
    // How the end-to-end driver and scripts name it.
    std::string_view name;
    // On the toolbar and in the menus; empty for a command that is only a key.
    std::u16string caption;
    std::vector<KeyBinding> keys;
    // A held key runs it again; a toggle it would switch back and forth.
    bool repeats = true;
    bool (*canRun)(const MainWindowController&);
    void (*run)(MainWindowController&);
    // A menu shows the command as a check item, with the mark while this says so.
    bool (*checked)(const MainWindowController&) = nullptr;
};

const CommandRow& RowOf(Command command);
std::optional<Command> CommandNamed(std::string_view name);
// The command a key runs where the focus is; none when the key is the focused control's own.
const CommandRow* CommandForKey(KeyFocus focus, KeyChord chord);

// A toolbar or menu as its commands in order; an empty entry is a separator.
using CommandLayout = std::span<const std::optional<Command>>;

inline constexpr std::array<std::optional<Command>, 6> kToolBarLayout = {
    Command::kAdd, Command::kEdit, Command::kDelete, std::nullopt, Command::kClear, std::nullopt};
inline constexpr std::array<std::optional<Command>, 6> kGridMenuLayout = {
    Command::kAdd,    Command::kEdit,     Command::kDelete,
    Command::kMoveUp, Command::kMoveDown, Command::kToggleEnabled};
inline constexpr std::array<std::optional<Command>, 4> kTrayMenuLayout = {
    Command::kStop, Command::kTakeBack, std::nullopt, Command::kQuit};

// The commands of a layout, separators left out.
std::vector<Command> CommandsOf(CommandLayout layout);
// Where the command stands among the layout's commands, separators not counted: the number of
// items the keyboard passes over to reach it in an open menu.
std::optional<int> PlaceOf(CommandLayout layout, Command command);

}  // namespace pomvane
