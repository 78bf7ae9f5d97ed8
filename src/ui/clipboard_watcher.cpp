#include "ui/clipboard_watcher.h"

#include <utility>

#include "base/scoped_flag.h"

namespace pomvane {

ClipboardWatcher::ClipboardWatcher(Ports ports, RewriteEngine::RuleSource rules, int settleMs)
    : ports_(ports),
      engine_(std::move(rules), ports_.clipboard, ports_.sleeper, [this] { return stopped_; }),
      settle_(
          ports_.settleTimer, [this] { OnTick(); }, settleMs) {}

void ClipboardWatcher::Start() { ports_.tickTimer.Start(kTickIntervalMs); }

void ClipboardWatcher::Stop() {
    ended_ = true;
    ports_.tickTimer.Stop();
    ports_.settleTimer.Stop();
    engine_.ForgetTakeBack();
}

void ClipboardWatcher::SetStopped(bool stopped) {
    stopped_ = stopped;
    if (stopped) engine_.ForgetTakeBack();
    ports_.pausedSign.ShowPaused(stopped);
}

bool ClipboardWatcher::CanTakeBack() const {
    // Not from inside a tick's error box: the tick has not finished with the clipboard.
    return !inTick_ && !ended_ && engine_.CanTakeBack();
}

void ClipboardWatcher::TakeBack() {
    if (!CanTakeBack()) return;
    ScopedFlag guard(inTick_);
    ReportErrors(ports_.errorBox, [this] { engine_.TakeBack(); });
}

void ClipboardWatcher::OnTick() {
    // The guard spans the tick's error box too, so that ticks falling due meanwhile are dropped
    // rather than stacked up behind the box.
    if (inTick_ || ended_) return;
    ScopedFlag guard(inTick_);
    ReportErrors(ports_.errorBox, [this] { engine_.Tick(); });
}

}  // namespace pomvane
