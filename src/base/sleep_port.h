#pragma once

namespace pomvane {

// Blocking pauses go through here so that tests can count them instead of waiting.
class SleepPort {
public:
    virtual ~SleepPort() = default;
    virtual void Sleep(int milliseconds) = 0;
};

}  // namespace pomvane
