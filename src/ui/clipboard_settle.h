#pragma once

#include <functional>
#include <utility>

namespace pomvane {

// A timer on the program's event loop: it fires every so many milliseconds from its start until
// it is stopped. The settle stops it at its first firing, which makes it a one-shot.
class TimerPort {
public:
    virtual ~TimerPort() = default;
    // Starts the timer, or starts it over when it is already running.
    virtual void Start(int milliseconds) = 0;
    virtual void Stop() = 0;
};

// Long enough for a burst of change notifications to merge and for the copying program to be
// done with the clipboard before we open it; short enough that a quick paste gets our result.
inline constexpr int kClipboardSettleMs = 30;
// The X clipboard has nothing to open: its change notice comes once the new owner holds the
// selection, ready to be asked, and the read itself waits for an owner that is slow to answer. So
// the tick runs at the event loop's next turn: the notices that arrived together merge into it
// (each starts the timer over), and a wait would only add to every copy's reaction.
inline constexpr int kSelectionSettleMs = 0;

// Brings the rewrite engine's next tick forward when the system says the clipboard changed. The
// regular once-a-second tick runs on regardless; this only adds a tick shortly after each change,
// the very same tick, so everything the tick promises holds for it too.
class ClipboardSettle {
public:
    ClipboardSettle(TimerPort& timer, std::function<void()> tick, int settleMs = kClipboardSettleMs)
        : timer_(timer), tick_(std::move(tick)), settleMs_(settleMs) {}

    // The clipboard changed: the tick runs once the notifications have been quiet for a while.
    void ClipboardChanged() { timer_.Start(settleMs_); }

    // The settle timer fired: it fires once per quiet spell, so it is stopped before the tick,
    // whose own writes start it again.
    void SettleElapsed() {
        timer_.Stop();
        tick_();
    }

private:
    TimerPort& timer_;
    std::function<void()> tick_;
    int settleMs_;
};

}  // namespace pomvane
