#include "rules/clipboard_access.h"

namespace pomvane {

namespace {

// Closes the clipboard when an attempt ends, however it ends. Closing a clipboard that did not
// open has no effect, so the failed-open path needs no special case.
class AttemptCloser {
public:
    explicit AttemptCloser(ClipboardPort& clipboard) : clipboard_(clipboard) {}
    ~AttemptCloser() { clipboard_.Close(); }
    AttemptCloser(const AttemptCloser&) = delete;
    AttemptCloser& operator=(const AttemptCloser&) = delete;

private:
    ClipboardPort& clipboard_;
};

// The write's retry loop; with `changeCount` the write is guarded against newer clips.
GuardedWrite Write(ClipboardPort& clipboard, SleepPort& sleeper, const std::u16string& text,
                   std::uint32_t* changeCount) {
    int attemptsLeft = kClipboardAttempts;
    for (;;) {
        bool placed = false;
        {
            AttemptCloser closer(clipboard);
            if (clipboard.Open()) {
                // Checked while open: nobody can slip a copy in between this test and the write.
                if (changeCount && clipboard.ChangeCount() != *changeCount) {
                    return GuardedWrite::kChanged;
                }
                clipboard.Empty();
                clipboard.PutText(text);
                placed = true;
            }
        }
        if (placed) {
            // Taken after the close: closing may still move the count (the system adds the text
            // formats it derives from ours then).
            if (changeCount) *changeCount = clipboard.ChangeCount();
            return GuardedWrite::kPlaced;
        }
        --attemptsLeft;
        sleeper.Sleep(kClipboardRetryPauseMs);
        if (attemptsLeft < 1) return GuardedWrite::kNotOpened;
    }
}

}  // namespace

bool GetClipText(ClipboardPort& clipboard, SleepPort& sleeper, std::u16string& text,
                 ClipState& state) {
    int attemptsLeft = kClipboardAttempts;
    for (;;) {
        bool got = false;
        bool noText = false;
        std::u16string read;
        ClipState seen;
        {
            AttemptCloser closer(clipboard);
            if (clipboard.Open()) {
                if (clipboard.HasText()) {
                    read = clipboard.ReadText();
                    seen.isPrivate = clipboard.IsPrivate();
                    seen.changeCount = clipboard.ChangeCount();
                    got = true;
                } else {
                    noText = true;
                    seen.holdsNoText = clipboard.HoldsNoText();
                    seen.changeCount = clipboard.ChangeCount();
                }
            }
        }
        if (!got) {
            --attemptsLeft;
            sleeper.Sleep(kClipboardRetryPauseMs);
        }
        if (got) {
            text = std::move(read);
            state = seen;
            return true;
        }
        if (noText) {
            if (seen.holdsNoText) state = seen;
            return false;
        }
        if (attemptsLeft < 1) return false;
    }
}

bool GetClipText(ClipboardPort& clipboard, SleepPort& sleeper, std::u16string& text) {
    ClipState unused;
    return GetClipText(clipboard, sleeper, text, unused);
}

bool SetClipText(ClipboardPort& clipboard, SleepPort& sleeper, const std::u16string& text) {
    return Write(clipboard, sleeper, text, nullptr) == GuardedWrite::kPlaced;
}

GuardedWrite SetClipTextIfUnchanged(ClipboardPort& clipboard, SleepPort& sleeper,
                                    const std::u16string& text, std::uint32_t& changeCount) {
    return Write(clipboard, sleeper, text, &changeCount);
}

}  // namespace pomvane
