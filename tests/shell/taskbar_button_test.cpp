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

WindowHandle const kMainWindow = reinterpret_cast<WindowHandle>(0x200);

// --- TaskBarList ---

class TaskBarListTest : public ::testing::Test {
protected:
    FakeTaskbarListFactory factory;  // outlives the list, whose object logs its release here
    TaskBarList list{factory};
};

TEST_F(TaskBarListTest, WithoutAnObjectAddAndDeleteDoNothing) {
    list.AddTaskbarTab(kMainWindow);
    list.DeleteTaskbarTab(kMainWindow);
    EXPECT_TRUE(factory.log.empty());
    EXPECT_FALSE(list.TabAdded());
}

TEST_F(TaskBarListTest, AddsOnceUntilDeletedAndDeletesEvenWhenNothingWasAdded) {
    list.InitTaskbarList();
    list.DeleteTaskbarTab(kMainWindow);
    EXPECT_FALSE(list.TabAdded());
    list.AddTaskbarTab(kMainWindow);
    EXPECT_TRUE(list.TabAdded());
    list.AddTaskbarTab(kMainWindow);
    list.DeleteTaskbarTab(kMainWindow);
    EXPECT_FALSE(list.TabAdded());
    list.AddTaskbarTab(kMainWindow);
    EXPECT_EQ(factory.log, (Log{"Create", "HrInit", "DeleteTab", "HrInit", "AddTab", "ActivateTab",
                                "HrInit", "DeleteTab", "HrInit", "AddTab", "ActivateTab"}));
    EXPECT_EQ(factory.windows, std::vector<WindowHandle>(6, kMainWindow));
}

TEST_F(TaskBarListTest, FreeReleasesTheObjectAndLaterCallsDoNothing) {
    list.InitTaskbarList();
    list.AddTaskbarTab(kMainWindow);
    list.FreeTaskbarList();
    EXPECT_FALSE(list.TabAdded());
    EXPECT_FALSE(list.HasTaskbarIntf());
    list.AddTaskbarTab(kMainWindow);
    list.DeleteTaskbarTab(kMainWindow);
    list.FreeTaskbarList();
    EXPECT_EQ(factory.log, (Log{"Create", "HrInit", "AddTab", "ActivateTab", "Release"}));
}

TEST_F(TaskBarListTest, InitAgainReplacesTheObjectAndForgetsTheButton) {
    list.InitTaskbarList();
    list.AddTaskbarTab(kMainWindow);
    list.InitTaskbarList();
    EXPECT_FALSE(list.TabAdded());
    list.AddTaskbarTab(kMainWindow);
    EXPECT_EQ(factory.log, (Log{"Create", "HrInit", "AddTab", "ActivateTab", "Create", "Release",
                                "HrInit", "AddTab", "ActivateTab"}));
}

TEST_F(TaskBarListTest, AFailedCreationPassesTheErrorAndLeavesNoObject) {
    factory.refuse = true;
    try {
        list.InitTaskbarList();
        FAIL() << "no error";
    } catch (const PlatformError& e) {
        EXPECT_EQ(e.Message(), u"クラスが登録されていません。");
    }
    EXPECT_FALSE(list.HasTaskbarIntf());
    list.AddTaskbarTab(kMainWindow);
    EXPECT_FALSE(list.TabAdded());
    EXPECT_TRUE(factory.log.empty());
}

TEST(TaskBarList, AnObjectStillHeldAtTheEndIsReleased) {
    FakeTaskbarListFactory factory;
    {
        TaskBarList list(factory);
        list.InitTaskbarList();
    }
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
        list.InitTaskbarList();
        factory.log.clear();
    }
    void OnMonitor(int index) { screen.nearest = static_cast<MonitorId>(index + 1); }

    FakeTaskbarListFactory factory;
    Log& log = factory.log;
    TaskBarList list{factory};
    FakeScreen screen;
    LoggingAppWindow appWindow{log};
    LoggingSleeper sleeper{log};
    TaskbarButton button{list, appWindow, screen, sleeper};
    int MMonNo = 0;
};

TEST_F(TaskbarButtonTest, ShownTwiceHidesTheApplicationWindowBothTimesAndAddsOnce) {
    button.FormShow(kMainWindow);
    button.FormShow(kMainWindow);
    EXPECT_EQ(log, (Log{"HideApp", "HrInit", "AddTab", "ActivateTab", "HideApp"}));
}

TEST_F(TaskbarButtonTest, HiddenWithoutAButtonStillAsksForRemoval) {
    button.FormHide(kMainWindow);
    EXPECT_EQ(log, (Log{"HrInit", "DeleteTab"}));
    EXPECT_FALSE(list.TabAdded());
}

TEST_F(TaskbarButtonTest, DestroyReleasesTheObjectSoAShowOnlyHidesTheApplicationWindow) {
    button.FormDestroy();
    button.FormShow(kMainWindow);
    EXPECT_EQ(log, (Log{"Release", "HideApp"}));
}

struct MoveCase {
    const char* name;
    bool visible;
    int mmonNoBefore;
    int nearestIndex;
    Log expected;
    int mmonNoAfter;
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class WMMoveCases : public TaskbarButtonTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(WMMoveCases, MovesTheButtonOnlyWhenTheVisibleWindowChangesMonitor) {
    const MoveCase& c = GetParam();
    button.FormShow(kMainWindow);
    log.clear();
    MMonNo = c.mmonNoBefore;
    OnMonitor(c.nearestIndex);
    button.WMMove(kMainWindow, c.visible, MMonNo);
    EXPECT_EQ(log, c.expected);
    EXPECT_EQ(MMonNo, c.mmonNoAfter);
}

INSTANTIATE_TEST_SUITE_P(Table, WMMoveCases,
                         ::testing::Values(MoveCase{"same_monitor", true, 0, 0, {}, 0},
                                           MoveCase{
                                               "hidden_onto_another_monitor", false, 0, 1, {}, 0},
                                           MoveCase{"dragged_from_0_to_1",
                                                    true,
                                                    0,
                                                    1,
                                                    {"HrInit", "DeleteTab", "Sleep 100", "HrInit",
                                                     "AddTab", "ActivateTab"},
                                                    1},
                                           MoveCase{"dragged_back_from_1_to_0",
                                                    true,
                                                    1,
                                                    0,
                                                    {"HrInit", "DeleteTab", "Sleep 100", "HrInit",
                                                     "AddTab", "ActivateTab"},
                                                    0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TaskbarButtonTest, WithoutAnObjectAMoveStillRecordsTheMonitorAndPauses) {
    button.FormDestroy();
    log.clear();
    OnMonitor(1);
    button.WMMove(kMainWindow, true, MMonNo);
    EXPECT_EQ(MMonNo, 1);
    EXPECT_EQ(log, (Log{"Sleep 100"}));
}

}  // namespace
}  // namespace pomvane
