#pragma once

#include "shell/startup.h"

namespace pomvane {

// Named kernel mutexes. A name without a "Global\" or "Local\" prefix lives in the current
// terminal session's namespace.
class NamedMutexWin32 : public NamedMutexPort {
public:
    bool OpenExisting(const std::u16string& name) override;
    Created Create(const std::u16string& name) override;
};

}  // namespace pomvane
