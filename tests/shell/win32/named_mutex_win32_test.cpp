// The single-instance mutex against the real kernel objects of the session.
#include "shell/win32/named_mutex_win32.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <string>

#include "base/program_name.h"
#include "fakes/fake_folders.h"
#include "shell/startup.h"

namespace pomvane {
namespace {

// A name no other test or running program uses.
std::u16string TestMutexName() {
    std::u16string name = u"Pomvane test mutex ";
    for (char c : std::to_string(GetCurrentProcessId())) name += static_cast<char16_t>(c);
    return name;
}

TEST(NamedMutexWin32, ExistsExactlyWhileSomeHandleHoldsIt) {
    NamedMutexWin32 mutexes;
    const std::u16string name = TestMutexName();
    EXPECT_FALSE(mutexes.OpenExisting(name));

    NamedMutexPort::Created first = mutexes.Create(name);
    ASSERT_TRUE(first.hold);
    EXPECT_FALSE(first.alreadyExisted);
    EXPECT_TRUE(mutexes.OpenExisting(name));
    // The test opened and closed a handle of its own; the mutex is still there.
    EXPECT_TRUE(mutexes.OpenExisting(name));

    NamedMutexPort::Created second = mutexes.Create(name);
    ASSERT_TRUE(second.hold);
    EXPECT_TRUE(second.alreadyExisted);

    second.hold.reset();
    EXPECT_TRUE(mutexes.OpenExisting(name));
    first.hold.reset();
    EXPECT_FALSE(mutexes.OpenExisting(name));
}

// Starts the program's start-up with a fake application whose message loop runs a second start.
class NestedStartApp : public ApplicationHook {
public:
    NestedStartApp(fakes::FakeConfigFolder& shell, fakes::FakeFolders& folders,
                   NamedMutexPort& mutexes)
        : shell_(shell), folders_(folders), mutexes_(mutexes) {}

    int runs = 0;
    int secondStatus = -1;

    void RemoveLeftoverFiles() override {}
    void Initialize() override {}
    void SetTitle(const std::u16string&) override {}
    bool CreateMainWindow() override { return true; }
    void Run() override {
        ++runs;
        if (runs > 1) return;
        secondStatus = RunStartup(shell_, folders_, mutexes_, *this);
    }

private:
    fakes::FakeConfigFolder& shell_;
    fakes::FakeFolders& folders_;
    NamedMutexPort& mutexes_;
};

TEST(NamedMutexWin32, ASecondStartWhileTheFirstRunsEndsAtTheMutexTest) {
    fakes::FakeConfigFolder shell;
    shell.roaming = u"C:\\roaming";
    fakes::FakeFolders folders;
    folders.dirs.insert(u"C:\\roaming");
    NamedMutexWin32 mutexes;
    NestedStartApp app(shell, folders, mutexes);

    EXPECT_EQ(RunStartup(shell, folders, mutexes, app), 0);
    EXPECT_EQ(app.secondStatus, 0);
    EXPECT_EQ(app.runs, 1);
    // The first instance let go of the mutex when it ended.
    EXPECT_FALSE(mutexes.OpenExisting(kInstanceMutexName));
}

}  // namespace
}  // namespace pomvane
