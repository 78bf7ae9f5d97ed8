#include "shell/qt/instance_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "shell/qt/runtime_folder_fixture.h"

namespace pomvane {
namespace {

namespace fs = std::filesystem;

class InstanceLockTest : public RuntimeFolderTest {
protected:
    // Whether another process finds the lock held, as a second start would.
    static bool HeldForAnotherProcess(const std::u16string& name) {
        const pid_t child = fork();
        if (child == 0) _exit(InstanceLock().OpenExisting(name) ? 1 : 0);
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 1;
    }
};

TEST_F(InstanceLockTest, LivesInTheRuntimeFolderUnderTheMutexName) {
    EXPECT_EQ(LockFilePath(u"Pomvane/Ardel Project"),
              runtime.string() + "/Pomvane-Ardel Project.lock");
    // The file is made 0600 at the first use.
    ASSERT_NE(InstanceLock().Create(u"Pomvane/Ardel Project").hold, nullptr);
    EXPECT_EQ(fs::status(runtime / "Pomvane-Ardel Project.lock").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(InstanceLockTest, AHeldLockIsSeenAndRefusedUntilItsHolderLetsGo) {
    InstanceLock locks;
    EXPECT_FALSE(locks.OpenExisting(u"Pomvane/Ardel Project"));
    // A probe keeps nothing: the name is free again at once.
    EXPECT_FALSE(HeldForAnotherProcess(u"Pomvane/Ardel Project"));

    NamedMutexPort::Created first = locks.Create(u"Pomvane/Ardel Project");
    ASSERT_NE(first.hold, nullptr);
    EXPECT_FALSE(first.alreadyExisted);
    EXPECT_TRUE(HeldForAnotherProcess(u"Pomvane/Ardel Project"));
    EXPECT_FALSE(HeldForAnotherProcess(u"Pomvane/other"));

    // A start racing past the probe still finds the name taken when it creates.
    NamedMutexPort::Created second = locks.Create(u"Pomvane/Ardel Project");
    EXPECT_EQ(second.hold, nullptr);
    EXPECT_TRUE(second.alreadyExisted);

    first.hold.reset();
    EXPECT_FALSE(HeldForAnotherProcess(u"Pomvane/Ardel Project"));
}

TEST_F(InstanceLockTest, WithoutARuntimeFolderAPrivateOneInTmpServes) {
    unsetenv("XDG_RUNTIME_DIR");
    const std::optional<std::string> path = LockFilePath(u"Pomvane/Ardel Project");
    const std::string folder = "/tmp/pomvane-" + std::to_string(getuid());
    EXPECT_EQ(path, folder + "/Pomvane-Ardel Project.lock");
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
}

}  // namespace
}  // namespace pomvane
