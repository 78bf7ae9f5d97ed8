#include "ui/qt/main_window_qt.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <vector>

#include "base/qt/qt_text.h"
#include "base/qt/sleep_std.h"
#include "base/utf8.h"
#include "rules/qt/clipboard_qt.h"
#include "rules/rule_texts.h"
#include "shell/qt/screen_qt.h"
#include "store/fixture_files.h"
#include "store/qt/plain_utf8_code_page.h"
#include "store/qt/std_file_system.h"
#include "ui/command_table.h"

namespace pomvane {

// The pieces behind the window, as the tests look at them.
struct MainWindowQtProbe {
    explicit MainWindowQtProbe(MainWindowQt& window) : window_(window) {}
    // The fields of the rule in the grid's row `row`, and the grid's current row and row count.
    RuleFields Fields(int row) const {
        return FieldsOf(window_.controller_.Rules()[RuleAtGridRow(row)]);
    }
    int CurrentRow() const { return window_.controller_.Selection().Row(); }
    int RowCount() const { return GridRowOf(window_.controller_.Rules().Count()); }
    EditorControlsQt& Editor() { return *window_.editor_; }
    RuleGridQt& Grid() { return *window_.grid_; }
    TrayIconQt& Tray() { return *window_.tray_; }
    QTimer& SettleTimer() { return window_.settleTimer_.Timer(); }
    void Tick() { window_.controller_.OnTick(); }
    void ClickIcon() { window_.controller_.OnIconClick(); }
    void Close() { window_.controller_.OnCloseRequested(); }

private:
    MainWindowQt& window_;
};

namespace {

namespace fs = std::filesystem;

// The real window on the offscreen platform, over a fresh data folder of real files.
class MainWindowQtTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = fs::temp_directory_path() / ("pomvane-qt-" + std::string(info->name()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        QGuiApplication::clipboard()->clear();
        // A test that closed its window ended the program's event loops for good; a turn of the
        // main loop sets them going again, so this test's boxes can wait for their answer.
        QTimer::singleShot(0, [] { QCoreApplication::quit(); });
        QCoreApplication::exec();
    }
    void TearDown() override {
        probe.reset();
        form.reset();
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    void Write(const char* name, const std::string& bytes) {
        std::ofstream(folder / name, std::ios::binary) << bytes;
    }
    std::string Read(const char* name) const {
        std::ifstream in(folder / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    void Start() {
        form = std::make_unique<MainWindowQt>(MainWindowServices{
            DecodeUtf8Lenient(folder.string() + "/"), files, ansi, screen, sleeper});
        form->Create();
        probe.emplace(*form);
    }

    // Started and in front, as the user has it when typing.
    void StartActive() {
        Start();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    // A key typed where the window's focus is.
    void Key(int key, Qt::KeyboardModifiers modifiers = {}) {
        ASSERT_NE(form->focusWidget(), nullptr);
        QTest::keyClick(form->focusWidget(), static_cast<Qt::Key>(key), modifiers);
    }
    // Three rules and the empty last row, the first rule current.
    void StartWithThreeRules() {
        Write("StringRep.csv", fakes::Utf16LeFile({u",a,1,完全,有効", u",b,2,完全,有効",
                                                   u",c,3,完全,有効", u",,,,"}));
        StartActive();
    }

    std::u16string Cell(int col, int row) { return probe->Fields(row)[col]; }
    std::array<bool, 4> Buttons() {
        auto& editor = probe->Editor();
        return {editor.Button(Command::kAdd)->isEnabled(),
                editor.Button(Command::kEdit)->isEnabled(),
                editor.Button(Command::kDelete)->isEnabled(),
                editor.Button(Command::kClear)->isEnabled()};
    }
    void ClickRow(int row, Qt::KeyboardModifiers modifiers = {}) {
        RuleGridQt& grid = probe->Grid();
        const QRect cell = grid.visualRect(grid.model()->index(row - 1, 1));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, modifiers, cell.center());
    }
    void DoubleClickRow(int row) {
        RuleGridQt& grid = probe->Grid();
        const QPoint at = grid.visualRect(grid.model()->index(row - 1, 1)).center();
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, at);
    }
    // A point in a rule's row, this far below its middle.
    QPoint RowPoint(int row, int dy) {
        RuleGridQt& grid = probe->Grid();
        return grid.visualRect(grid.model()->index(row - 1, 1)).center() + QPoint(0, dy);
    }
    // The mouse moved over the grid with the left button held.
    void MoveWithButtonHeld(QPoint at) {
        QWidget* viewport = probe->Grid().viewport();
        QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
    }
    // Typed key by key; text beyond ASCII, which the test keyboard cannot type, as an input
    // method would commit it.
    void Type(QLineEdit* edit, const std::u16string& text) {
        edit->setFocus();
        const QString typed = ToQString(text);
        bool ascii = true;
        for (QChar c : typed) ascii = ascii && c.unicode() < 0x80;
        if (ascii) {
            QTest::keyClicks(edit, typed);
        } else {
            edit->insert(typed);
        }
    }
    void Press(Command button) { probe->Editor().Button(button)->trigger(); }
    static std::u16string ClipboardText() {
        return FromQString(QGuiApplication::clipboard()->text());
    }

    fs::path folder;
    StdFileSystem files;
    PlainUtf8CodePage ansi;
    ScreenQt screen;
    SleepStd sleeper;
    std::unique_ptr<MainWindowQt> form;
    std::optional<MainWindowQtProbe> probe;
};

TEST_F(MainWindowQtTest, LayoutTextsAndStartStateAreTheWindowsOnes) {
    Start();
    EXPECT_EQ(form->windowTitle(), "Pomvane");
    EXPECT_EQ(form->geometry().size(), QSize(692, 267));
    EditorControlsQt& editor = probe->Editor();
    const std::array<std::u16string, 4> captions = {u"追加", u"修正", u"削除", u"クリア"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(FromQString(editor.Button(CommandsOf(kToolBarLayout)[i])->text()), captions[i]);
    }
    EXPECT_EQ(Buttons(), (std::array<bool, 4>{false, false, false, false}));
    EXPECT_EQ(editor.ToolBar()->height(), 29);
    EXPECT_EQ(editor.GroupBox()->height(), 95);
    EXPECT_EQ(editor.FindEdit()->geometry().top(), 15);
    EXPECT_EQ(editor.ReplacementEdit()->geometry().bottom() + 1, 93);
    const auto radios = editor.RadioGroup()->findChildren<QRadioButton*>();
    ASSERT_EQ(radios.size(), 4);
    EXPECT_EQ(FromQString(radios[0]->text()), u"完全");
    EXPECT_EQ(FromQString(radios[1]->text()), u"先頭");
    EXPECT_EQ(FromQString(radios[2]->text()), u"途中");
    EXPECT_EQ(FromQString(radios[3]->text()), u"正規表現");
    EXPECT_TRUE(radios[0]->isChecked());

    RuleGridQt& grid = probe->Grid();
    EXPECT_EQ(grid.model()->rowCount(), 3);  // the header and three empty rows
    const std::array<std::u16string, 4> headers = {u"クリップボード文字列", u"置換後の文字列",
                                                   u"一致条件", u"有効/無効"};
    for (int col = 1; col <= 4; ++col) {
        EXPECT_EQ(FromQString(grid.model()->headerData(col, Qt::Horizontal).toString()),
                  headers[col - 1]);
    }
    // No settings file: the column widths of a first start.
    EXPECT_EQ(grid.columnWidth(0), 1);
    for (int col = 1; col <= 4; ++col) EXPECT_EQ(grid.columnWidth(col), 300) << col;
    EXPECT_EQ(FromQString(grid.toolTip()), u"ダブルクリックで有効/無効を切り替え");
    EXPECT_EQ(form->font().pixelSize(), 11);

    TrayIconQt& tray = probe->Tray();
    const auto actions = tray.PopupMenu().actions();
    ASSERT_EQ(actions.size(), 4);
    emit tray.PopupMenu().aboutToShow();
    EXPECT_EQ(FromQString(actions[0]->text()), u"停止");
    EXPECT_TRUE(actions[0]->isCheckable());
    EXPECT_FALSE(actions[0]->isChecked());
    // Nothing rewritten yet, so nothing to take back.
    EXPECT_EQ(FromQString(actions[1]->text()), u"元に戻す");
    EXPECT_FALSE(actions[1]->isCheckable());
    EXPECT_FALSE(actions[1]->isEnabled());
    EXPECT_TRUE(actions[2]->isSeparator());
    EXPECT_EQ(FromQString(actions[3]->text()), u"終了");
}

TEST_F(MainWindowQtTest, StopDrawsTheIconPausedWithATooltipUntilItIsUnchecked) {
    Start();
    QSystemTrayIcon& icon = probe->Tray().Icon();
    const QImage normal = icon.icon().pixmap(16).toImage();
    ASSERT_FALSE(normal.isNull());
    EXPECT_TRUE(icon.toolTip().isEmpty());
    for (bool paused : {true, false}) {
        probe->Tray().PopupMenu().actions()[0]->trigger();
        QCoreApplication::processEvents();  // the menu's choice runs once the menu has closed
        EXPECT_EQ(FromQString(icon.toolTip()), paused ? u"停止中" : u"");
        EXPECT_EQ(icon.icon().pixmap(16).toImage() == normal, !paused);
    }
}

TEST_F(MainWindowQtTest, WithoutANotificationAreaTheWindowShowsAtStart) {
    // The offscreen platform has no notification area: hidden, the program would be out of reach.
    Start();
    EXPECT_TRUE(form->isVisible());
}

TEST_F(MainWindowQtTest, EditorCommandsThroughTheRealControls) {
    Start();
    EditorControlsQt& editor = probe->Editor();
    Type(editor.FindEdit(), u"abc");
    EXPECT_EQ(Buttons(), (std::array<bool, 4>{false, false, false, false}));
    Type(editor.ReplacementEdit(), u"X");
    EXPECT_EQ(Buttons(), (std::array<bool, 4>{true, false, false, true}));
    Press(Command::kAdd);
    EXPECT_EQ(probe->Fields(1), (RuleFields{u"", u"abc", u"X", u"完全", u"有効"}));
    EXPECT_EQ(probe->Grid().model()->rowCount(), 4);

    // A click on the second row makes it current; a middle rule goes in there.
    ClickRow(2);
    editor.FindEdit()->clear();
    editor.ReplacementEdit()->clear();
    Type(editor.FindEdit(), u"株式会社");
    Type(editor.ReplacementEdit(), u"(株)");
    editor.RadioGroup()->findChildren<QRadioButton*>()[2]->click();
    Press(Command::kAdd);
    EXPECT_EQ(probe->Fields(2), (RuleFields{u"", u"株式会社", u"(株)", u"途中", u"有効"}));

    // Selecting a rule row enables taking it back and deleting; the last row never does.
    ClickRow(1);
    EXPECT_EQ(Buttons(), (std::array<bool, 4>{true, true, true, true}));
    ClickRow(probe->RowCount() - 1);
    EXPECT_EQ(Buttons(), (std::array<bool, 4>{true, false, false, true}));

    // A double-click toggles the status of the row it lands on.
    DoubleClickRow(1);
    EXPECT_EQ(Cell(4, 1), u"無効");
    DoubleClickRow(1);
    EXPECT_EQ(Cell(4, 1), u"有効");
    // On the header it toggles the current row, not the header.
    QHeaderView* header = probe->Grid().horizontalHeader();
    const QPoint onHeader(header->sectionViewportPosition(1) + 20, header->height() / 2);
    QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, onHeader);
    EXPECT_EQ(Cell(4, 1), u"無効");
    EXPECT_EQ(FromQString(probe->Grid().model()->headerData(4, Qt::Horizontal).toString()),
              u"有効/無効");
    DoubleClickRow(1);

    // "修正" takes the rule into the editor and out of the grid; "追加" puts it back.
    ClickRow(2);
    Press(Command::kEdit);
    EXPECT_EQ(FromQString(editor.FindEdit()->text()), u"株式会社");
    EXPECT_EQ(editor.ChosenKind(), MatchKind::kMiddle);
    EXPECT_EQ(Cell(1, 2), u"");
    Press(Command::kAdd);
    EXPECT_EQ(Cell(1, 2), u"株式会社");

    // Shift with a click spans a range; "削除" removes exactly those rows.
    ClickRow(1);
    ClickRow(2, Qt::ShiftModifier);
    Press(Command::kDelete);
    EXPECT_EQ(Cell(1, 1), u"");
    EXPECT_EQ(probe->Grid().selectionModel()->selectedRows().size(), 1);

    Press(Command::kClear);
    EXPECT_TRUE(editor.FindEdit()->text().isEmpty());
    EXPECT_EQ(Buttons(), (std::array<bool, 4>{false, false, false, false}));
}

// Choosing 正規表現 checks the pattern at once: the line above the find edit says what is wrong
// and where, 追加 waits, and a pattern that compiles goes in with an empty replacement.
TEST_F(MainWindowQtTest, ThePatternIsCheckedAsTheConditionAndTheTextChange) {
    Start();
    EditorControlsQt& editor = probe->Editor();
    Type(editor.FindEdit(), u"a(b");
    EXPECT_EQ(FromQString(editor.PatternCheck()->text()), u"");
    editor.RadioGroup()->findChildren<QRadioButton*>()[3]->click();
    EXPECT_EQ(FromQString(editor.PatternCheck()->text()),
              u"正規表現の誤り（位置 3）: missing closing parenthesis");
    EXPECT_EQ(Buttons(), (std::array<bool, 4>{false, false, false, true}));
    Type(editor.FindEdit(), u")");
    EXPECT_EQ(FromQString(editor.PatternCheck()->text()), u"正規表現: OK");
    Press(Command::kAdd);
    EXPECT_EQ(probe->Fields(1), (RuleFields{u"", u"a(b)", u"\\E", u"正規表現", u"有効"}));
}

TEST_F(MainWindowQtTest, KeysMoveTheCurrentRowAndShiftSpansARange) {
    Write("StringRep.csv",
          fakes::Utf16LeFile({u",a,1,完全,有効", u",b,2,完全,有効", u",c,3,完全,有効", u",,,,"}));
    Start();
    RuleGridQt& grid = probe->Grid();
    ClickRow(1);
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(probe->CurrentRow(), 2);
    QTest::keyClick(&grid, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(probe->CurrentRow(), 3);
    EXPECT_EQ(grid.selectionModel()->selectedRows().size(), 2);
    QTest::keyClick(&grid, Qt::Key_Home);
    EXPECT_EQ(probe->CurrentRow(), 1);
    EXPECT_EQ(grid.selectionModel()->selectedRows().size(), 1);
}

TEST_F(MainWindowQtTest, EscPutsTheWindowAwayFromAnyControlAndTheIconBringsItBackReadyForTyping) {
    StartActive();
    EditorControlsQt& editor = probe->Editor();
    EXPECT_EQ(form->focusWidget(), editor.FindEdit());  // shown at start, ready for typing
    // The window's focus child is what gets the typing once the window is in front (the
    // offscreen platform does not activate a window shown again).
    auto typingGoesTo = [&](QWidget* widget) { return form->focusWidget() == widget; };
    const std::vector<std::pair<const char*, QWidget*>> places = {
        {"find edit", editor.FindEdit()},
        {"replacement edit", editor.ReplacementEdit()},
        {"toolbar", editor.ToolBar()},
        {"condition", editor.RadioGroup()->findChildren<QRadioButton*>()[1]},
        {"grid", &probe->Grid()},
    };
    // The offscreen platform has no notification area, so the window goes to the taskbar, where
    // it stays reachable, rather than out of sight.
    for (const auto& [name, place] : places) {
        SCOPED_TRACE(name);
        place->setFocus(Qt::TabFocusReason);
        Key(Qt::Key_Escape);
        EXPECT_TRUE(form->isMinimized());
        EXPECT_TRUE(form->isVisible());
        probe->ClickIcon();
        EXPECT_FALSE(form->isMinimized());
        EXPECT_TRUE(typingGoesTo(editor.FindEdit()));
    }

    // Minimised by the window manager, it stays minimised, and comes back with the focus in the
    // find edit.
    probe->Grid().setFocus();
    form->setWindowState(Qt::WindowMinimized);
    QCoreApplication::processEvents();
    EXPECT_TRUE(form->isVisible());
    probe->ClickIcon();
    EXPECT_TRUE(typingGoesTo(editor.FindEdit()));

    // A click on the icon while the window is up leaves the focus where the user put it.
    probe->Grid().setFocus();
    probe->ClickIcon();
    EXPECT_TRUE(typingGoesTo(&probe->Grid()));
    EXPECT_TRUE(form->isVisible());
}

TEST_F(MainWindowQtTest, EnterInEitherEditAddsTheRuleWhenAddIsEnabled) {
    for (bool inRep : {false, true}) {
        SCOPED_TRACE(inRep ? "replacement edit" : "find edit");
        StartActive();
        EditorControlsQt& editor = probe->Editor();
        QLineEdit* edit = inRep ? editor.ReplacementEdit() : editor.FindEdit();
        Type(editor.FindEdit(), u"abc");
        edit->setFocus();
        Key(Qt::Key_Return);  // no replacement yet: 追加 is disabled
        EXPECT_EQ(Cell(1, 1), u"");
        Type(editor.ReplacementEdit(), u"X");
        edit->setFocus();
        Key(inRep ? Qt::Key_Enter : Qt::Key_Return);  // the keypad's Enter as well
        EXPECT_EQ(probe->Fields(1), (RuleFields{u"", u"abc", u"X", u"完全", u"有効"}));
        EXPECT_EQ(probe->Grid().model()->rowCount(), 4);
        EXPECT_TRUE(form->isVisible());
        probe.reset();
        form.reset();
    }
}

// Each edit holds one line, as a Windows single-line edit does: of a text with line breaks only
// what comes before the first break goes in, at the cursor, which ends after it.
TEST_F(MainWindowQtTest, AMultiLineTextGoesIntoEitherEditUpToItsFirstLineBreak) {
    StartActive();
    EditorControlsQt& editor = probe->Editor();
    struct Case {
        const char* name;
        QString text;
        const char* expected;  // "xy" with the cursor after x, then the text, then z typed
    };
    const Case cases[] = {
        {"CR LF", "a\r\nb", "xazy"},
        {"LF", "a\nb\nc", "xazy"},
        {"CR", "a\rb", "xazy"},
        {"a break first", "\r\nb", "xzy"},
        {"text like its neighbours", "y\nx", "xyzy"},
    };
    for (QLineEdit* edit : {editor.FindEdit(), editor.ReplacementEdit()}) {
        for (const Case& c : cases) {
            for (bool paste : {true, false}) {
                SCOPED_TRACE(std::string(edit->objectName().toStdString()) + ", " + c.name +
                             (paste ? ", pasted" : ", dropped"));
                edit->setText("xy");
                edit->setCursorPosition(1);
                edit->setFocus();
                if (paste) {
                    QGuiApplication::clipboard()->setText(c.text);
                    Key(Qt::Key_V, Qt::ControlModifier);
                } else {
                    edit->insert(c.text);  // as a drop or an input method puts it in
                }
                Key(Qt::Key_Z);
                EXPECT_EQ(edit->text().toStdString(), c.expected);
            }
        }
    }
}

TEST_F(MainWindowQtTest, SpaceInTheGridSwitchesTheCurrentRuleAndDeleteRemovesTheSelection) {
    StartWithThreeRules();
    RuleGridQt& grid = probe->Grid();
    ClickRow(2);
    Key(Qt::Key_Space);
    EXPECT_EQ(Cell(4, 2), u"無効");
    EXPECT_EQ(grid.model()->data(grid.model()->index(1, 4)).toString(), ToQString(u"無効"));
    // A held Space repeats the key; the rule must not flicker between the two.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ", true);
    QApplication::sendEvent(&grid, &repeat);
    EXPECT_EQ(Cell(4, 2), u"無効");
    Key(Qt::Key_Space);
    EXPECT_EQ(Cell(4, 2), u"有効");
    EXPECT_EQ(Cell(4, 1), u"有効");

    // Delete is 削除: it removes the selected rows, and nothing on the last, empty row.
    ClickRow(1);
    ClickRow(2, Qt::ShiftModifier);
    Key(Qt::Key_Delete);
    EXPECT_EQ(Cell(1, 1), u"c");
    EXPECT_EQ(grid.model()->rowCount(), 2);
    ClickRow(2);
    ASSERT_FALSE(probe->Editor().Button(Command::kDelete)->isEnabled());
    Key(Qt::Key_Delete);
    EXPECT_EQ(grid.model()->rowCount(), 2);
    EXPECT_EQ(Cell(1, 1), u"c");
    EXPECT_EQ(&grid, form->focusWidget());
}

TEST_F(MainWindowQtTest, AltArrowsMoveRulesFromAnyControlAndCtrlZTakesTheMoveBack) {
    StartWithThreeRules();
    ClickRow(1);
    Key(Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(Cell(1, 1), u"b");
    EXPECT_EQ(Cell(1, 2), u"a");
    EXPECT_EQ(probe->CurrentRow(), 2);  // the selection goes with the rule
    // From the find edit too; there Ctrl+Z is the edit's own.
    Type(probe->Editor().FindEdit(), u"x");
    Key(Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(Cell(1, 3), u"a");
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Cell(1, 3), u"a");
    EXPECT_TRUE(probe->Editor().FindEdit()->text().isEmpty());
    probe->Grid().setFocus();
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Cell(1, 2), u"a");
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Cell(1, 1), u"a");
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Cell(1, 2), u"a");
}

TEST_F(MainWindowQtTest, DraggingSelectedRulesMovesThemAndCtrlZPutsThemBack) {
    StartWithThreeRules();
    ClickRow(1);
    ClickRow(2, Qt::ShiftModifier);
    RuleGridQt& grid = probe->Grid();
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, RowPoint(1, 0));
    MoveWithButtonHeld(RowPoint(3, 3));
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, RowPoint(3, 3));
    // Dropped in the lower half of "c": the two rules now follow it, still selected.
    EXPECT_EQ(Cell(1, 1), u"c");
    EXPECT_EQ(Cell(1, 2), u"a");
    EXPECT_EQ(Cell(1, 3), u"b");
    EXPECT_EQ(grid.selectionModel()->selectedRows().size(), 2);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Cell(1, 1), u"a");
    EXPECT_EQ(Cell(1, 3), u"c");
}

