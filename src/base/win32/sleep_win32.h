#pragma once

#include <windows.h>

#include "base/sleep_port.h"

namespace pomvane {

// Blocks the calling thread, and with it the message loop on the user-interface thread.
class SleepWin32 : public SleepPort {
public:
    void Sleep(int milliseconds) override { ::Sleep(static_cast<DWORD>(milliseconds)); }
};

}  // namespace pomvane
