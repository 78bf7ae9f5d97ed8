#include "ui/editor_keys.h"

namespace pomvane {

KeyCommand CommandForKey(KeyFocus focus, EditorKey key) {
    // Esc leaves the window from wherever the focus is, as users of tray utilities expect.
    if (key == EditorKey::kEscape) return KeyCommand::kHideWindow;
    // The rules move from wherever the focus is: nothing else in the window takes Alt+arrows.
    if (key == EditorKey::kAltUp) return KeyCommand::kMoveUp;
    if (key == EditorKey::kAltDown) return KeyCommand::kMoveDown;
    if (key == EditorKey::kTrial) return KeyCommand::kToggleTrial;
    if (key == EditorKey::kUndo || key == EditorKey::kRedo) {
        // In an edit they undo the typing, as in every edit.
        if (focus == KeyFocus::kEditClip || focus == KeyFocus::kEditRep ||
            focus == KeyFocus::kTrialEdit) {
            return KeyCommand::kNone;
        }
        return key == EditorKey::kUndo ? KeyCommand::kUndo : KeyCommand::kRedo;
    }
    switch (focus) {
        case KeyFocus::kEditClip:
        case KeyFocus::kEditRep:
            return key == EditorKey::kEnter ? KeyCommand::kAdd : KeyCommand::kNone;
        case KeyFocus::kGrid:
            if (key == EditorKey::kSpace) return KeyCommand::kToggleStatus;
            if (key == EditorKey::kDelete) return KeyCommand::kDel;
            return KeyCommand::kNone;
        case KeyFocus::kToolBar:
            switch (key) {
                case EditorKey::kEnter:
                case EditorKey::kSpace: return KeyCommand::kPressFocusedButton;
                case EditorKey::kLeft:
                case EditorKey::kUp: return KeyCommand::kFocusPreviousButton;
                case EditorKey::kRight:
                case EditorKey::kDown: return KeyCommand::kFocusNextButton;
                default: return KeyCommand::kNone;
            }
        case KeyFocus::kRadioGroup:
        case KeyFocus::kTrialEdit:
        case KeyFocus::kOther: return KeyCommand::kNone;
    }
    return KeyCommand::kNone;
}

std::optional<EditorButton> NextEnabledButton(const ButtonFlags& enabled,
                                              std::optional<EditorButton> current, int step) {
    const int count = static_cast<int>(enabled.size());
    step = step < 0 ? -1 : 1;
    // Without a current button, start just outside the row so the first step lands on an end.
    int index = current ? static_cast<int>(*current) : (step > 0 ? -1 : count);
    for (int i = 0; i < count; ++i) {
        index = ((index + step) % count + count) % count;
        if (enabled[index]) return static_cast<EditorButton>(index);
    }
    return std::nullopt;
}

bool RunEditorKeyCommand(KeyCommand command, EditorCommands& commands,
                         std::optional<EditorButton> focusedButton) {
    switch (command) {
        case KeyCommand::kAdd: return commands.Press(EditorButton::kAdd);
        case KeyCommand::kEdit: return commands.Press(EditorButton::kEdit);
        case KeyCommand::kDel: return commands.Press(EditorButton::kDel);
        case KeyCommand::kToggleStatus: commands.StringGridDblClick(); return true;
        case KeyCommand::kPressFocusedButton:
            return focusedButton ? commands.Press(*focusedButton) : false;
        default: return false;
    }
}

}  // namespace pomvane
