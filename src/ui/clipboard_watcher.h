#pragma once

#include <functional>

#include "base/sleep_port.h"
#include "rules/clipboard_port.h"
#include "rules/rewrite_engine.h"
#include "ui/clipboard_settle.h"
#include "ui/error_box.h"
#include "ui/paused_sign.h"

namespace pomvane {

// How often the clipboard is looked at when no change notice brings a look forward.
inline constexpr int kTickIntervalMs = 1000;

// Watches the clipboard: the rewrite engine's regular tick, the ticks the change notices bring
// forward, the "停止" state that pauses rewriting, and taking the last rewrite back. An error in a
// tick or a take-back ends it in one box.
class ClipboardWatcher {
public:
    struct Ports {
        ClipboardPort& clipboard;
        SleepPort& sleeper;
        TimerPort& tickTimer;
        TimerPort& settleTimer;
        ErrorBoxPort& errorBox;
        PausedSignPort& pausedSign;
    };

    ClipboardWatcher(Ports ports, RewriteEngine::RuleSource rules, int settleMs);

    // The ticks begin, and end for good (the program ends).
    void Start();
    void Stop();

    void OnTick();
    void OnClipboardChanged() { settle_.ClipboardChanged(); }
    void OnSettleElapsed() { settle_.SettleElapsed(); }

    // While stopped, the clipboard is left as it is, and there is no rewrite to take back.
    bool Stopped() const { return stopped_; }
    void SetStopped(bool stopped);

    // The text the last rewrite replaced goes back on the clipboard, while that rewrite's result
    // is still there.
    bool CanTakeBack() const;
    void TakeBack();

private:
    Ports ports_;
    RewriteEngine engine_;
    ClipboardSettle settle_;
    bool stopped_ = false;
    bool inTick_ = false;
    bool ended_ = false;
};

}  // namespace pomvane
