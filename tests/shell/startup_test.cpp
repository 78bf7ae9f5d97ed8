/*
 * Drives RunStartup through fakes that write each call into one shared log, then compares that log
 * with the exact order expected. FakeMutexes stands for the session's named mutexes and FakeApp
 * for the application. The fixture makes the fake roaming folder exist, so the data folder can be
 * made unless a case blocks it. Cases cover a single start, a second start, a lost creation race,
 * a failed creation, a missing data folder and a failed main window.
 */
#include "shell/startup.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/program_name.h"
#include "base/utf8.h"
#include "fakes/fake_folders.h"

namespace pomvane {
namespace {

using fakes::FakeConfigFolder;
using fakes::FakeFolders;
using Log = std::vector<std::string>;

const std::u16string kRoaming = u"C:\\Users\\u1\\AppData\\Roaming";

// Named mutexes of one session; a mutex lives while a hold on it lives.
class FakeMutexes : public NamedMutexPort {
public:
    explicit FakeMutexes(Log& log) : log_(log) {}

    // A multiset, so a name stays live while any of its holds does; each Hold adds one copy and
    // removes one.
    std::multiset<std::u16string> live;
    bool failCreate = false;
    bool raceLost = false;  // another instance creates the name between the test and the create

    bool OpenExisting(const std::u16string& name) override {
        log_.push_back("OpenMutex " + EncodeUtf8(name));
        return live.count(name) > 0;
    }
    Created Create(const std::u16string& name) override {
        log_.push_back("CreateMutex " + EncodeUtf8(name));
        // An empty Created carries no hold, so no CloseMutex is ever logged for it.
        if (failCreate) return {};
        // Inserting first makes alreadyExisted true below while the new hold still adds its own
        // copy, so startup has to drop that hold; the inserted copy remains as the other
        // instance's.
        if (raceLost) live.insert(name);
        Created created;
        created.alreadyExisted = live.count(name) > 0;
        created.hold = std::make_unique<Hold>(*this, name);
        return created;
    }

private:
    class Hold : public NamedMutexHold {
    public:
        Hold(FakeMutexes& owner, std::u16string name) : owner_(owner), name_(std::move(name)) {
            owner_.live.insert(name_);
        }
        ~Hold() override {
            owner_.log_.push_back("CloseMutex");
            // Erases through find so that only this hold's copy goes; erasing by value would drop
            // every copy of the name.
            owner_.live.erase(owner_.live.find(name_));
        }

    private:
        FakeMutexes& owner_;
        std::u16string name_;
    };
    Log& log_;
};

class FakeApp : public ApplicationHook {
public:
    FakeApp(Log& log, FakeMutexes& mutexes) : log_(log), mutexes_(mutexes) {}
    bool windowFails = false;
    bool mutexHeldWhileRunning = false;

    void RemoveLeftoverFiles() override { log_.push_back("RemoveLeftoverFiles"); }
    void Initialize() override { log_.push_back("Initialize"); }
    void SetTitle(const std::u16string& title) override {
        log_.push_back("SetTitle " + EncodeUtf8(title));
    }
    bool CreateMainWindow() override {
        log_.push_back("CreateMainWindow");
        return !windowFails;
    }
    void Run() override {
        log_.push_back("Run");
        // Read inside Run, so it shows that the hold is alive while the loop runs, not only at
        // some later point.
        mutexHeldWhileRunning = mutexes_.live.count(kInstanceMutexName) > 0;
    }
    void AnotherInstanceRuns() override { log_.push_back("AnotherInstanceRuns"); }

private:
    Log& log_;
    FakeMutexes& mutexes_;
};

class StartupTest : public ::testing::Test {
protected:
    StartupTest() {
        shell.roaming = kRoaming;
        // The roaming folder has to exist in the fake for MakeDataFolder to create the two levels
        // below it.
        folders.dirs.insert(kRoaming);
    }
    int Start() { return RunStartup(shell, folders, mutexes, app); }

