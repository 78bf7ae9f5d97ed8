#pragma once

#include <QTimer>

#include "ui/clipboard_settle.h"

namespace pomvane {

// A timer on Qt's event loop; starting it again starts it over.
class TimerQt : public TimerPort {
public:
    void Start(int milliseconds) override { timer_.start(milliseconds); }
    void Stop() override { timer_.stop(); }
    QTimer& Timer() { return timer_; }

private:
    QTimer timer_;
};

}  // namespace pomvane
