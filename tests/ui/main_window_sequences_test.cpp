#include "ui/main_window_sequences.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pomvane {
namespace {

using Steps = std::vector<std::string>;

// The window's steps, recorded by name; the step named in throwAt throws a platform error. The
// table steps do what the window does to the table, so that "changed since start" is real.
class FakeWindow : public CreationSteps, public ClosingSteps {
public:
    explicit FakeWindow(RuleTable& table) : table_(table) {}

    std::string throwAt;
    bool ruleFileExists = true;
    bool foreignForm = false;  // the file is not UTF-16LE with its mark
    Steps steps;

    void CreateTaskbarList() override { Step("CreateTaskbarList"); }
    void UseMenuFontFace() override { Step("UseMenuFontFace"); }
    void SetGridShape() override {
        Step("SetGridShape");
        table_.SetRowCount(4);
    }
    void SetInitialColWidths() override { Step("SetInitialColWidths"); }
    void SetHeaderTexts() override {
        Step("SetHeaderTexts");
        table_.AssignRow(0, RuleTable::Fields(kHeaderTexts.begin(), kHeaderTexts.end()));
    }
    void ReadSettings() override { Step("ReadSettings"); }
    void BringOntoMonitor() override { Step("BringOntoMonitor"); }
    RuleFileState LoadRules() override {
        Step("LoadRules");
        if (!ruleFileExists) return RuleFileState::kAbsent;
        table_.SetRowCount(3);
        table_.AssignRow(1, {u"", u"abc", u"X", u"完全", u"有効"});
        return foreignForm ? RuleFileState::kLoadedForeign : RuleFileState::kLoaded;
    }
    void NormalizeLoadedStatuses() override { Step("NormalizeLoadedStatuses"); }

    void RemoveTaskbarButton() override { Step("RemoveTaskbarButton"); }
    bool RuleFileExists() override { return ruleFileExists; }
    void BackUpRules() override { Step("BackUpRules"); }
    void WriteRules() override {
        Step("WriteRules");
        ruleFileExists = true;
        foreignForm = false;
    }
    void WriteSettings() override { Step("WriteSettings"); }

private:
    void Step(const std::string& name) {
        steps.push_back(name);
        if (name == throwAt) throw PlatformError(u"Cannot open file StringRep.csv");
    }

    RuleTable& table_;
};

struct ErrorBoxes : ErrorBoxPort {
    void ShowErrorBox(const std::u16string& text, const std::u16string& caption) override {
        shown.push_back(caption + u": " + text);
    }
    std::vector<std::u16string> shown;
};

const Steps kCreation = {
    "CreateTaskbarList",   "UseMenuFontFace", "SetGridShape",
    "SetInitialColWidths", "SetHeaderTexts",  "ReadSettings",
    "BringOntoMonitor",    "LoadRules",       "NormalizeLoadedStatuses",
};

Steps Prefix(const Steps& steps, const std::string& last) {
    Steps prefix;
    for (const std::string& step : steps) {
        prefix.push_back(step);
        if (step == last) break;
    }
    return prefix;
}

struct Fixture {
    RuleTable table;
    FakeWindow window{table};
    ErrorBoxes errorBoxes;
    MainWindowSequences sequences{table, errorBoxes};

