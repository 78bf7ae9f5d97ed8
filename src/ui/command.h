#pragma once

namespace pomvane {

// Everything the user can ask of the main window or its icon, by button, menu or key. What each
// one is called, where it shows and which keys run it is written once, in the command table.
enum class Command {
    kAdd,
    kEdit,
    kDelete,
    kClear,
    kMoveUp,
    kMoveDown,
    kToggleEnabled,
    kUndo,
    kRedo,
    kToggleTrial,
    kPressMarkedButton,
    kMarkPreviousButton,
    kMarkNextButton,
    kHideWindow,
    kStop,
    kTakeBack,
    kQuit,
};
inline constexpr int kCommandCount = static_cast<int>(Command::kQuit) + 1;

// Keys by what they are rather than by a platform's codes. The letters run A to Z in a block, as
// both platforms number them.
enum class Key {
    kEnter,
    kSpace,
    kDelete,
    kEscape,
    kLeft,
    kRight,
    kUp,
    kDown,
    kHome,
    kEnd,
    kPageUp,
    kPageDown,
    kInsert,
    kBackspace,
    kF1,
    kF2,
    kF3,
    kF4,
    kF5,
    kF6,
    kF7,
    kF8,
    kF9,
    kF10,
    kF11,
    kF12,
    kA,
    kZ = kA + 25,
};

// The key of a capital letter.
constexpr Key Letter(char capital) {
    return static_cast<Key>(static_cast<int>(Key::kA) + (capital - 'A'));
}

enum Modifier : unsigned {
    kNoModifier = 0,
    kShift = 1,
    kCtrl = 2,
    kAlt = 4,
};

// A key with the modifiers held down with it.
struct KeyChord {
    Key key;
    unsigned modifiers = kNoModifier;

    bool operator==(const KeyChord&) const = default;
};

// Where the keyboard focus is in the main window, as far as the keys care.
enum class KeyFocus {
    kFindEdit,
    kReplacementEdit,
    kRadioGroup,
    kToolBar,
    kGrid,
    kTrialEdit,
    kOther
};

// Where a key runs its command.
enum class KeyScope {
    kAnywhere,
    kRuleEdits,         // the find and replacement edits
    kOutsideTextEdits,  // anywhere but an edit that takes typing, which keeps its own meaning
    kGrid,
    kToolBar,
};

constexpr bool Covers(KeyScope scope, KeyFocus focus) {
    const bool ruleEdit = focus == KeyFocus::kFindEdit || focus == KeyFocus::kReplacementEdit;
    switch (scope) {
        case KeyScope::kAnywhere: return true;
        case KeyScope::kRuleEdits: return ruleEdit;
        case KeyScope::kOutsideTextEdits: return !ruleEdit && focus != KeyFocus::kTrialEdit;
        case KeyScope::kGrid: return focus == KeyFocus::kGrid;
        case KeyScope::kToolBar: return focus == KeyFocus::kToolBar;
    }
    return false;
}

}  // namespace pomvane
