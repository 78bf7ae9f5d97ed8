#pragma once

#include <array>
#include <optional>

#include "ui/editor_commands.h"

namespace pomvane {

// Where the keyboard focus is in the main window, as far as the keys care.
enum class KeyFocus { kEditClip, kEditRep, kRadioGroup, kToolBar, kGrid, kTrialEdit, kOther };

// The keys the main window gives a meaning beyond what its controls do by themselves.
enum class EditorKey {
    kEnter,
    kSpace,
    kDelete,
    kEscape,
    kLeft,
    kRight,
    kUp,
    kDown,
    kAltUp,    // Alt+↑
    kAltDown,  // Alt+↓
    kUndo,     // Ctrl+Z
    kRedo,     // Ctrl+Y, Ctrl+Shift+Z
    kTrial,    // Ctrl+T
};

// What a key asks for. The front end carries it out; a button command runs only while its button
// is enabled, exactly as a click would.
enum class KeyCommand {
    kNone,
    kAdd,                  // 追加
    kEdit,                 // 修正
    kDel,                  // 削除
    kToggleStatus,         // the current rule's 有効/無効, as a double-click in the grid
    kPressFocusedButton,   // the toolbar button that shows the focus mark
    kFocusPreviousButton,  // the focus mark moves to the previous enabled toolbar button
    kFocusNextButton,      // ... or to the next one
    kHideWindow,           // to the notification-area icon, as minimising does
    kMoveUp,               // the selected rules one row up
    kMoveDown,             // ... or down
    kUndo,                 // the last change to the rule table taken back
    kRedo,                 // ... and done again
    kToggleTrial,          // the box that tries a text on the rules, shown or hidden
};

KeyCommand CommandForKey(KeyFocus focus, EditorKey key);

// Toolbar buttons in their order on the toolbar, flags indexed by EditorButton.
using ButtonFlags = std::array<bool, 4>;

// The enabled button `step` places (+1 to the right, -1 to the left) from `current`, wrapping
// round the toolbar and passing over disabled buttons. Without a current button, +1 gives the
// first enabled one and -1 the last. Empty when no button is enabled.
std::optional<EditorButton> NextEnabledButton(const ButtonFlags& enabled,
                                              std::optional<EditorButton> current, int step);

// Runs what a key asks of the editor: the button commands through EditorCommands::Press and the
// toggle through the grid's double-click command. Returns true when the rule table may have
// changed, so the view repaints it. Toolbar focus moves and hiding are the front end's own.
bool RunEditorKeyCommand(KeyCommand command, EditorCommands& commands,
                         std::optional<EditorButton> focusedButton);

}  // namespace pomvane