TEST_F(MainWindowQtTest, ADragCutShortCarriesNothingWhenTheButtonComesUpLater) {
    StartWithThreeRules();
    RuleGridQt& grid = probe->Grid();
    QWidget other;
    other.resize(100, 100);
    // The ways a drag is cut short before its button comes up, each leaving the window in front.
    const std::vector<std::pair<const char*, std::function<void()>>> interruptions = {
        {"another window takes the mouse and the keys",
         [&] {
             other.show();
             other.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
             other.hide();
         }},
        // As Esc does where there is a notification area (the offscreen platform has none).
        {"the window is put away",
         [&] {
             form->hide();
             probe->ClickIcon();
             ASSERT_TRUE(form->isVisible());
         }},
    };
    for (const auto& [name, interrupt] : interruptions) {
        SCOPED_TRACE(name);
        form->activateWindow();  // in front, as it is for the user who presses in the grid
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        ClickRow(1);
        ClickRow(2, Qt::ShiftModifier);
        QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, RowPoint(1, 0));
        MoveWithButtonHeld(RowPoint(3, 3));
        interrupt();
        QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, RowPoint(3, 3));
        EXPECT_EQ(Cell(1, 1), u"a");
        EXPECT_EQ(Cell(1, 2), u"b");
        EXPECT_EQ(Cell(1, 3), u"c");
    }
}

