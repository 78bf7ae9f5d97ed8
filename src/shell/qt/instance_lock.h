#pragma once

#include <string>

#include "shell/startup.h"

namespace pomvane {

// Named locks for one user session: a lock file per name in the session's runtime folder
// ($XDG_RUNTIME_DIR, else /tmp/pomvane-<uid>), held with flock for the life of the process. The
// kernel drops the lock when the process ends however it ends, so a crash leaves no stale lock.
class InstanceLock : public NamedMutexPort {
public:
    bool OpenExisting(const std::u16string& name) override;
    Created Create(const std::u16string& name) override;
};

// The lock file's path for a name; a "/" in the name becomes "-".
std::string LockFilePath(const std::u16string& name);

}  // namespace pomvane
