#include "ui/main_window_controller.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/utf8.h"
#include "fakes/fake_ansi_code_page.h"
#include "fakes/fake_clipboard.h"
#include "fakes/fake_editor_view.h"
#include "fakes/fake_file_system.h"
#include "fakes/fake_main_window_view.h"
#include "rules/rule_texts.h"
#include "store/fixture_files.h"
#include "store/rule_file.h"

namespace pomvane {
namespace {

using fakes::FakeMainWindowView;
using State = FakeMainWindowView::State;

const std::u16string kDir = u"C:\\Users\\u\\AppData\\Roaming\\Ardel Project\\Pomvane\\";
const std::u16string kRules = kDir + u"StringRep.csv";
const std::u16string kBackup = kDir + u"StringRep.csv.bak";
const std::u16string kSettings = kDir + u"Pomvane.ini";

constexpr KeyChord kEsc{Key::kEscape};
constexpr KeyChord kEnter{Key::kEnter};
constexpr KeyChord kSpace{Key::kSpace};
constexpr KeyChord kDelete{Key::kDelete};
constexpr KeyChord kAltDown{Key::kDown, kAlt};
constexpr KeyChord kCtrlZ{Letter('Z'), kCtrl};
constexpr KeyChord kCtrlY{Letter('Y'), kCtrl};
constexpr KeyChord kCtrlT{Letter('T'), kCtrl};

// The controller over a fake window, files in memory and a fake clipboard.
class MainWindowControllerTest : public ::testing::Test {
protected:
    MainWindowController& Construct() {
        controller.emplace(
            MainWindowController::Services{kDir, files, ansi, clipboard, sleeper, tickTimer,
                                           settleTimer, kClipboardSettleMs, historyBytes},
            view, editor);
        return *controller;
    }
    MainWindowController& Start() {
        Construct().Start();
        return *controller;
    }
    std::string Settings() const { return files.files.at(kSettings); }
    void AddRule(const std::u16string& find, const std::u16string& replacement) {
        editor.SetFindText(find);
        editor.SetReplacementText(replacement);
        controller->OnEditChanged();
        controller->Run(Command::kAdd);
    }
    // The rules as the rule file would hold them, and a cell of the grid.
    std::vector<RuleFields> Lines() const { return FieldsOf(controller->Rules().All()); }
    std::u16string Cell(int col, int row) const { return Lines()[RuleAtGridRow(row)][col]; }

