#pragma once

#include <QKeyEvent>
#include <optional>

#include "ui/command.h"

namespace pomvane {

// The key of a key press with the modifiers held down with it; none for a key the program gives
// no name.
std::optional<KeyChord> ChordOf(const QKeyEvent& event);

}  // namespace pomvane
