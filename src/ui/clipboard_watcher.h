#pragma once

#include <functional>

#include "base/sleep_port.h"
#include "rules/clipboard_port.h"
#include "rules/rewrite_engine.h"
#include "ui/clipboard_settle.h"
#include "ui/error_box.h"

namespace pomvane {

// How often the clipboard is looked at when no change notice brings a look forward.
inline constexpr int kTickIntervalMs = 1000;

// Watches the clipboard: the rewrite engine's regular tick, the ticks the change notices bring
// forward, and the "停止" state that pauses rewriting. An error in a tick ends that tick in one
// box.
class ClipboardWatcher {
public:
    struct Ports {
        ClipboardPort& clipboard;
        SleepPort& sleeper;
        TimerPort& tickTimer;
        TimerPort& settleTimer;
        ErrorBoxPort& errorBox;
    };

    ClipboardWatcher(Ports ports, RewriteEngine::RuleSource rules, int settleMs);

    // The ticks begin, and end for good (the program ends).
    void Start();
    void Stop();

    void OnTick();
    void OnClipboardChanged() { settle_.ClipboardChanged(); }
    void OnSettleElapsed() { settle_.SettleElapsed(); }

    // While stopped, the clipboard is left as it is.
    bool Stopped() const { return stopped_; }
    void SetStopped(bool stopped) { stopped_ = stopped; }

private:
    Ports ports_;
    RewriteEngine engine_;
    ClipboardSettle settle_;
    bool stopped_ = false;
    bool inTick_ = false;
    bool ended_ = false;
};

}  // namespace pomvane
