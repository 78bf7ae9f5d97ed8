// The main of the tests that need a real X server: it starts a private Xvfb (which picks a free
// display itself and tells its number), runs Qt on it through the xcb platform, and ends it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <string>

extern char** environ;

namespace {

class PrivateXServer {
public:
    PrivateXServer() {
        int pipe[2];
        if (::pipe(pipe) != 0) std::abort();
        const std::string fd = std::to_string(pipe[1]);
        const char* argv[] = {"Xvfb",       "-displayfd", fd.c_str(), "-screen", "0",
                              "640x480x24", "-nolisten",  "tcp",      nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, pipe[0]);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ) !=
            0) {
            std::fputs("cannot start Xvfb\n", stderr);
            std::exit(1);
        }
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipe[1]);
        // Xvfb writes the display's number once it accepts connections.
        std::string number;
        char c;
        while (::read(pipe[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(pipe[0]);
        if (number.empty()) {
            std::fputs("Xvfb did not start\n", stderr);
            std::exit(1);
        }
        display_ = ":" + number;
    }
    ~PrivateXServer() {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    const std::string& Display() const { return display_; }

private:
    pid_t pid_ = 0;
    std::string display_;
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    PrivateXServer server;
    setenv("DISPLAY", server.Display().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    int status;
    {
        QGuiApplication app(argc, argv);
        status = RUN_ALL_TESTS();
    }
    return status;
}
