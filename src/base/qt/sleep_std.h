#pragma once

#include <chrono>
#include <thread>

#include "base/sleep_port.h"

namespace pomvane {

// Blocks the calling thread, as the clipboard retries expect.
class SleepStd : public SleepPort {
public:
    void Sleep(int milliseconds) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
};

}  // namespace pomvane
