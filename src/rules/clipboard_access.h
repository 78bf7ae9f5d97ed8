#pragma once

#include <cstdint>
#include <string>

#include "base/sleep_port.h"
#include "rules/clipboard_port.h"

namespace pomvane {

inline constexpr int kClipboardAttempts = 5;
inline constexpr int kClipboardRetryPauseMs = 100;

// What a read saw of the clip besides its text, taken while the clipboard was open.
struct ClipState {
    bool isPrivate = false;
    std::uint32_t changeCount = 0;
    // Set instead of a text: the clipboard was open and its clip holds no text.
    bool holdsNoText = false;
};

// Reads the clipboard's text. Returns true when a text was read (it may be empty); `text` is left
// untouched otherwise. Another program holding the clipboard costs a 100 ms pause per attempt,
// up to five; a clipboard without text ends after one attempt and one pause.
bool GetClipText(ClipboardPort& clipboard, SleepPort& sleeper, std::u16string& text);
// The same, also handing out what the read saw of the clip; `state` is set with the text, and
// also when the clip holds none (its change count and holdsNoText).
bool GetClipText(ClipboardPort& clipboard, SleepPort& sleeper, std::u16string& text,
                 ClipState& state);

// Replaces the clipboard's whole content with the text. Returns false when the clipboard could
// not be opened in five attempts.
bool SetClipText(ClipboardPort& clipboard, SleepPort& sleeper, const std::u16string& text);

enum class GuardedWrite { kPlaced, kNotOpened, kChanged };

// SetClipText that never overwrites a clip it has not seen: once the clipboard is open, the write
// goes ahead only while its change count is still `changeCount` (the count of our last read or
// write), and then `changeCount` takes the count after the write and its close. When someone else
// changed the clipboard meanwhile, nothing is written and no further attempt is made.
GuardedWrite SetClipTextIfUnchanged(ClipboardPort& clipboard, SleepPort& sleeper,
                                    const std::u16string& text, std::uint32_t& changeCount);

}  // namespace pomvane