    Log log;
    FakeConfigFolder shell;
    FakeFolders folders;
    FakeMutexes mutexes{log};
    FakeApp app{log, mutexes};
};

TEST(ProgramName, TheMutexNameIsTheProgramAndTheMakerFolder) {
    EXPECT_EQ(kInstanceMutexName, kProgramName + u"/" + kMakerFolderName);
    EXPECT_EQ(kInstanceMutexName, u"Pomvane/Ardel Project");
}

TEST_F(StartupTest, ASingleStartHoldsTheMutexWhileTheWindowRuns) {
    EXPECT_EQ(Start(), 0);
    EXPECT_EQ(log, (Log{"OpenMutex Pomvane/Ardel Project", "CreateMutex Pomvane/Ardel Project",
                        "RemoveLeftoverFiles", "Initialize", "SetTitle Pomvane", "CreateMainWindow",
                        "Run", "CloseMutex"}));
    EXPECT_TRUE(app.mutexHeldWhileRunning);
    // Two levels below the roaming folder, joined by backslashes and ending in one.
    EXPECT_EQ(UserDataDir(), kRoaming + u"\\Ardel Project\\Pomvane\\");
    EXPECT_TRUE(mutexes.live.empty());
}

TEST_F(StartupTest, ASecondStartMakesTheFoldersTellsTheApplicationAndEnds) {
    mutexes.live.insert(kInstanceMutexName);
    EXPECT_EQ(Start(), 0);
    EXPECT_EQ(log, (Log{"OpenMutex Pomvane/Ardel Project", "AnotherInstanceRuns"}));
    // The maker and program folders are made before the mutex test, even though this start then
    // ends.
    EXPECT_EQ(folders.creations.size(), 2u);
    EXPECT_EQ(mutexes.live.count(kInstanceMutexName), 1u);  // the first instance's, untouched
}

TEST_F(StartupTest, LosingTheRaceAtCreationEndsAsASecondStartWithoutKeepingTheHandle) {
    mutexes.raceLost = true;
    EXPECT_EQ(Start(), 0);
    EXPECT_EQ(log, (Log{"OpenMutex Pomvane/Ardel Project", "CreateMutex Pomvane/Ardel Project",
                        "CloseMutex", "AnotherInstanceRuns"}));
}

TEST_F(StartupTest, AFailedMutexCreationGoesUnnoticed) {
    mutexes.failCreate = true;
    EXPECT_EQ(Start(), 0);
    EXPECT_EQ(log, (Log{"OpenMutex Pomvane/Ardel Project", "CreateMutex Pomvane/Ardel Project",
                        "RemoveLeftoverFiles", "Initialize", "SetTitle Pomvane", "CreateMainWindow",
                        "Run"}));
}

TEST_F(StartupTest, NoDataFolderEndsBeforeAnyMutexOrWindow) {
    struct Case {
        const char* name;
        std::u16string roaming;
        bool makerNameIsAFile;
    } cases[] = {
        {"file_named_like_the_maker_folder", kRoaming, true},
        {"lookup_yields_no_path", u"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        shell.roaming = c.roaming;
        // Stays in folders.files for the next case as well; that case has no roaming path, so it
        // makes no difference there.
        if (c.makerNameIsAFile) folders.files.insert(kRoaming + u"\\Ardel Project");
        EXPECT_EQ(Start(), 0);
        // An empty log means that neither a mutex call nor any application call happened, yet the
        // result is still 0.
        EXPECT_TRUE(log.empty());
        EXPECT_TRUE(mutexes.live.empty());
    }
}

TEST_F(StartupTest, NoMainWindowMeansNoLoop) {
    app.windowFails = true;
    EXPECT_EQ(Start(), 0);
    EXPECT_EQ(log, (Log{"OpenMutex Pomvane/Ardel Project", "CreateMutex Pomvane/Ardel Project",
                        "RemoveLeftoverFiles", "Initialize", "SetTitle Pomvane", "CreateMainWindow",
                        "CloseMutex"}));
}

}  // namespace
}  // namespace pomvane