TEST_F(MainWindowQtTest, CtrlTShowsTheTrialBoxWhichTriesATextWithoutTheClipboard) {
    StartWithThreeRules();
    EXPECT_EQ(form->findChild<QWidget*>("TrialBox"), nullptr);  // nothing made until asked for
    QGuiApplication::clipboard()->setText("untouched");
    Key(Qt::Key_T, Qt::ControlModifier);
    auto* edit = form->findChild<QLineEdit*>("TrialEdit");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(form->focusWidget(), edit);
    QTest::keyClicks(edit, "b");
    EXPECT_EQ(form->findChild<QLineEdit*>("TrialResult")->text(), "2");
    EXPECT_EQ(FromQString(form->findChild<QLabel*>("TrialFired")->text()), u"適用: 2");
    EXPECT_EQ(ClipboardText(), u"untouched");
    Key(Qt::Key_T, Qt::ControlModifier);
    EXPECT_FALSE(form->findChild<QWidget*>("TrialBox")->isVisible());
}

TEST_F(MainWindowQtTest, TheGridsContextMenuOffersWhatMayRunAndRunsIt) {
    StartWithThreeRules();
    ClickRow(3);
    QStringList enabled;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* action : menu->actions()) {
            if (action->isEnabled()) enabled << action->text();
        }
        menu->actions()[3]->trigger();  // 上へ
        menu->close();
    });
    // The menu key, as the platform delivers it.
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint());
    QApplication::sendEvent(&probe->Grid(), &menuKey);
    EXPECT_EQ(enabled, (QStringList{ToQString(u"修正"), ToQString(u"削除"), ToQString(u"上へ"),
                                    ToQString(u"有効/無効")}));
    EXPECT_EQ(Cell(1, 2), u"c");
    EXPECT_EQ(probe->CurrentRow(), 2);
}