    fakes::FakeFileSystem files;
    fakes::Latin1CodePage ansi;
    fakes::FakeClipboard clipboard;
    fakes::FakeSleeper sleeper;
    fakes::FakeTimer tickTimer;
    fakes::FakeTimer settleTimer;
    fakes::FakeEditorView editor;
    FakeMainWindowView view;
    std::size_t historyBytes = kHistoryBytes;
    std::optional<MainWindowController> controller;
};

const std::string kTwoRules = fakes::Utf16LeFile({u",abc,X,完全,有効", u",b,Y,途中,無効", u",,,,"});

TEST_F(MainWindowControllerTest, ACloseBeforeTheRulesAreLoadedWritesNothing) {
    // The close arrives before the creation sequence starts (say, while the box about a missing
    // notification area waits), or while a start-up error box waits because the settings cannot
    // be read, by whichever way the program is asked to end.
    const std::vector<std::pair<const char*, std::function<void(MainWindowController&)>>> closes = {
        {"close box", [](MainWindowController& c) { c.OnCloseRequested(); }},
        {"session end",
         [](MainWindowController& c) {
             if (c.OnSessionEnding()) c.OnSessionEnded();
         }},
    };
    for (const bool beforeTheStart : {true, false}) {
        for (const auto& [name, close] : closes) {
            SCOPED_TRACE(std::string(name) +
                         (beforeTheStart ? ", before the start" : ", in a box"));
            files = {};
            view = {};
            files.files[kRules] = kTwoRules;
            if (beforeTheStart) {
                close(Construct());
                controller->Start();
                // The creation sequence never runs on a window that is gone.
                EXPECT_TRUE(view.errorBoxes.empty());
                EXPECT_EQ(view.shownWidths, (std::array<int, 5>{}));
            } else {
                files.unreadable.insert(kSettings);
                view.whileErrorBoxIsUp = [&, &close = close] { close(*controller); };
                Start();
                ASSERT_EQ(view.errorBoxes.size(), 1u);
            }
            EXPECT_TRUE(view.ended);
            EXPECT_TRUE(controller->Ended());
            EXPECT_EQ(files.writes, 0);
            EXPECT_EQ(files.files.at(kRules), kTwoRules);
            EXPECT_EQ(files.files.count(kBackup), 0u);
            EXPECT_EQ(files.files.count(kSettings), 0u);
            EXPECT_EQ(view.state, State::kHidden);  // nothing more is shown once the program ends
        }
    }
}

TEST_F(MainWindowControllerTest, AfterAFailedStartAnUnchangedTableIsNeverWrittenOverTheRules) {
    files.files[kRules] = kTwoRules;
    files.unreadable.insert(kSettings);
    Start();
    files.unreadable.clear();
    controller->OnCloseRequested();
    EXPECT_TRUE(view.ended);
    EXPECT_EQ(files.files.at(kRules), kTwoRules);
    EXPECT_EQ(files.files.count(kBackup), 0u);
}

TEST_F(MainWindowControllerTest, StoredSizesAreMadeUsableAndWidthsWrittenBackAsStored) {
    files.files[kSettings] =
        "[Window]\r\nNormal=0\r\nTop=40\r\nLeft=30\r\nHeight=10\r\nWidth=900\r\n"
        "[Col]\r\nWidth1=40000\r\nWidth2=0\r\nWidth3=120\r\nWidth4=-5\r\n";
    Start();
    // Too small a height opens at the designed one; a usable width stays as stored.
    EXPECT_EQ(view.bounds, (Box{30, 40, 900, 300}));
    EXPECT_EQ(view.shownWidths, (std::array<int, 5>{0, 32767, 0, 120, -5}));

    controller->OnColumnResized(3, 150);
    controller->OnCloseRequested();
    const std::string ini = Settings();
    EXPECT_NE(ini.find("Width1=32767\r\nWidth2=0\r\nWidth3=150\r\nWidth4=-5\r\n"),
              std::string::npos)
        << ini;
}

TEST_F(MainWindowControllerTest, StoredLengthsAreEachCheckedAgainstTheirOwnMinimum) {
    // The smallest window is wider than it is high: a height between the two minimums is usable,
    // a width there is not.
    view.minimum = {400, 180};
    files.files[kSettings] = "[Window]\r\nHeight=250\r\nWidth=300\r\n";
    Start();
    EXPECT_EQ(view.bounds.height, 250);
    EXPECT_EQ(view.bounds.width, 700);
}

TEST_F(MainWindowControllerTest, AWindowNeverShownKeepsAStoredMaximisedState) {
    const std::string stored =
        "[Window]\r\nNormal=0\r\nTop=40\r\nLeft=30\r\nHeight=500\r\nWidth=900\r\n\r\n";
    files.files[kSettings] = stored;
    Start();
    controller->OnCloseRequested();
    EXPECT_TRUE(view.ended);
    EXPECT_EQ(Settings().rfind(stored, 0), 0u) << Settings();
}

TEST_F(MainWindowControllerTest, WithoutANotificationAreaTheWindowIsNeverHiddenToNowhere) {
    view.notificationArea = false;
    Start();
    EXPECT_EQ(view.state, State::kNormal);  // shown at start: there is no icon to click
    EXPECT_EQ(view.focus, KeyFocus::kFindEdit);

    EXPECT_FALSE(controller->OnMinimised());  // the minimise stays a minimise
    view.state = State::kNormal;
    EXPECT_TRUE(controller->OnKey(KeyFocus::kGrid, kEsc, false));
    EXPECT_EQ(view.state, State::kMinimised);
}

TEST_F(MainWindowControllerTest, WithTheIconEscAndMinimisingHideAndTheClickBringsTheWindowBack) {
    files.files[kSettings] = "[Window]\r\nNormal=0\r\n";
    Start();
    EXPECT_EQ(view.state, State::kHidden);

    // The first show is the maximised one the settings asked for.
    controller->OnIconClick();
    EXPECT_EQ(view.state, State::kMaximised);
    EXPECT_EQ(view.focus, KeyFocus::kFindEdit);

    // Already on screen, a click leaves the focus where the user put it.
    view.focus = KeyFocus::kGrid;
    controller->OnIconClick();
    EXPECT_EQ(view.focus, KeyFocus::kGrid);

    EXPECT_TRUE(controller->OnKey(KeyFocus::kGrid, kEsc, false));
    EXPECT_EQ(view.state, State::kHidden);
    controller->OnIconClick();
    EXPECT_EQ(view.state, State::kMaximised);
    EXPECT_EQ(view.focus, KeyFocus::kFindEdit);

    view.Minimise();
    EXPECT_TRUE(controller->OnMinimised());
    EXPECT_EQ(view.state, State::kHidden);

    // Closed while hidden from the maximised state: only that is stored, the bounds stay.
    controller->OnCloseRequested();
    EXPECT_NE(Settings().find("Normal=0\r\n"), std::string::npos) << Settings();
    EXPECT_EQ(Settings().find("Top="), std::string::npos) << Settings();
}

TEST_F(MainWindowControllerTest, AnUnchangedTableThatCannotBeWrittenDoesNotTrapTheClosing) {
    files.files[kRules] = kTwoRules;
    files.unwritable = {kRules, kSettings};
    files.files[kSettings] =
        "[Window]\r\nNormal=1\r\nTop=0\r\nLeft=0\r\nHeight=300\r\nWidth=700\r\n";
    Start();
    controller->OnCloseRequested();
    EXPECT_TRUE(view.ended);
    EXPECT_TRUE(view.errorBoxes.empty());

    // A changed table would be lost: the box says so and the window stays.
    view = {};
    Start();
    AddRule(u"new", u"rule");
    controller->OnCloseRequested();
    EXPECT_FALSE(view.ended);
    EXPECT_EQ(view.errorBoxes.size(), 1u);
}

// After every write, what was written is what a later closing compares with: an undo after a
// closing that kept the window must not pass for "nothing changed".
TEST_F(MainWindowControllerTest, WhatAClosingWroteIsWhatTheNextClosingComparesWith) {
    files.files[kRules] = fakes::Utf16LeFile({u",A,1,完全,有効", u",,,,"});
    files.files[kSettings] = "[Window]\r\nNormal=1\r\nTop=0\r\nLeft=0\r\n";
    files.unwritable.insert(kSettings);
    Start();
    view.bounds.left = 50;  // moved: the settings cannot be kept
    AddRule(u"B", u"2");
    controller->OnCloseRequested();
    ASSERT_FALSE(view.ended);
    ASSERT_EQ(view.errorBoxes.size(), 1u);
    const std::string withB = files.files.at(kRules);

    controller->OnKey(KeyFocus::kGrid, kCtrlZ, false);  // B is gone again
    files.unwritable = {kRules};
    controller->OnCloseRequested();
    EXPECT_FALSE(view.ended);
    EXPECT_EQ(view.errorBoxes.size(), 2u);
    EXPECT_EQ(files.files.at(kRules), withB);

    // Likewise the settings: a session end that was called off wrote them, and the window went
    // back to where it was at the start.
    files = {};
    view = {};
    files.files[kSettings] = "[Window]\r\nNormal=1\r\nTop=0\r\nLeft=0\r\n";
    Start();
    view.bounds.left = 50;
    ASSERT_TRUE(controller->OnSessionEnding());
    view.bounds.left = 0;
    files.unwritable.insert(kSettings);
    controller->OnCloseRequested();
    EXPECT_FALSE(view.ended);
    EXPECT_EQ(view.errorBoxes.size(), 1u);
}

// Something other than a file where a file should be (a folder, say) never keeps the program
// from ending. The rules are kept, and one box says what could not be written.
TEST_F(MainWindowControllerTest, AFolderInPlaceOfAFileNeverTrapsTheClosing) {
    // A folder at the settings path holds no settings: the rules load and rewrite as usual.
    files.files[kRules] = kTwoRules;
    files.folders.insert(kSettings);
    Start();
    EXPECT_TRUE(view.errorBoxes.empty());
    clipboard.Copy(u"abc");
    controller->OnTick();
    EXPECT_EQ(clipboard.text, u"X");
    view.bounds.left = 50;
    AddRule(u"k", u"v");
    controller->OnCloseRequested();
    EXPECT_TRUE(view.ended);
    ASSERT_EQ(view.errorBoxes.size(), 1u);
    EXPECT_NE(view.errorBoxes[0].find(kSettings), std::u16string::npos);
    EXPECT_NE(files.files.at(kRules).find(fakes::Utf16LeFile({u",k,v,完全,有効"}).substr(2)),
              std::string::npos);

    // A folder that takes the rule file's place after the start: the table goes beside it, and
    // a backup of that name made meanwhile by another program stays as it was.
    for (const bool changed : {false, true}) {
        SCOPED_TRACE(changed ? "changed" : "unchanged");
        files = {};
        view = {};
        files.files[kRules] = kTwoRules;
        Start();
        files.files.erase(kRules);
        files.folders.insert(kRules);
        files.files[kBackup] = "another program's";
        if (changed) AddRule(u"k", u"v");
        const std::string table = RuleFileBytes(Lines());
        controller->OnCloseRequested();
        EXPECT_TRUE(view.ended);
        const std::u16string kept = kDir + u"StringRep.csv.1.bak";
        EXPECT_EQ(files.files.at(kBackup), "another program's");
        EXPECT_EQ(files.files.at(kept), table);
        ASSERT_EQ(view.errorBoxes.size(), 1u);
        EXPECT_NE(view.errorBoxes[0].find(kept), std::u16string::npos)
            << EncodeUtf8(view.errorBoxes[0]);
    }
}

TEST_F(MainWindowControllerTest, AMaximisedWindowsUnchangedReadOnlySettingsDoNotTrapTheClosing) {
    // A maximised window keeps only its state and widths in the file: bounds made usable since
    // the start (this stored height is too small) are not a change.
    files.files[kSettings] =
        "[Window]\r\nNormal=0\r\nTop=40\r\nLeft=30\r\nHeight=10\r\nWidth=900\r\n";
    files.unwritable.insert(kSettings);
    Start();
    controller->OnIconClick();
    ASSERT_EQ(view.state, State::kMaximised);
    controller->OnCloseRequested();
    EXPECT_TRUE(view.ended);
    EXPECT_TRUE(view.errorBoxes.empty());
}

TEST_F(MainWindowControllerTest, ARuleFileMadeSinceTheStartIsNotReplacedByAnUntouchedTable) {
    Start();                          // no rule file yet
    files.files[kRules] = kTwoRules;  // made meanwhile, say by a restore from a backup
    controller->OnCloseRequested();
    EXPECT_EQ(files.files.at(kRules), kTwoRules);

    // With the user's own changes, the table is written and the file kept beside it.
    files = {};
    view = {};
    Start();
    files.files[kRules] = kTwoRules;
    files.files[kBackup] = "an earlier backup";
    AddRule(u"k", u"v");
    controller->OnCloseRequested();
    // An earlier backup stays, beside the new one.
    const std::u16string numbered = kDir + u"StringRep.csv.1.bak";
    EXPECT_EQ(files.files.at(kBackup), "an earlier backup");
    EXPECT_EQ(files.files.at(numbered), kTwoRules);
    EXPECT_NE(files.files.at(kRules), kTwoRules);
    EXPECT_TRUE(view.ended);
}

TEST_F(MainWindowControllerTest, AClosingThatCannotWriteAfterABackupSaysWhereTheRulesAre) {
    Start();
    files.files[kRules] = kTwoRules;  // made since the start
    files.unwritable.insert(kRules);
    AddRule(u"k", u"v");
    controller->OnCloseRequested();
    EXPECT_FALSE(view.ended);
    ASSERT_EQ(view.errorBoxes.size(), 1u);
    EXPECT_NE(view.errorBoxes[0].find(BackupKeptText(kRules, kBackup)), std::u16string::npos)
        << EncodeUtf8(view.errorBoxes[0]);
    EXPECT_EQ(files.files.at(kBackup), kTwoRules);
    EXPECT_EQ(files.files.at(kRules), kTwoRules);
}

// Rule files as people write them by hand: the rules end at the last line, with no empty row
// after them, and a status may be missing. Every rule runs, the last one included.
TEST_F(MainWindowControllerTest, TicksRunEveryRuleOfAFileWithoutATrailingEmptyRow) {
    struct Case {
        const char* name;
        std::vector<std::u16string> lines;
        std::u16string copied;
        std::u16string expected;
    };
    const Case cases[] = {
        {"one rule", {u",abc,X,完全,有効"}, u"abc", u"X"},
        {"the last of two", {u",zzz,Q,完全,有効", u",abc,X,先頭,有効"}, u"abcd", u"Xd"},
        {"a last rule without a status", {u",b,Y,途中,無効", u",abc,X,途中,"}, u"-abc-", u"-X-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        files = {};
        clipboard.writes.clear();
        files.files[kRules] = fakes::Utf16LeFile(c.lines);
        Start();
        clipboard.Copy(c.copied);
        controller->OnTick();
        EXPECT_EQ(clipboard.text, c.expected);
    }
}

TEST_F(MainWindowControllerTest, TicksDoNothingWhileStoppedAndAnErrorEndsInOneBox) {
    files.files[kRules] = kTwoRules;
    Start();
    controller->Run(Command::kStop);
    EXPECT_TRUE(controller->Checked(Command::kStop));
    clipboard.Copy(u"abc");
    controller->OnTick();
    EXPECT_EQ(clipboard.text, u"abc");

    controller->Run(Command::kStop);
    EXPECT_FALSE(controller->Checked(Command::kStop));
    clipboard.Copy(u"-");
    controller->OnTick();
    clipboard.Copy(u"abc");
    clipboard.throwOnPut = true;
    view.whileErrorBoxIsUp = [&] { controller->OnTick(); };  // a tick falling due meanwhile
    controller->OnTick();
    EXPECT_EQ(view.errorBoxes.size(), 1u);
}

}  // namespace
}  // namespace pomvane

namespace pomvane {
namespace {

// Every kind of change to the table can be taken back and done again; the selection comes back
// with the rows it was on, its current row at the same end.
TEST_F(MainWindowControllerTest, UndoAndRedoEveryChangeWithItsSelection) {
    files.files[kRules] =
        fakes::Utf16LeFile({u",a,1,完全,有効", u",b,2,完全,有効", u",c,3,完全,有効",
                            u",d,4,完全,有効", u",e,5,完全,有効", u",,,,"});
    Start();
    const auto rows = [&] { return Lines(); };
    // As the user does: a click on the current row, then a shift-click on the other end.
    const auto select = [&](int current, int anchor) {
        controller->Selection().Click(kFindColumn, current, false);
        controller->Selection().Click(kFindColumn, anchor, true);
    };
    struct Change {
        const char* name;
        int current, anchor;
        std::function<void()> run;
    };
    const std::vector<Change> changes = {
        {"追加", 2, 2, [&] { AddRule(u"n", u"N"); }},
        {"修正", 1, 1, [&] { controller->Run(Command::kEdit); }},
        {"削除", 2, 1, [&] { controller->Run(Command::kDelete); }},
        {"switch", 2, 2, [&] { controller->OnKey(KeyFocus::kGrid, kSpace, false); }},
        {"double-click", 1, 1, [&] { controller->Selection().DoubleClick(); }},
        {"move", 1, 1, [&] { controller->OnKey(KeyFocus::kGrid, kAltDown, false); }},
        // Shift+arrow after the undo grows the range from the end it grew from before.
        {"move a range current at its top", 1, 2,
         [&] { controller->OnKey(KeyFocus::kGrid, kAltDown, false); }},
        {"move a range current at its bottom", 2, 1,
         [&] { controller->OnKey(KeyFocus::kGrid, kAltDown, false); }},
    };
    const auto expectSelection = [&](GridRect rect, int current) {
        const GridSelection& selection = controller->Selection();
        EXPECT_EQ(selection.Selection().top, rect.top);
        EXPECT_EQ(selection.Selection().bottom, rect.bottom);
        EXPECT_EQ(selection.Row(), current);
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        select(change.current, change.anchor);
        const std::vector<RuleFields> before = rows();
        const GridRect selectionBefore = controller->Selection().Selection();
        change.run();
        const std::vector<RuleFields> after = rows();
        const GridRect selectionAfter = controller->Selection().Selection();
        const int currentAfter = controller->Selection().Row();
        ASSERT_NE(after, before);

        ASSERT_TRUE(controller->CanRun(Command::kUndo));
        controller->OnKey(KeyFocus::kGrid, kCtrlZ, false);
        EXPECT_EQ(rows(), before);
        expectSelection(selectionBefore, change.current);

        controller->OnKey(KeyFocus::kGrid, kCtrlY, false);
        EXPECT_EQ(rows(), after);
        expectSelection(selectionAfter, currentAfter);
        EXPECT_FALSE(controller->CanRun(Command::kRedo));
    }

    // In an edit the keys are the edit's own; a new change ends what could be redone.
    EXPECT_FALSE(controller->OnKey(KeyFocus::kFindEdit, kCtrlZ, false));
    controller->OnKey(KeyFocus::kGrid, kCtrlZ, false);
    ASSERT_TRUE(controller->CanRun(Command::kRedo));
    controller->OnKey(KeyFocus::kGrid, kSpace, false);
    EXPECT_FALSE(controller->CanRun(Command::kRedo));
}

// A command that leaves the rules as they were is no step: nothing to undo, and the redo stays.
TEST_F(MainWindowControllerTest, ACommandThatChangesNoRuleKeepsTheHistory) {
    files.files[kRules] =
        fakes::Utf16LeFile({u",a,1,完全,有効", u",b,2,完全,有効", u",c,3,完全,有効", u",,,,"});
    Start();
    controller->Selection().Click(kFindColumn, 1, false);
    controller->OnKey(KeyFocus::kGrid, kSpace, false);
    controller->OnKey(KeyFocus::kGrid, kCtrlZ, false);
    ASSERT_TRUE(controller->CanRun(Command::kRedo));
    const std::vector<std::pair<const char*, std::function<void()>>> commands = {
        {"クリア",
         [&] {
             editor.SetFindText(u"k");
             editor.SetReplacementText(u"v");
             controller->OnEditChanged();
             controller->Run(Command::kClear);
         }},
        {"a drop before the rows' own first", [&] { controller->OnRowsDropped(RuleAtGridRow(1)); }},
        {"a drop after the rows' own last", [&] { controller->OnRowsDropped(RuleAtGridRow(3)); }},
    };
    controller->Selection().Click(kFindColumn, 1, false);
    controller->Selection().Click(kFindColumn, 2, true);
    for (const auto& [name, run] : commands) {
        SCOPED_TRACE(name);
        run();
        EXPECT_FALSE(controller->CanRun(Command::kUndo));
        EXPECT_TRUE(controller->CanRun(Command::kRedo));
    }
}

// 修正 moves a rule into the editor; taking that back moves it back, so it never stands in both
// places (one more 追加 would duplicate it). Done again, the editor holds it again.
TEST_F(MainWindowControllerTest, UndoingATakeBackLeavesTheEditorAsItWas) {
    files.files[kRules] = fakes::Utf16LeFile({u",a,1,途中,有効", u",b,2,完全,有効", u",,,,"});
    Start();
    editor.onChange = [&] { controller->OnEditChanged(); };
    editor.SetFindText(u"typed");
    controller->Selection().Click(kFindColumn, 1, false);
    controller->Run(Command::kEdit);
    ASSERT_EQ(editor.findText, u"a");
    ASSERT_TRUE(editor.Enabled(Command::kAdd));

    controller->OnKey(KeyFocus::kGrid, kCtrlZ, false);
    EXPECT_EQ(Cell(kFindColumn, 1), u"a");
    EXPECT_EQ((EditorContents{editor.findText, editor.replacementText, editor.chosenKind}),
              (EditorContents{u"typed", u"", MatchKind::kWhole}));
    EXPECT_FALSE(editor.Enabled(Command::kAdd));

    controller->OnKey(KeyFocus::kGrid, kCtrlY, false);
    EXPECT_EQ(Cell(kFindColumn, 1), u"b");
    EXPECT_EQ((EditorContents{editor.findText, editor.replacementText, editor.chosenKind}),
              (EditorContents{u"a", u"1", MatchKind::kMiddle}));
    EXPECT_TRUE(editor.Enabled(Command::kAdd));

    // Undoing a change that left the editor alone leaves what was typed since.
    controller->OnKey(KeyFocus::kGrid, kSpace, false);
    editor.SetFindText(u"typed again");
    controller->OnKey(KeyFocus::kGrid, kCtrlZ, false);
    EXPECT_EQ(editor.findText, u"typed again");
}

// The undo history keeps the latest steps that fit its memory bound, and drops the oldest.
TEST_F(MainWindowControllerTest, UndoKeepsTheLatestStepsWithinItsMemoryBound) {
    files.files[kRules] = fakes::Utf16LeFile(
        {u",a,1,完全,有効", u",b,2,完全,有効", u",c,3,完全,有効", u",d,4,完全,有効", u",,,,"});
    const auto rows = [&] { return Lines(); };
    Start();
    // Room for two states of this table, not three.
    const auto loadedRules = controller->Rules().All();
    historyBytes =
        BytesOf(RulesSnapshot{{loadedRules.begin(), loadedRules.end()}, {}, 1, std::nullopt}) * 5 /
        2;
    Start();
    const std::vector<RuleFields> loaded = rows();
    for (int row = 1; row <= 4; ++row) {
        controller->Selection().Click(kFindColumn, row, false);
        controller->OnKey(KeyFocus::kGrid, kSpace, false);
    }
    std::vector<RuleFields> expected = rows();
    for (int row : {4, 3}) {
        ASSERT_TRUE(controller->CanRun(Command::kUndo));
        controller->OnKey(KeyFocus::kGrid, kCtrlZ, false);
        expected[row - 1] = loaded[row - 1];
        EXPECT_EQ(rows(), expected);
    }
    EXPECT_FALSE(controller->CanRun(Command::kUndo));
    // Both steps can be done again.
    controller->OnKey(KeyFocus::kGrid, kCtrlY, false);
    controller->OnKey(KeyFocus::kGrid, kCtrlY, false);
    EXPECT_FALSE(controller->CanRun(Command::kRedo));
    EXPECT_EQ(rows()[3][kStatusColumn], u"無効");
}

TEST_F(MainWindowControllerTest, TheContextMenusCommandsRunExactlyWhenTheyMay) {
    files.files[kRules] = fakes::Utf16LeFile({u",a,1,完全,有効", u",b,2,完全,有効", u",,,,"});
    Start();
    controller->Selection().Click(kFindColumn, 1, false);
    EXPECT_FALSE(controller->CanRun(Command::kMoveUp));
    EXPECT_TRUE(controller->CanRun(Command::kMoveDown));
    EXPECT_TRUE(controller->CanRun(Command::kDelete));
    EXPECT_FALSE(controller->CanRun(Command::kAdd));  // nothing typed yet
    controller->Run(Command::kMoveDown);
    EXPECT_EQ(Cell(kFindColumn, 2), u"a");
    EXPECT_EQ(controller->Selection().Row(), 2);
    EXPECT_FALSE(controller->CanRun(Command::kMoveDown));  // the empty row stays last
    controller->Run(Command::kMoveDown);                   // and nothing happens
    EXPECT_EQ(Cell(kFindColumn, 2), u"a");

    controller->Selection().Click(kFindColumn, 3, false);  // the empty last row
    EXPECT_FALSE(controller->CanRun(Command::kMoveUp));
    EXPECT_FALSE(controller->CanRun(Command::kDelete));
    EXPECT_FALSE(controller->CanRun(Command::kEdit));
}

}  // namespace
}  // namespace pomvane

namespace pomvane {
namespace {

TEST_F(MainWindowControllerTest, TheTrialBoxShowsWhatTheRulesMakeOfATextAndFollowsChanges) {
    files.files[kRules] =
        fakes::Utf16LeFile({u",株式会社,(株),途中,有効", u",abc,X,完全,無効", u",,,,"});
    Start();
    controller->OnTrialTextChanged(u"アルデル株式会社");
    EXPECT_FALSE(view.trialShown);
    EXPECT_TRUE(controller->OnKey(KeyFocus::kGrid, kCtrlT, false));
    EXPECT_TRUE(view.trialShown);
    EXPECT_EQ(view.trialResult, u"アルデル(株)");
    EXPECT_EQ(view.trialFired, u"適用: 1");

    controller->OnTrialTextChanged(u"abc");
    EXPECT_EQ(view.trialResult, u"abc");
    EXPECT_EQ(view.trialFired, u"適用なし");
    // Switching the second rule on shows at once; the clipboard was never touched.
    controller->Selection().Click(kFindColumn, 2, false);
    controller->OnKey(KeyFocus::kGrid, kSpace, false);
    EXPECT_EQ(view.trialResult, u"X");
    EXPECT_EQ(view.trialFired, u"適用: 2");
    EXPECT_TRUE(clipboard.writes.empty());

    // In the trial's own edit, Ctrl+Z is the edit's.
    EXPECT_FALSE(controller->OnKey(KeyFocus::kTrialEdit, kCtrlZ, false));
    controller->OnKey(KeyFocus::kTrialEdit, kCtrlT, false);
    EXPECT_FALSE(view.trialShown);
}

// The keys run what their commands run, and only while the command may: a disabled button's key
// is swallowed, not passed to the control.
TEST_F(MainWindowControllerTest, KeysRunTheirCommandsOnlyWhileTheyMay) {
    files.files[kRules] = kTwoRules;
    Start();
    // Row 1 is current from the start, but only a move onto it enables 削除.
    EXPECT_TRUE(controller->OnKey(KeyFocus::kGrid, kDelete, false));
    EXPECT_EQ(Cell(kFindColumn, 1), u"abc");

    editor.SetFindText(u"new");
    controller->OnEditChanged();
    EXPECT_TRUE(controller->OnKey(KeyFocus::kFindEdit, kEnter, false));
    EXPECT_EQ(Cell(kFindColumn, 1), u"abc");  // 追加 needs both texts
    editor.SetReplacementText(u"N");
    controller->OnEditChanged();
    controller->OnKey(KeyFocus::kReplacementEdit, kEnter, false);
    EXPECT_EQ(Cell(kFindColumn, 1), u"new");

    // A held Space switches the rule once; a held Alt+↓ goes on moving it.
    controller->Selection().Click(1, 2, false);
    controller->OnKey(KeyFocus::kGrid, kSpace, false);
    controller->OnKey(KeyFocus::kGrid, kSpace, true);
    EXPECT_EQ(Cell(kStatusColumn, 2), u"無効");
    controller->Selection().Click(1, 1, false);
    controller->OnKey(KeyFocus::kGrid, kAltDown, false);
    controller->OnKey(KeyFocus::kGrid, kAltDown, true);
    EXPECT_EQ(Cell(kFindColumn, 3), u"new");

    controller->Selection().Click(1, 1, false);
    controller->OnKey(KeyFocus::kGrid, kDelete, false);
    EXPECT_EQ(Cell(kFindColumn, 1), u"b");

    // Space and Enter on the toolbar press the marked button, while it can be pressed.
    EXPECT_TRUE(controller->OnKey(KeyFocus::kToolBar, kSpace, false));  // nothing marked
    view.marked = Command::kClear;
    controller->OnKey(KeyFocus::kToolBar, kEnter, false);
    EXPECT_EQ(editor.findText, u"");
}

}  // namespace
}  // namespace pomvane
