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

}  // namespace

bool GetClipText(ClipboardPort& clipboard, SleepPort& sleeper, std::u16string& text) {
    int attemptsLeft = kClipboardAttempts;
    for (;;) {
        bool got = false;
        bool noText = false;
        std::u16string read;
        {
            AttemptCloser closer(clipboard);
            if (clipboard.Open()) {
                if (clipboard.HasText()) {
                    read = clipboard.ReadText();
                    got = true;
                } else {
                    noText = true;
                }
            }
        }
        if (!got) {
            --attemptsLeft;
            sleeper.Sleep(kClipboardRetryPauseMs);
        }
        if (got) {
            text = std::move(read);
            return true;
        }
        if (noText || attemptsLeft < 1) return false;
    }
}

bool SetClipText(ClipboardPort& clipboard, SleepPort& sleeper, const std::u16string& text) {
    int attemptsLeft = kClipboardAttempts;
    for (;;) {
        bool placed = false;
        {
            AttemptCloser closer(clipboard);
            if (clipboard.Open()) {
                clipboard.Empty();
                clipboard.PutText(text);
                placed = true;
            }
        }
        if (placed) return true;
        --attemptsLeft;
        sleeper.Sleep(kClipboardRetryPauseMs);
        if (attemptsLeft < 1) return false;
    }
}

}  // namespace pomvane
