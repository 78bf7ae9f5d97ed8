#include "shell/qt/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "shell/qt/private_runtime_folder.h"

namespace pomvane {

namespace {

// The open lock file; closing it lets the lock go.
class LockFileHold : public NamedMutexHold {
public:
    explicit LockFileHold(int fd) : fd_(fd) {}
    ~LockFileHold() override { close(fd_); }
    LockFileHold(const LockFileHold&) = delete;
    LockFileHold& operator=(const LockFileHold&) = delete;

private:
    int fd_;
};

int OpenLockFile(const std::u16string& name) {
    const std::optional<std::string> path = LockFilePath(name);
    if (!path) return -1;
    return open(path->c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
}

}  // namespace

std::optional<std::string> LockFilePath(const std::u16string& name) {
    return PrivateRuntimePath(name, ".lock");
}

bool InstanceLock::OpenExisting(const std::u16string& name) {
    const int fd = OpenLockFile(name);
    if (fd < 0) return false;
    // Only whether another process holds it counts; the probe keeps nothing.
    const bool held = flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    close(fd);
    return held;
}

NamedMutexPort::Created InstanceLock::Create(const std::u16string& name) {
    Created created;
    const int fd = OpenLockFile(name);
    if (fd < 0) return created;  // no lock to be had: run on, as when a mutex cannot be made
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        created.alreadyExisted = errno == EWOULDBLOCK;
        close(fd);
        return created;
    }
    created.hold = std::make_unique<LockFileHold>(fd);
    return created;
}

}  // namespace pomvane
