#pragma once

#include <QTimer>

#include "ui/clipboard_settle.h"

namespace pomvane {

// The settle timer on Qt's event loop: single-shot, and starting it again starts it over.
class OneShotTimerQt : public OneShotTimerPort {
public:
    OneShotTimerQt() { timer_.setSingleShot(true); }

    void Start(int milliseconds) override { timer_.start(milliseconds); }
    void Stop() override { timer_.stop(); }
    QTimer& Timer() { return timer_; }

private:
    QTimer timer_;
};

}  // namespace pomvane
