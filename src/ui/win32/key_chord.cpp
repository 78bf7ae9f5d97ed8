/*
 * Turns a Windows virtual-key code into the program's key chord: KeyOf names the key or gives
 * none, and ChordOf adds the Shift, Ctrl and Alt states read at the time of the call.
 */
#include "ui/win32/key_chord.h"

namespace pomvane {

namespace {

std::optional<Key> KeyOf(WPARAM virtualKey) {
    if (virtualKey >= 'A' && virtualKey <= 'Z') return Letter(static_cast<char>(virtualKey));
    if (virtualKey >= VK_F1 && virtualKey <= VK_F12) {
        // The offset from F1 carries over: VK_F3 is two past VK_F1, so it gives the key two past
        // Key::kF1.
        return static_cast<Key>(static_cast<int>(Key::kF1) + static_cast<int>(virtualKey - VK_F1));
    }
    switch (virtualKey) {
        case VK_RETURN: return Key::kEnter;
        case VK_SPACE: return Key::kSpace;
        case VK_DELETE: return Key::kDelete;
        case VK_ESCAPE: return Key::kEscape;
        case VK_LEFT: return Key::kLeft;
        case VK_RIGHT: return Key::kRight;
        case VK_UP: return Key::kUp;
        case VK_DOWN: return Key::kDown;
        case VK_HOME: return Key::kHome;
        case VK_END: return Key::kEnd;
        case VK_PRIOR: return Key::kPageUp;
        case VK_NEXT: return Key::kPageDown;
        case VK_INSERT: return Key::kInsert;
        case VK_BACK: return Key::kBackspace;
        default: return std::nullopt;
    }
}

}  // namespace

std::optional<KeyChord> ChordOf(WPARAM virtualKey) {
    const std::optional<Key> key = KeyOf(virtualKey);
    if (!key) return std::nullopt;
    unsigned modifiers = kNoModifier;
    // GetKeyState sets the high bit for a held key, so a negative value means down, as of the
    // message being processed.
    if (GetKeyState(VK_SHIFT) < 0) modifiers |= kShift;
    if (GetKeyState(VK_CONTROL) < 0) modifiers |= kCtrl;
    if (GetKeyState(VK_MENU) < 0) modifiers |= kAlt;
    return KeyChord{*key, modifiers};
}

}  // namespace pomvane
