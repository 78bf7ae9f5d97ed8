#pragma once

#include <optional>
#include <string>

#include "shell/startup.h"

namespace pomvane {

// Named locks for one user session: a lock file per name in the session's private folder
// (shell/qt/private_runtime_folder.h), held with flock for the life of the process. The kernel
// drops the lock when the process ends however it ends, so a crash leaves no stale lock. Without
// a fit folder there is no lock to be had, and the program runs on as when a mutex cannot be made.
class InstanceLock : public NamedMutexPort {
public:
    bool OpenExisting(const std::u16string& name) override;
    Created Create(const std::u16string& name) override;
};

// The lock file's path for a name; a "/" in the name becomes "-". Nothing without a fit folder.
std::optional<std::string> LockFilePath(const std::u16string& name);

}  // namespace pomvane