TEST_F(MainWindowQtTest, ToolBarArrowsMoveTheFocusMarkOverEnabledButtonsAndSpaceOrEnterPressIt) {
    StartWithThreeRules();
    EditorControlsQt& editor = probe->Editor();
    QToolBar* toolBar = editor.ToolBar();
    auto markedButton = [&]() -> std::optional<Command> {
        if (!editor.FocusMark()->isVisible()) return std::nullopt;
        for (int i = 0; i < 4; ++i) {
            const Command button = CommandsOf(kToolBarLayout)[i];
            if (toolBar->widgetForAction(editor.Button(button))->geometry() ==
                editor.FocusMark()->geometry()) {
                return button;
            }
        }
        return std::nullopt;
    };

    // Tab reaches the toolbar; only 追加 and クリア are enabled with nothing selected yet.
    Type(editor.FindEdit(), u"k");
    Type(editor.ReplacementEdit(), u"v");
    ClickRow(4);  // the empty last row: 修正 and 削除 stay disabled
    editor.FindEdit()->setFocus();
    Key(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(form->focusWidget(), toolBar);
    EXPECT_EQ(markedButton(), Command::kAdd);
    struct Step {
        int key;
        Command marked;
    };
    const Step twoEnabled[] = {{Qt::Key_Right, Command::kClear},
                               {Qt::Key_Right, Command::kAdd},
                               {Qt::Key_Left, Command::kClear},
                               {Qt::Key_Up, Command::kAdd}};
    for (const Step& step : twoEnabled) {
        Key(step.key);
        EXPECT_EQ(markedButton(), step.marked) << step.key;
    }

    // With a rule selected, all four can be reached, wrapping at both ends.
    ClickRow(1);
    toolBar->setFocus(Qt::TabFocusReason);
    const Step allEnabled[] = {{Qt::Key_Right, Command::kEdit},  {Qt::Key_Down, Command::kDelete},
                               {Qt::Key_Right, Command::kClear}, {Qt::Key_Right, Command::kAdd},
                               {Qt::Key_Left, Command::kClear},  {Qt::Key_Left, Command::kDelete}};
    for (const Step& step : allEnabled) {
        Key(step.key);
        EXPECT_EQ(markedButton(), step.marked) << step.key;
    }
    // Space presses 削除; the mark leaves the button, now disabled, for the next enabled one.
    Key(Qt::Key_Space);
    EXPECT_EQ(Cell(1, 1), u"b");
    ASSERT_FALSE(editor.Button(Command::kDelete)->isEnabled());
    ASSERT_TRUE(markedButton().has_value());
    EXPECT_TRUE(editor.Button(*markedButton())->isEnabled());
    for (int i = 0; i < 4 && markedButton() != Command::kAdd; ++i) Key(Qt::Key_Right);
    ASSERT_EQ(markedButton(), Command::kAdd);
    Key(Qt::Key_Return);  // Enter presses 追加
    EXPECT_EQ(Cell(1, 1), u"k");
    EXPECT_EQ(Cell(2, 1), u"v");

    // The mark shows only while the toolbar has the focus.
    Key(Qt::Key_Tab);
    EXPECT_EQ(form->focusWidget(), editor.FindEdit());
    EXPECT_FALSE(editor.FocusMark()->isVisible());
}

TEST_F(MainWindowQtTest, TicksRewriteTheClipboardAndLeaveAPasswordManagersSecret) {
    Write("StringRep.csv", fakes::Utf16LeFile({u",abc,X,完全,有効", u",株式会社,(株),途中,有効"}));
    Start();
    QClipboard* clipboard = QGuiApplication::clipboard();

    clipboard->setText("abc");
    // The change notification arms the short settle timer, whose expiry runs the tick.
    EXPECT_TRUE(probe->SettleTimer().isActive());
    EXPECT_EQ(probe->SettleTimer().interval(), kSelectionSettleMs);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ClipboardText() == u"X"; }));

    clipboard->setText(ToQString(u"アルデル株式会社です"));
    probe->Tick();
    EXPECT_EQ(ClipboardText(), u"アルデル(株)です");

    auto* secret = new QMimeData;
    secret->setText("abc");
    secret->setData(kPasswordManagerHintType, kPasswordManagerSecret);
    clipboard->setMimeData(secret);
    probe->Tick();
    EXPECT_EQ(ClipboardText(), u"abc");
    EXPECT_TRUE(IsPasswordManagerSecret(clipboard->mimeData()));
    // Taken as seen: the same text, no longer secret, is not new.
    clipboard->setText("abc");
    probe->Tick();
    EXPECT_EQ(ClipboardText(), u"abc");

    // "停止" pauses rewriting; text that arrived meanwhile counts as seen once it is cleared.
    QAction* stop = probe->Tray().PopupMenu().actions()[0];
    stop->trigger();
    QCoreApplication::processEvents();  // the command runs once the menu has closed
    clipboard->setText(ToQString(u"株式会社abc"));
    probe->Tick();
    clipboard->setText("abc");
    probe->Tick();
    EXPECT_EQ(ClipboardText(), u"abc");
    stop->trigger();
    QCoreApplication::processEvents();
    probe->Tick();
    EXPECT_EQ(ClipboardText(), u"abc");
    clipboard->setText(ToQString(u"アルデル株式会社"));
    probe->Tick();
    EXPECT_EQ(ClipboardText(), u"アルデル(株)");
}

