/*
 * Checks which folder PrivateRuntimeFolder picks. It uses $XDG_RUNTIME_DIR when that names a
 * directory of the user's own that only the user may open, and otherwise a per-user folder in /tmp
 * named for the uid. The parameterized cases turn the fresh 0700 folder into each kind of value,
 * then check both the folder and the path PrivateRuntimePath builds. SquattedTmpFolder runs as
 * root and forks a child that takes on another uid and looks for its folder in /tmp. It checks
 * that a missing folder is made 0700 and one somebody else prepared is refused.
 */
#include "shell/qt/private_runtime_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "shell/qt/runtime_folder_fixture.h"

namespace pomvane {
namespace {

namespace fs = std::filesystem;

// A uid of 1000 gives "/tmp/pomvane-1000".
const std::string kTmpFolder = "/tmp/pomvane-" + std::to_string(getuid());

struct RuntimeCase {
    const char* name;
    // Turns the fresh 0700 folder into the case's $XDG_RUNTIME_DIR; returns its value.
    std::function<std::string(const fs::path& fresh)> make;
    bool used;  // else the private folder in /tmp serves
};

void PrintTo(const RuntimeCase& c, std::ostream* os) { *os << c.name; }

class RuntimeFolderCases : public RuntimeFolderTest,
                           public ::testing::WithParamInterface<RuntimeCase> {};

TEST_P(RuntimeFolderCases, OnlyAFolderOfTheUsersOwnServes) {
    const std::string value = GetParam().make(runtime);
    setenv("XDG_RUNTIME_DIR", value.c_str(), 1);
    EXPECT_EQ(PrivateRuntimeFolder(), GetParam().used ? value : kTmpFolder);
    // The slash in the name becomes a dash and the suffix is appended: "<folder>/Pomvane-Ardel
    // Project.socket".
    EXPECT_EQ(PrivateRuntimePath(u"Pomvane/Ardel Project", ".socket"),
              (GetParam().used ? value : kTmpFolder) + "/Pomvane-Ardel Project.socket");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RuntimeFolderCases,
    ::testing::Values(
        RuntimeCase{"private", [](const fs::path& f) { return f.string(); }, true},
        RuntimeCase{"a_link_the_user_set_to_a_private_folder",
                    [](const fs::path& f) {
                        // A link is accepted when it leads to a private folder.
                        fs::create_directory_symlink(f, f / "link");
                        return (f / "link").string();
                    },
                    true},
        RuntimeCase{"others_may_open_it",
                    [](const fs::path& f) {
                        // Letting others only pass through the folder is enough to refuse it.
                        chmod(f.c_str(), 0711);
                        return f.string();
                    },
                    false},
        RuntimeCase{"the_group_may_open_it",
                    [](const fs::path& f) {
                        chmod(f.c_str(), 0750);
                        return f.string();
                    },
                    false},
        RuntimeCase{"a_file",
                    [](const fs::path& f) {
                        std::ofstream(f / "file") << "not a folder";
                        return (f / "file").string();
                    },
                    false},
        RuntimeCase{"missing", [](const fs::path& f) { return (f / "missing").string(); }, false},
        RuntimeCase{"relative", [](const fs::path&) { return std::string("run"); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The folder in /tmp as another user finds it, squatted by someone else first: the user is a
// child process that takes on a uid of its own (which needs root), so the real user's folder
// is never touched.
class SquattedTmpFolder : public ::testing::Test {
protected:
    // A user of each test's own: ctest runs the tests side by side, and the folder is named for
    // its user.
    const uid_t kUser = UserOf(::testing::UnitTest::GetInstance()->current_test_info()->name());
    const std::string folder = "/tmp/pomvane-" + std::to_string(kUser);

    // Each test gets its own uid, so two tests running side by side never share the /tmp folder
    // named for it.
    static uid_t UserOf(const std::string& test) {
        return test == "IsMadePrivateWhenMissing" ? 64977 : 64978;
    }

    void SetUp() override {
        // Taking on another uid with setuid needs root.
        if (getuid() != 0) GTEST_SKIP() << "needs root to act as another user";
        // Clears whatever an earlier run left at the path, so each test starts with no folder.
        fs::remove_all(folder);
    }
    void TearDown() override {
        // fs::remove takes away a link at the path itself, and the link's target is removed by its
        // own name.
        fs::remove(folder);
        fs::remove_all(folder + "-target");
    }

    // Whether the user finds a private folder, and which.
    std::optional<std::string> FoundByTheUser() {
        int channel[2];
        if (pipe(channel) != 0) return std::nullopt;
        const pid_t child = fork();
        if (child == 0) {
            close(channel[0]);
            // Without the variable the /tmp folder is the only choice, and exit code 2 marks a
            // child that could not become the user.
            unsetenv("XDG_RUNTIME_DIR");
            if (setuid(kUser) != 0) _exit(2);
            const std::optional<std::string> found = PrivateRuntimeFolder();
            if (found) [[maybe_unused]]
                auto n = write(channel[1], found->data(), found->size());
            // Exit code 0 goes with a written path. The parent returns nothing unless it sees that
            // code and at least one byte.
            _exit(found ? 0 : 1);
        }
        close(channel[1]);
        char buffer[256];
        const ssize_t n = read(channel[0], buffer, sizeof(buffer));
        close(channel[0]);
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || n <= 0) return std::nullopt;
        return std::string(buffer, n);
    }
};

TEST_F(SquattedTmpFolder, IsMadePrivateWhenMissing) {
    EXPECT_EQ(FoundByTheUser(), folder);
    struct stat info = {};
    // lstat rather than stat, so a link at the path shows as a link and not as its target.
    ASSERT_EQ(lstat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, kUser);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(SquattedTmpFolder, IsRefusedWhenSomeoneElseMadeItFirst) {
    struct Case {
        const char* name;
        std::function<void()> squat;
    } cases[] = {
        {"owned by another", [&] { fs::create_directory(folder), chmod(folder.c_str(), 0700); }},
        {"the user's but open to others",
         [&] {
             fs::create_directory(folder);
             chmod(folder.c_str(), 0755);
             [[maybe_unused]] int r = chown(folder.c_str(), kUser, kUser);
         }},
        {"a link to a private folder of the user's",
         [&] {
             fs::create_directory(folder + "-target");
             chmod((folder + "-target").c_str(), 0700);
             [[maybe_unused]] int r = chown((folder + "-target").c_str(), kUser, kUser);
             fs::create_directory_symlink(folder + "-target", folder);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The folder is removed before each squat, so every case starts from a missing folder.
        fs::remove(folder);
        c.squat();
        EXPECT_EQ(FoundByTheUser(), std::nullopt);
    }
}

}  // namespace
}  // namespace pomvane
