/*
 * Tests TaskbarTab, which holds a shell taskbar list object made by a factory, and TaskbarButton,
 * which drives that object from window events. The fake factory writes every shell call into one
 * log and records the window each handle-taking call received, so each test compares the exact
 * order of calls. TaskbarTab sends Initialise before each add or delete and keeps an added flag,
 * so a second add sends nothing. Without an object, its calls do nothing.
 */
#include "shell/taskbar_button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/fake_screen.h"
#include "fakes/fake_taskbar_list.h"

namespace pomvane {
namespace {

using fakes::FakeScreen;
using fakes::FakeTaskbarListFactory;
using Log = std::vector<std::string>;

// A fixed handle value that the fakes only record and compare.
WindowHandle const kMainWindow = reinterpret_cast<WindowHandle>(0x200);

// --- TaskbarTab ---

class TaskBarListTest : public ::testing::Test {
protected:
    FakeTaskbarListFactory factory;  // outlives the list, whose object logs its release here
    TaskbarTab list{factory};
};

TEST_F(TaskBarListTest, WithoutAnObjectAddAndDeleteDoNothing) {
    list.Add(kMainWindow);
    list.Remove(kMainWindow);
    EXPECT_TRUE(factory.log.empty());
    EXPECT_FALSE(list.Added());
}

TEST_F(TaskBarListTest, AddsOnceUntilDeletedAndDeletesEvenWhenNothingWasAdded) {
    list.Prepare();
    // No button was added, yet Remove still sends DeleteTab.
    list.Remove(kMainWindow);
    EXPECT_FALSE(list.Added());
    list.Add(kMainWindow);
    EXPECT_TRUE(list.Added());
    list.Add(kMainWindow);
    list.Remove(kMainWindow);
    EXPECT_FALSE(list.Added());
    list.Add(kMainWindow);
    EXPECT_EQ(factory.log,
              (Log{"Create", "Initialise", "DeleteTab", "Initialise", "AddTab", "ActivateTab",
                   "Initialise", "DeleteTab", "Initialise", "AddTab", "ActivateTab"}));
    // Six calls took a handle: DeleteTab, AddTab and ActivateTab, then the same three again; the
    // second Add sent nothing.
    EXPECT_EQ(factory.windows, std::vector<WindowHandle>(6, kMainWindow));
}

TEST_F(TaskBarListTest, FreeReleasesTheObjectAndLaterCallsDoNothing) {
    list.Prepare();
    list.Add(kMainWindow);
    list.Release();
    EXPECT_FALSE(list.Added());
    EXPECT_FALSE(list.HasShellObject());
    list.Add(kMainWindow);
    list.Remove(kMainWindow);
    // The log holds only one Release, since after it Add, Remove and Release reach no object.
    list.Release();
    EXPECT_EQ(factory.log, (Log{"Create", "Initialise", "AddTab", "ActivateTab", "Release"}));
}

TEST_F(TaskBarListTest, InitAgainReplacesTheObjectAndForgetsTheButton) {
    list.Prepare();
    list.Add(kMainWindow);
    list.Prepare();
    EXPECT_FALSE(list.Added());
    list.Add(kMainWindow);
    // The new object is created before the old one is released, and Added reads false until the
    // next Add.
    EXPECT_EQ(factory.log, (Log{"Create", "Initialise", "AddTab", "ActivateTab", "Create",
                                "Release", "Initialise", "AddTab", "ActivateTab"}));
}

TEST_F(TaskBarListTest, AFailedCreationPassesTheErrorAndLeavesNoObject) {
    factory.refuse = true;
    try {
        list.Prepare();
        FAIL() << "no error";
    } catch (const PlatformError& e) {
        EXPECT_EQ(e.Message(), u"クラスが登録されていません。");
    }
    EXPECT_FALSE(list.HasShellObject());
    list.Add(kMainWindow);
    EXPECT_FALSE(list.Added());
    // The failed creation logs nothing, and with no object the later Add sends nothing either.
    EXPECT_TRUE(factory.log.empty());
}

TEST(TaskbarTab, AnObjectStillHeldAtTheEndIsReleased) {
    FakeTaskbarListFactory factory;
    {
        TaskbarTab list(factory);
        list.Prepare();
    }
    // Destroying the list releases the object it still held.
    EXPECT_EQ(factory.log, (Log{"Create", "Release"}));
}

// --- The window's handlers ---

class LoggingAppWindow : public ApplicationWindowPort {
public:
    explicit LoggingAppWindow(Log& log) : log_(log) {}
    void Hide() override { log_.push_back("HideApp"); }

private:
    Log& log_;
};

class LoggingSleeper : public SleepPort {
public:
    explicit LoggingSleeper(Log& log) : log_(log) {}
    void Sleep(int milliseconds) override {
        log_.push_back("Sleep " + std::to_string(milliseconds));
    }

private:
    Log& log_;
};

class TaskbarButtonTest : public ::testing::Test {
protected:
    TaskbarButtonTest() {
        screen.monitors = {Rect{0, 0, 1920, 1080}, Rect{1920, 0, 3840, 1080}};
        // Every test starts with an object already prepared and an empty log.
        list.Prepare();
        factory.log.clear();
    }
    // The fake screen's id for a monitor is its index plus one.
    void OnMonitor(int index) { screen.nearest = static_cast<MonitorId>(index + 1); }

