/*
 * Turns a Qt key press into the program's key chord. Letters and F1 to F12 map by their offset
 * from the first key of their run, other keys by a switch, and any key without a name gives none.
 * Shift, Ctrl and Alt become modifier bits.
 */
#include "ui/qt/key_chord_qt.h"

namespace pomvane {

namespace {

std::optional<Key> KeyOf(int key) {
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return Letter(static_cast<char>('A' + (key - Qt::Key_A)));
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) {
        // F5 is Key_F1 + 4, so it becomes the Key four past kF1.
        return static_cast<Key>(static_cast<int>(Key::kF1) + (key - Qt::Key_F1));
    }
    switch (key) {
        case Qt::Key_Return:
        // Both the main Return key and the keypad's Enter give kEnter.
        case Qt::Key_Enter: return Key::kEnter;
        case Qt::Key_Space: return Key::kSpace;
        case Qt::Key_Delete: return Key::kDelete;
        case Qt::Key_Escape: return Key::kEscape;
        case Qt::Key_Left: return Key::kLeft;
        case Qt::Key_Right: return Key::kRight;
        case Qt::Key_Up: return Key::kUp;
        case Qt::Key_Down: return Key::kDown;
        case Qt::Key_Home: return Key::kHome;
        case Qt::Key_End: return Key::kEnd;
        case Qt::Key_PageUp: return Key::kPageUp;
        case Qt::Key_PageDown: return Key::kPageDown;
        case Qt::Key_Insert: return Key::kInsert;
        case Qt::Key_Backspace: return Key::kBackspace;
        default: return std::nullopt;
    }
}

}  // namespace

std::optional<KeyChord> ChordOf(const QKeyEvent& event) {
    const std::optional<Key> key = KeyOf(event.key());
    // An unnamed key gives no chord, whatever modifiers are held.
    if (!key) return std::nullopt;
    unsigned modifiers = kNoModifier;
    if (event.modifiers() & Qt::ShiftModifier) modifiers |= kShift;
    if (event.modifiers() & Qt::ControlModifier) modifiers |= kCtrl;
    if (event.modifiers() & Qt::AltModifier) modifiers |= kAlt;
    return KeyChord{*key, modifiers};
}

}  // namespace pomvane
