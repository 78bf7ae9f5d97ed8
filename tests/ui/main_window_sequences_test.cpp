/*
 * Tests MainWindowSequences' creation and closing sequences through a fake window that records
 * each step by name and throws a PlatformError at the step named in throwAt. RunCreation is
 * expected to stop at the failing step and show one error box. RunClosing returns whether the
 * window may close, and returns false when a step fails. The DecideRuleFileWrite table and the
 * StoredRules cases check that a rule file this run did not load, or loaded in a foreign form, is
 * backed up before it is written over, or is left alone when the table is unchanged. Fixture
 * declares the rules first, so the window and the sequences share one RuleList.
 */
#include "ui/main_window_sequences.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/rule_texts.h"

namespace pomvane {
namespace {

using Steps = std::vector<std::string>;

// The window's steps, recorded by name; the step named in throwAt throws a platform error. Each
// step does in small what the window's does, so that what a sequence leaves behind is real.
class FakeWindow : public CreationSteps, public ClosingSteps {
public:
    // The window holds a reference to the rules, so the list must outlive it; Fixture meets this
    // by declaring rules before window.
    explicit FakeWindow(RuleList& rules) : rules_(rules) {}

    // Step compares each name with this one, so a test chooses where the sequence breaks;
    // Fixture::Create clears it, so a failure injected during creation does not come back at
    // closing.
    std::string throwAt;
    // LoadRules and RuleFileExists read this flag, and WriteRules sets it, so a retried close sees
    // the file the first close wrote.
    bool ruleFileExists = true;
    bool foreignForm = false;  // the file is not UTF-16LE with its mark
    // The status of the first loaded rule; set empty, it is what NormalizeLoadedStatuses must fill
    // in with 有効.
    std::u16string storedStatus = u"有効";
    Steps steps;
    // A column's width, and the window's left edge: the settings hold 150 and an edge off every
    // monitor, which the monitor check moves to 0.
    int columnWidth = 0;
    int left = 0;
    bool rulesWritten = false;
    bool settingsWritten = false;

    void CreateTaskbarList() override { Step("CreateTaskbarList"); }
    void UseMenuFontFace() override { Step("UseMenuFontFace"); }
    void SetGridShape() override {
        Step("SetGridShape");
        // Three default rules stand for the grid's empty rows; LoadRules replaces them with two,
        // so a count of 2 after creation shows that the load came last.
        rules_.Assign(std::vector<Rule>(3));
    }
    void SetInitialColWidths() override {
        Step("SetInitialColWidths");
        columnWidth = 100;
    }
    void ReadSettings() override {
        Step("ReadSettings");
        columnWidth = 150;
        // An edge of 5000 lies past the 1920 that BringOntoMonitor checks, so an edge of 0 after
        // creation proves the check ran after the settings were read.
        left = 5000;
    }
    void BringOntoMonitor() override {
        Step("BringOntoMonitor");
        // Only an edge beyond 1920 moves; for example 1920 stays and 5000 becomes 0.
        if (left > 1920) left = 0;
    }
    RuleFileState LoadRules() override {
        Step("LoadRules");
        if (!ruleFileExists) return RuleFileState::kAbsent;
        // A filled rule followed by an empty one, as a stored file ends with its empty row.
        rules_.Assign({RuleFrom({u"", u"abc", u"X", u"完全", storedStatus}), Rule{}});
        // kLoadedForeign is the state that DecideRuleFileWrite always answers with a backup before
        // the write.
        return foreignForm ? RuleFileState::kLoadedForeign : RuleFileState::kLoaded;
    }
    void NormalizeLoadedStatuses() override {
        Step("NormalizeLoadedStatuses");
        EnableUnmarkedRules(rules_);
    }