    FakeTaskbarListFactory factory;
    // Bound to the factory's log, which is initialised first, so window, sleeper and shell calls
    // all land in one ordered log.
    Log& log = factory.log;
    TaskbarTab list{factory};
    FakeScreen screen;
    LoggingAppWindow appWindow{log};
    LoggingSleeper sleeper{log};
    TaskbarButton button{list, appWindow, screen, sleeper};
    int monitor = 0;
};

TEST_F(TaskbarButtonTest, ShownTwiceHidesTheApplicationWindowBothTimesAndAddsOnce) {
    button.OnShown(kMainWindow);
    button.OnShown(kMainWindow);
    // The application window is hidden on every show, but the button is added only the first time.
    EXPECT_EQ(log, (Log{"HideApp", "Initialise", "AddTab", "ActivateTab", "HideApp"}));
}

TEST_F(TaskbarButtonTest, HiddenWithoutAButtonStillAsksForRemoval) {
    button.OnHidden(kMainWindow);
    EXPECT_EQ(log, (Log{"Initialise", "DeleteTab"}));
    EXPECT_FALSE(list.Added());
}

TEST_F(TaskbarButtonTest, DestroyReleasesTheObjectSoAShowOnlyHidesTheApplicationWindow) {
    button.OnDestroyed();
    button.OnShown(kMainWindow);
    EXPECT_EQ(log, (Log{"Release", "HideApp"}));
}

struct MoveCase {
    const char* name;
    bool visible;
    // The monitor number held before the move; the case expects it to become mmonNoAfter
    // afterwards.
    int mmonNoBefore;
    int nearestIndex;
    Log expected;
    int mmonNoAfter;
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class MoveCases : public TaskbarButtonTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveCases, MovesTheButtonOnlyWhenTheVisibleWindowChangesMonitor) {
    const MoveCase& c = GetParam();
    button.OnShown(kMainWindow);
    log.clear();
    monitor = c.mmonNoBefore;
    OnMonitor(c.nearestIndex);
    // monitor is passed so that OnMoved can store the new monitor number in it.
    button.OnMoved(kMainWindow, c.visible, monitor);
    EXPECT_EQ(log, c.expected);
    EXPECT_EQ(monitor, c.mmonNoAfter);
}

// Moving a visible window from monitor 0 to 1, or back, deletes the button, waits 100 ms, adds it
// again and stores the new number. A hidden window, or a move within the same monitor, sends
// nothing and keeps the old number.
INSTANTIATE_TEST_SUITE_P(Table, MoveCases,
                         ::testing::Values(MoveCase{"same_monitor", true, 0, 0, {}, 0},
                                           MoveCase{
                                               "hidden_onto_another_monitor", false, 0, 1, {}, 0},
                                           MoveCase{"dragged_from_0_to_1",
                                                    true,
                                                    0,
                                                    1,
                                                    {"Initialise", "DeleteTab", "Sleep 100",
                                                     "Initialise", "AddTab", "ActivateTab"},
                                                    1},
                                           MoveCase{"dragged_back_from_1_to_0",
                                                    true,
                                                    1,
                                                    0,
                                                    {"Initialise", "DeleteTab", "Sleep 100",
                                                     "Initialise", "AddTab", "ActivateTab"},
                                                    0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TaskbarButtonTest, WithoutAnObjectAMoveStillRecordsTheMonitorAndPauses) {
    button.OnDestroyed();
    log.clear();
    OnMonitor(1);
    button.OnMoved(kMainWindow, true, monitor);
    EXPECT_EQ(monitor, 1);
    // With no object, no tab calls go out, but the monitor number is still stored and the 100 ms
    // pause is still taken.
    EXPECT_EQ(log, (Log{"Sleep 100"}));
}

}  // namespace
}  // namespace pomvane
