#include "shell/qt/show_requests.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstring>
#include <filesystem>

#include "shell/qt/runtime_folder_fixture.h"

namespace pomvane {
namespace {

namespace fs = std::filesystem;

class ShowRequestsTest : public RuntimeFolderTest {
protected:
    // Runs the event loop until the count reaches `expected` or the time is up.
    static void ServeUntil(const int& count, int expected, int milliseconds = 5000) {
        QElapsedTimer clock;
        clock.start();
        while (count < expected && clock.elapsed() < milliseconds) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
    }

    // A plain connection to the socket that says `bytes`, then closes.
    void SendRaw(const std::string& bytes) {
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(fd, 0);
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        const std::string path = socketFile().string();
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        ASSERT_EQ(connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
        ASSERT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        close(fd);
    }

    // Beside the lock file, named as it is.
    fs::path socketFile() const { return runtime / "Pomvane-Ardel Project.socket"; }
};

TEST_F(ShowRequestsTest, ASecondStartIsHeardOnlyWhileAnInstanceListens) {
    EXPECT_FALSE(ShowRequests::Send());  // nobody runs

    int shown = 0;
    {
        ShowRequests requests([&] { ++shown; });
        EXPECT_EQ(fs::status(socketFile()).type(), fs::file_type::socket);
        EXPECT_TRUE(ShowRequests::Send());
        ServeUntil(shown, 1);
        EXPECT_EQ(shown, 1);
        EXPECT_TRUE(ShowRequests::Send());
        ServeUntil(shown, 2);
        EXPECT_EQ(shown, 2);
    }
    // Gone with the instance, socket file and all.
    EXPECT_FALSE(fs::exists(socketFile()));
    EXPECT_FALSE(ShowRequests::Send());
}

TEST_F(ShowRequestsTest, ASocketACrashedInstanceLeftIsTakenOver) {
    // A socket file nobody listens on, as a killed instance leaves it.
    {
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        const std::string path = socketFile().string();
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
        close(fd);
    }
    EXPECT_FALSE(ShowRequests::Send());

    int shown = 0;
    ShowRequests requests([&] { ++shown; });
    EXPECT_TRUE(ShowRequests::Send());
    ServeUntil(shown, 1);
    EXPECT_EQ(shown, 1);
}

TEST_F(ShowRequestsTest, AnythingButTheRequestShowsNothing) {
    int shown = 0;
    ShowRequests requests([&] { ++shown; });
    for (const std::string bytes : {"", "show", "hide\n", "showshowshow"}) {
        SCOPED_TRACE(bytes);
        SendRaw(bytes);
        ServeUntil(shown, 1, 300);  // a while to show that nothing happens
    }
    EXPECT_EQ(shown, 0);
    // Still listening after all of those.
    SendRaw("show\n");
    ServeUntil(shown, 1);
    EXPECT_EQ(shown, 1);
}

TEST_F(ShowRequestsTest, OnlyTheUserCanReachTheSocket) {
    ShowRequests requests([] {});
    EXPECT_EQ(fs::status(runtime).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(
        fs::status(socketFile()).permissions() & (fs::perms::group_all | fs::perms::others_all),
        fs::perms::none);
}

}  // namespace
}  // namespace pomvane