    void Create() {
        sequences.RunCreation(window);
        window.steps.clear();
        window.throwAt.clear();
    }
};

const std::u16string kShownError = u"Pomvane: Cannot open file StringRep.csv.";

TEST(RunCreation, RunsEveryStepInOrder) {
    Fixture f;
    f.sequences.RunCreation(f.window);
    EXPECT_EQ(f.window.steps, kCreation);
    EXPECT_TRUE(f.errorBoxes.shown.empty());
}

TEST(RunCreation, AFailingStepEndsTheSequenceThereAndIsShown) {
    for (const std::string& failing : kCreation) {
        Fixture f;
        f.window.throwAt = failing;
        f.sequences.RunCreation(f.window);
        EXPECT_EQ(f.window.steps, Prefix(kCreation, failing));
        EXPECT_EQ(f.errorBoxes.shown, (std::vector<std::u16string>{kShownError}));
    }
}

const Steps kClosingWithRules = {"RemoveTaskbarButton", "WriteRules", "WriteSettings"};

TEST(RunClosing, RunsEveryStepInOrderAndLetsTheWindowClose) {
    Fixture f;
    f.Create();
    EXPECT_TRUE(f.sequences.RunClosing(f.window));
    EXPECT_EQ(f.window.steps, kClosingWithRules);
    EXPECT_TRUE(f.errorBoxes.shown.empty());
}

TEST(RunClosing, AFailingStepEndsTheSequenceThereAndKeepsTheWindowOpen) {
    for (const std::string& failing : kClosingWithRules) {
        Fixture f;
        f.Create();
        f.table.SetCell(kReplaceColumn, 1, u"changed by the user");
        f.window.throwAt = failing;
        EXPECT_FALSE(f.sequences.RunClosing(f.window));
        EXPECT_EQ(f.window.steps, Prefix(kClosingWithRules, failing));
        EXPECT_EQ(f.errorBoxes.shown, (std::vector<std::u16string>{kShownError}));
    }
}

TEST(RunClosing, ARuleFileThatCannotTakeAnUnchangedTableDoesNotKeepTheWindowOpen) {
    Fixture f;
    f.Create();
    f.window.throwAt = "WriteRules";
    EXPECT_TRUE(f.sequences.RunClosing(f.window));
    EXPECT_EQ(f.window.steps, kClosingWithRules);
    EXPECT_TRUE(f.errorBoxes.shown.empty());
}

struct WriteCase {
    RuleFileState state;
    bool changed;
    int rowCount;
    RuleFileWrite expected;
};

TEST(DecideRuleFileWrite, NeverReplacesAFileThisRunDidNotLoadWithoutKeepingIt) {
    using enum RuleFileState;
    using enum RuleFileWrite;
    const WriteCase cases[] = {
        {kLoaded, false, 2, kWrite},
        {kLoaded, true, 5, kWrite},
        {kAbsent, false, 4, kWrite},
        {kAbsent, true, 4, kWrite},
        {kNotLoaded, false, 4, kNone},
        {kNotLoaded, true, 4, kBackUpThenWrite},
        {kLoaded, true, 1, kNone},
        {kAbsent, true, 1, kNone},
        {kNotLoaded, true, 1, kNone},
        {kLoadedForeign, false, 2, kBackUpThenWrite},
        {kLoadedForeign, true, 4, kBackUpThenWrite},
        {kLoadedForeign, false, 1, kNone},
    };
    for (const WriteCase& c : cases) {
        EXPECT_EQ(DecideRuleFileWrite(c.state, c.changed, c.rowCount), c.expected)
            << "state " << static_cast<int>(c.state) << ", changed " << c.changed << ", rows "
            << c.rowCount;
    }
}

struct KeepCase {
    const char* name;
    std::string createFailsAt;
    bool fileExists;
    bool userAddsARule;
    Steps closing;
    bool foreignForm = false;
};

void PrintTo(const KeepCase& c, std::ostream* os) { *os << c.name; }

class StoredRules : public ::testing::TestWithParam<KeepCase> {};

TEST_P(StoredRules, AreNeverLostAtClosing) {
    const KeepCase& c = GetParam();
    Fixture f;
    f.window.ruleFileExists = c.fileExists;
    f.window.foreignForm = c.foreignForm;
    f.window.throwAt = c.createFailsAt;
    f.Create();
    if (c.userAddsARule) {
        GridInsertRow(f.table);
        f.table.SetCell(kFindColumn, f.table.Row(), u"new");
    }
    EXPECT_TRUE(f.sequences.RunClosing(f.window));
    EXPECT_EQ(f.window.steps, c.closing);
}

const Steps kKeepOld = {"RemoveTaskbarButton", "WriteSettings"};
const Steps kBackUp = {"RemoveTaskbarButton", "BackUpRules", "WriteRules", "WriteSettings"};

INSTANTIATE_TEST_SUITE_P(
    MainWindow, StoredRules,
    ::testing::ValuesIn(std::vector<KeepCase>{
        {"LoadedFileIsWritten", "", true, false, kClosingWithRules},
        {"NoFileIsWritten", "", false, false, kClosingWithRules},
        {"FailedLoadKeepsTheFile", "LoadRules", true, false, kKeepOld},
        {"FailedLoadWithChangesBacksUpFirst", "LoadRules", true, true, kBackUp},
        {"EarlierFailureKeepsTheFile", "ReadSettings", true, false, kKeepOld},
        {"EarlierFailureWithChangesBacksUpFirst", "CreateTaskbarList", true, true, kBackUp},
        {"EarlierFailureWithoutFileIsWritten", "ReadSettings", false, false, kClosingWithRules},
        {"FailedNormalizationAfterALoadIsWritten", "NormalizeLoadedStatuses", true, false,
         kClosingWithRules},
        {"ForeignFormIsBackedUpFirst", "", true, false, kBackUp, true},
        {"ForeignFormWithChangesIsBackedUpFirst", "", true, true, kBackUp, true},
    }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StoredRules, AChangeUndoneBeforeClosingCountsAsNoChange) {
    Fixture f;
    f.window.throwAt = "LoadRules";
    f.Create();
    GridInsertRow(f.table);
    f.table.SetCell(kFindColumn, f.table.Row(), u"new");
    GridDeleteRow(f.table);
    EXPECT_TRUE(f.sequences.RunClosing(f.window));
    EXPECT_EQ(f.window.steps, kKeepOld);
}

TEST(StoredRules, AForeignFileGoneByClosingIsWrittenWithoutABackUp) {
    Fixture f;
    f.window.foreignForm = true;
    f.Create();
    f.window.ruleFileExists = false;
    EXPECT_TRUE(f.sequences.RunClosing(f.window));
    EXPECT_EQ(f.window.steps, kClosingWithRules);
}

TEST(StoredRules, AFailedBackUpWritesNothing) {
    Fixture f;
    f.window.throwAt = "LoadRules";
    f.Create();
    f.table.SetCell(kFindColumn, 1, u"new");
    f.window.throwAt = "BackUpRules";
    EXPECT_FALSE(f.sequences.RunClosing(f.window));
    EXPECT_EQ(f.window.steps, (Steps{"RemoveTaskbarButton", "BackUpRules"}));
}

TEST(StoredRules, ACloseRetriedAfterAFailedSettingsWriteDoesNotBackUpItsOwnFile) {
    // Once over an unread file, once over a file read from a foreign form.
    for (const bool foreign : {false, true}) {
        Fixture f;
        f.window.foreignForm = foreign;
        f.window.throwAt = foreign ? "" : "LoadRules";
        f.Create();
        f.table.SetCell(kFindColumn, 1, u"new");
        f.window.throwAt = "WriteSettings";
        EXPECT_FALSE(f.sequences.RunClosing(f.window));
        EXPECT_EQ(f.window.steps, kBackUp);

        f.window.steps.clear();
        f.window.throwAt.clear();
        EXPECT_TRUE(f.sequences.RunClosing(f.window));
        EXPECT_EQ(f.window.steps, kClosingWithRules);
    }
}

}  // namespace
}  // namespace pomvane
