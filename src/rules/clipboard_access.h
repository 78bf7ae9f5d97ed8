#pragma once

#include <string>

#include "base/sleep_port.h"
#include "rules/clipboard_port.h"

namespace pomvane {

inline constexpr int kClipboardAttempts = 5;
inline constexpr int kClipboardRetryPauseMs = 100;

// Reads the clipboard's text. Returns true when a text was read (it may be empty); `text` is left
// untouched otherwise. Another program holding the clipboard costs a 100 ms pause per attempt,
// up to five; a clipboard without text ends after one attempt and one pause.
bool GetClipText(ClipboardPort& clipboard, SleepPort& sleeper, std::u16string& text);

// Replaces the clipboard's whole content with the text. Returns false when the clipboard could
// not be opened in five attempts.
bool SetClipText(ClipboardPort& clipboard, SleepPort& sleeper, const std::u16string& text);

}  // namespace pomvane
