#include "shell/qt/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "base/utf8.h"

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

std::string RuntimeFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/') return runtime;
    // A private folder of our own, so another user cannot hold our lock file.
    std::string folder = "/tmp/pomvane-" + std::to_string(getuid());
    mkdir(folder.c_str(), 0700);
    return folder;
}

int OpenLockFile(const std::u16string& name) {
    return open(LockFilePath(name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
}

}  // namespace

std::string LockFilePath(const std::u16string& name) {
    std::string file = EncodeUtf8(name);
    for (char& c : file) {
        if (c == '/') c = '-';
    }
    return RuntimeFolder() + "/" + file + ".lock";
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