TEST_F(MainWindowQtTest, ClosingWritesBothFilesInTheWindowsFormats) {
    Start();
    Type(probe->Editor().FindEdit(), u"a");
    Type(probe->Editor().ReplacementEdit(), u"b");
    Press(Command::kAdd);
    probe->Grid().setColumnWidth(3, 120);
    probe->Close();
    EXPECT_TRUE(form->Ended());
    EXPECT_EQ(Read("StringRep.csv"),
              fakes::Utf16LeFile({u",a,b,完全,有効", u",,,,", u",,,,", u",,,,"}));
    const std::string ini = Read("Pomvane.ini");
    EXPECT_EQ(ini.substr(0, 8), "[Window]");  // no byte order mark: plain ASCII as on Windows
    EXPECT_NE(ini.find("Normal=1\r\n"), std::string::npos) << ini;
    EXPECT_NE(ini.find("[Col]\r\nWidth1=300\r\nWidth2=300\r\nWidth3=120\r\nWidth4=300\r\n"),
              std::string::npos)
        << ini;

    // The next start reads them back.
    probe.reset();
    form.reset();
    Start();
    EXPECT_EQ(probe->Fields(1), (RuleFields{u" ", u"a", u"b", u"完全", u"有効"}));
    EXPECT_EQ(probe->Grid().columnWidth(3), 120);
}

TEST_F(MainWindowQtTest, AnUnreadableRuleFileIsShownAndNeverWrittenOver) {
    const std::string broken = "\xEF\xBB\xBF,abc,X,\xFF\xFE,\r\n";
    Write("StringRep.csv", broken);
    QString caption;
    QString text;
    // The error box is modal; read it and press OK once it is up.
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }));
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        caption = box->windowTitle();
        text = box->text();
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        box->accept();
    });
    Start();
    EXPECT_EQ(caption, "Pomvane");
    EXPECT_EQ(FromQString(text),
              u"Unicode 文字のマッピングがターゲットのマルチバイト コード ページに存在しません.");
    probe->Close();
    EXPECT_EQ(Read("StringRep.csv"), broken);
    EXPECT_FALSE(fs::exists(folder / "StringRep.csv.bak"));
}

}  // namespace
}  // namespace pomvane
