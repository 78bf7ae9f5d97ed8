#include "shell/qt/show_requests.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

#include "base/program_name.h"
#include "shell/qt/private_runtime_folder.h"

namespace pomvane {

namespace {

// The one request there is. A connection that says anything else is dropped.
constexpr std::string_view kShowRequest = "show\n";

// A socket watched by the event loop, closed with its watcher.
class WatchedSocket : public QSocketNotifier {
public:
    WatchedSocket(int fd, QObject* parent) : QSocketNotifier(fd, QSocketNotifier::Read, parent) {}
    ~WatchedSocket() override { close(static_cast<int>(socket())); }

    std::string received;
};

// A socket descriptor that closes with its owner.
class SocketFd {
public:
    SocketFd() : fd_(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0)) {}
    ~SocketFd() {
        if (fd_ >= 0) close(fd_);
    }
    SocketFd(const SocketFd&) = delete;
    SocketFd& operator=(const SocketFd&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// The socket's address; nothing when the path does not fit in one.
std::optional<sockaddr_un> Address(const std::string& path) {
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof(address.sun_path)) return std::nullopt;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return address;
}

// The socket's path, beside the lock file; nothing without a fit private folder.
std::optional<std::string> SocketPath() {
    return PrivateRuntimePath(kInstanceMutexName, ".socket");
}

}  // namespace

ShowRequests::ShowRequests(std::function<void()> showWindow) : showWindow_(std::move(showWindow)) {
    const std::optional<std::string> path = SocketPath();
    if (!path) return;  // no private folder: a second start then ends without being heard
    const std::optional<sockaddr_un> address = Address(*path);
    SocketFd fd;
    if (!address || fd.get() < 0) return;
    // Only the instance holding the lock gets here, so a socket file left there is a crashed
    // instance's and nobody listens on it.
    unlink(path->c_str());
    if (bind(fd.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) != 0) return;
    struct stat info = {};
    // The folder already keeps others out; the socket's own mode says the same.
    if (chmod(path->c_str(), 0600) != 0 || stat(path->c_str(), &info) != 0 ||
        listen(fd.get(), 8) != 0) {
        unlink(path->c_str());
        return;
    }
    path_ = *path;
    device_ = info.st_dev;
    inode_ = info.st_ino;
    listening_ = std::make_unique<WatchedSocket>(fd.release(), nullptr);
    QObject::connect(listening_.get(), &QSocketNotifier::activated, listening_.get(),
                     [this] { Accept(); });
    // The socket file must go while this instance still holds the lock: the next instance may
    // start as soon as the lock is free, and its socket file has the same name.
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, listening_.get(),
                     [this] { StopListening(); });
}

ShowRequests::~ShowRequests() { StopListening(); }

void ShowRequests::StopListening() {
    if (!listening_ || !listening_->isEnabled()) return;
    listening_->setEnabled(false);
    // Only the file this instance made: never one a later instance has put there since.
    struct stat info = {};
    if (stat(path_.c_str(), &info) == 0 && info.st_dev == device_ && info.st_ino == inode_) {
        unlink(path_.c_str());
    }
}

void ShowRequests::Accept() {
    for (;;) {
        const int fd = accept4(static_cast<int>(listening_->socket()), nullptr, nullptr,
                               SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) return;
        // Owned by the listening socket's watcher until it has said its line or gone.
        auto* connection = new WatchedSocket(fd, listening_.get());
        QObject::connect(connection, &QSocketNotifier::activated, connection, [this, connection] {
            char bytes[16];
            ssize_t n = 0;
            while ((n = read(static_cast<int>(connection->socket()), bytes, sizeof(bytes))) > 0) {
                connection->received.append(bytes, static_cast<size_t>(n));
            }
            std::string& line = connection->received;
            const bool done = n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) ||
                              line.find('\n') != std::string::npos ||
                              line.size() > kShowRequest.size();
            if (!done) return;
            connection->setEnabled(false);
            connection->deleteLater();  // not now: it is the one calling
            if (line == kShowRequest) showWindow_();
        });
    }
}

bool ShowRequests::Send() {
    const std::optional<std::string> path = SocketPath();
    if (!path) return false;
    const std::optional<sockaddr_un> address = Address(*path);
    SocketFd fd;
    if (!address || fd.get() < 0) return false;
    // Non-blocking: a socket file whose listener is gone refuses at once, and a listener whose
    // queue is full is not waited for.
    if (connect(fd.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) != 0) {
        return false;
    }
    return send(fd.get(), kShowRequest.data(), kShowRequest.size(), MSG_NOSIGNAL) ==
           static_cast<ssize_t>(kShowRequest.size());
}

}  // namespace pomvane
