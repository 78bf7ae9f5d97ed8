#pragma once

#include <windows.h>

#include <optional>

#include "ui/command.h"

namespace pomvane {

// The key of a WM_KEYDOWN or WM_SYSKEYDOWN, with the modifiers held down now; none for a key the
// program gives no name.
std::optional<KeyChord> ChordOf(WPARAM virtualKey);

}  // namespace pomvane
