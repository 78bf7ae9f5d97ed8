#pragma once

#include <sys/types.h>

#include <QSocketNotifier>
#include <functional>
#include <memory>
#include <string>

namespace pomvane {

// A second start of the program asks the running instance to show its window, as a desktop's
// launcher is expected to do. The request goes through a local socket beside the instance lock,
// in the session's private folder, so only the user's own processes can ask, and no network
// port is opened. Plain sockets watched by the event loop: the asking start needs neither Qt nor
// a display, and the program loads no network library for one line of text.
class ShowRequests {
public:
    // Listens while it lives, or until the event loop ends; each request calls showWindow on the
    // UI thread. Made by the instance that holds the lock, once its window exists.
    explicit ShowRequests(std::function<void()> showWindow);
    ~ShowRequests();
    ShowRequests(const ShowRequests&) = delete;
    ShowRequests& operator=(const ShowRequests&) = delete;

    // Asks the running instance to show its window. True when one listened and took the request;
    // false when none listens (none runs, or it is still starting, or it crashed).
    static bool Send();

private:
    void Accept();
    void StopListening();

    std::function<void()> showWindow_;
    std::string path_;
    dev_t device_ = 0;
    ino_t inode_ = 0;
    std::unique_ptr<QSocketNotifier> listening_;
};

}  // namespace pomvane
