/*
 * Routes termination signals through a non-blocking pipe: the handler writes a byte, a notifier on
 * the read end wakes the event loop, and its slot drains the pipe and calls onSignal_. The pipe is
 * a file-wide global because the handler can reach nothing else.
 */
#include "shell/qt/termination_signal.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <csignal>

namespace pomvane {

namespace {

std::array<int, 2> gPipe = {-1, -1};
constexpr std::array<int, 3> kSignals = {SIGTERM, SIGINT, SIGHUP};

void OnSignal(int) {
    const char byte = 1;
    // Nothing else is safe in a signal handler; a full pipe already holds a pending request.
    [[maybe_unused]] const ssize_t written = write(gPipe[1], &byte, 1);
}

}  // namespace

TerminationSignal::TerminationSignal(std::function<void()> onSignal)
    : onSignal_(std::move(onSignal)) {
    if (pipe2(gPipe.data(), O_CLOEXEC | O_NONBLOCK) != 0) return;  // the default action stays
    notifier_ = std::make_unique<QSocketNotifier>(gPipe[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] {
        char bytes[16];
        // Draining every byte turns signals that came together into one call.
        while (read(gPipe[0], bytes, sizeof(bytes)) > 0) {
        }
        onSignal_();
    });
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // System calls the signal interrupts resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (int signal : kSignals) sigaction(signal, &action, nullptr);
}

TerminationSignal::~TerminationSignal() {
    if (!notifier_) return;
    // Default actions return before the pipe closes, so no later signal writes to a closed
    // descriptor.
    for (int signal : kSignals) std::signal(signal, SIG_DFL);
    notifier_.reset();
    close(gPipe[0]);
    close(gPipe[1]);
    gPipe = {-1, -1};
}

}  // namespace pomvane