    void RemoveTaskbarButton() override { Step("RemoveTaskbarButton"); }
    bool RuleFileExists() override { return ruleFileExists; }
    void BackUpRules() override { Step("BackUpRules"); }
    void WriteRules() override {
        Step("WriteRules");
        // After a write the file exists in the window's own form, so a later close has no foreign
        // file left to keep.
        ruleFileExists = true;
        foreignForm = false;
        rulesWritten = true;
    }
    void WriteSettings() override {
        Step("WriteSettings");
        settingsWritten = true;
    }

private:
    // The name is recorded before the throw, so the failing step is the last entry in steps, which
    // is what Prefix expects.
    void Step(const std::string& name) {
        steps.push_back(name);
        if (name == throwAt) throw PlatformError(u"Cannot open file StringRep.csv");
    }

    RuleList& rules_;
};

struct ErrorBoxes : ErrorBoxPort {
    void ShowErrorBox(const std::u16string& text, const std::u16string& caption) override {
        // Caption and text are joined into one string so that a test can compare each box in one
        // step; kShownError expects the thrown text with a final period added.
        shown.push_back(caption + u": " + text);
    }
    std::vector<std::u16string> shown;
};

// The order RunCreation must call the steps in; the failure test walks the whole list, one step
// per fixture.
const Steps kCreation = {
    "CreateTaskbarList", "UseMenuFontFace",  "SetGridShape", "SetInitialColWidths",
    "ReadSettings",      "BringOntoMonitor", "LoadRules",    "NormalizeLoadedStatuses",
};

// Copies the steps up to and including last; for example, Prefix(kCreation, "ReadSettings") gives
// the first five names. A name that is not in the list yields the whole list.
Steps Prefix(const Steps& steps, const std::string& last) {
    Steps prefix;
    for (const std::string& step : steps) {
        prefix.push_back(step);
        if (step == last) break;
    }
    return prefix;
}

struct Fixture {
    RuleList rules;
    FakeWindow window{rules};
    ErrorBoxes errorBoxes;
    MainWindowSequences sequences{rules, errorBoxes};

    // Clears the steps, so a closing test compares only what RunClosing did.
    void Create() {
        sequences.RunCreation(window);
        window.steps.clear();
        window.throwAt.clear();
    }
};

const std::u16string kShownError = u"Pomvane: Cannot open file StringRep.csv.";

// The settings' widths win over the initial ones, the monitor check sees the settings' bounds,
// and the loaded rules replace the grid's empty rows and are the ones normalised.
TEST(RunCreation, LeavesTheSettingsOnScreenAndTheStoredRulesNormalised) {
    Fixture f;
    f.window.storedStatus = u"";
    f.sequences.RunCreation(f.window);
    EXPECT_EQ(f.window.columnWidth, 150);
    EXPECT_EQ(f.window.left, 0);
    ASSERT_EQ(f.rules.Count(), 2);
    EXPECT_EQ(FieldsOf(f.rules[0]), (RuleFields{u"", u"abc", u"X", u"完全", u"有効"}));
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

TEST(RunClosing, WritesTheRulesAndTheSettingsAndLetsTheWindowClose) {
    Fixture f;
    f.Create();
    EXPECT_TRUE(f.sequences.RunClosing(f.window));
    EXPECT_TRUE(f.window.rulesWritten);
    EXPECT_TRUE(f.window.settingsWritten);
    EXPECT_TRUE(f.errorBoxes.shown.empty());
}

TEST(RunClosing, AFailingStepEndsTheSequenceThereAndKeepsTheWindowOpen) {
    for (const std::string& failing : kClosingWithRules) {
        Fixture f;
        f.Create();
        // Changing a rule makes a failing WriteRules matter; with the table unchanged, the next
        // test shows that the same failure is passed over.
        f.rules.Set(0, {u"abc", u"changed by the user", MatchKind::kWhole, true});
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
    // With the table as it was loaded, a failed WriteRules shows no box, closing goes on to
    // WriteSettings, and the window may close.
    EXPECT_TRUE(f.sequences.RunClosing(f.window));
    EXPECT_EQ(f.window.steps, kClosingWithRules);
    EXPECT_TRUE(f.errorBoxes.shown.empty());
}

struct WriteCase {
    RuleFileState state;
    bool changed;
    RuleFileWrite expected;
};

TEST(DecideRuleFileWrite, NeverReplacesAFileThisRunDidNotLoadWithoutKeepingIt) {
    using enum RuleFileState;
    using enum RuleFileWrite;
    // Loaded and absent files are written in every case; a file not loaded is backed up and
    // written only when the table changed; a foreign file is always backed up first.
    const WriteCase cases[] = {
        {kLoaded, false, kWrite},
        {kLoaded, true, kWrite},
        {kAbsent, false, kWrite},
        {kAbsent, true, kWrite},
        {kNotLoaded, false, kNone},
        {kNotLoaded, true, kBackUpThenWrite},
        {kLoadedForeign, false, kBackUpThenWrite},
        {kLoadedForeign, true, kBackUpThenWrite},
    };
    for (const WriteCase& c : cases) {
        EXPECT_EQ(DecideRuleFileWrite(c.state, c.changed), c.expected)
            << "state " << static_cast<int>(c.state) << ", changed " << c.changed;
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

// Lets gtest print a case by its name in failure messages.
void PrintTo(const KeepCase& c, std::ostream* os) { *os << c.name; }

class StoredRules : public ::testing::TestWithParam<KeepCase> {};

TEST_P(StoredRules, AreNeverLostAtClosing) {
    const KeepCase& c = GetParam();
    Fixture f;
    f.window.ruleFileExists = c.fileExists;
    f.window.foreignForm = c.foreignForm;
    f.window.throwAt = c.createFailsAt;
    f.Create();
    // Inserting a row is what makes the table count as changed at closing.
    if (c.userAddsARule) f.rules.Insert(0, {Rule{u"new"}});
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
    f.rules.Insert(0, {Rule{u"new"}});
    // Erasing the inserted row gives back the table that creation left, so closing sees no change
    // and keeps the unread file without a backup.
    f.rules.Erase(0, 1);
    EXPECT_TRUE(f.sequences.RunClosing(f.window));
    EXPECT_EQ(f.window.steps, kKeepOld);
}

TEST(StoredRules, AForeignFileGoneByClosingIsWrittenWithoutABackUp) {
    Fixture f;
    f.window.foreignForm = true;
    f.Create();
    // The foreign file vanished before closing, so there is nothing to back up and RuleFileExists
    // lets the write go ahead alone.
    f.window.ruleFileExists = false;
    EXPECT_TRUE(f.sequences.RunClosing(f.window));
    EXPECT_EQ(f.window.steps, kClosingWithRules);
}

TEST(StoredRules, AFailedBackUpWritesNothing) {
    Fixture f;
    f.window.throwAt = "LoadRules";
    f.Create();
    f.rules.Set(0, Rule{u"new"});
    // A failed backup stops the close before WriteRules, so the unread file stays untouched and
    // the window stays open.
    f.window.throwAt = "BackUpRules";
    EXPECT_FALSE(f.sequences.RunClosing(f.window));
    EXPECT_EQ(f.window.steps, (Steps{"RemoveTaskbarButton", "BackUpRules"}));
}

TEST(StoredRules, ACloseRetriedAfterAFailedSettingsWriteDoesNotBackUpItsOwnFile) {
    // Once over an unread file, once over a file read from a foreign form.
    for (const bool foreign : {false, true}) {
        Fixture f;
        f.window.foreignForm = foreign;
        // In the foreign case the load succeeds; in the other, the failing LoadRules leaves the
        // file unread.
        f.window.throwAt = foreign ? "" : "LoadRules";
        f.Create();
        f.rules.Set(0, Rule{u"new"});
        f.window.throwAt = "WriteSettings";
        EXPECT_FALSE(f.sequences.RunClosing(f.window));
        EXPECT_EQ(f.window.steps, kBackUp);

        f.window.steps.clear();
        f.window.throwAt.clear();
        // The first close already backed up and wrote the rules, so the retry writes plainly
        // rather than backing up its own output over the copy of the original.
        EXPECT_TRUE(f.sequences.RunClosing(f.window));
        EXPECT_EQ(f.window.steps, kClosingWithRules);
    }
}

}  // namespace
}  // namespace pomvane
