#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "base/sleep_port.h"
#include "rules/clipboard_port.h"
#include "rules/rewrite_engine.h"
#include "rules/rule_table.h"
#include "store/ansi_code_page.h"
#include "store/file_system.h"
#include "store/settings.h"
#include "ui/clipboard_settle.h"
#include "ui/command.h"
#include "ui/editor_commands.h"
#include "ui/grid_selection.h"
#include "ui/main_window_sequences.h"
#include "ui/main_window_view.h"
#include "ui/table_history.h"

namespace pomvane {

// How often the rewrite engine looks at the clipboard when no change notice brings it forward.
inline constexpr int kTickIntervalMs = 1000;

// The rule columns' widths before the settings are read, kept at 96 dpi; column 0 is the grid's
// fixed one-pixel column.
inline constexpr std::array<int, kColCount> kInitialColumnWidths = {
    1, kDesignedColumnWidths[0], kDesignedColumnWidths[1], kDesignedColumnWidths[2],
    kDesignedColumnWidths[3]};

// Everything the main window decides, for both programs: the rule table and its editor, the
// rewrite engine and its ticks, the creation and closing sequences with their files, the stored
// sizes, and when the window shows, hides and takes the focus. The view draws and reports.
class MainWindowController : private CreationSteps, private ClosingSteps {
public:
    struct Services {
        std::u16string userDataDir;  // ends in its separator
        FileSystem& files;
        const AnsiCodePage& ansi;
        ClipboardPort& clipboard;
        SleepPort& sleeper;
        OneShotTimerPort& settleTimer;
        int settleMs = kClipboardSettleMs;
        // What the states kept for undo may take together.
        std::size_t historyBytes = kHistoryBytes;
    };

    MainWindowController(Services services, MainWindowView& view, EditorViewPort& editor);
    MainWindowController(const MainWindowController&) = delete;
    MainWindowController& operator=(const MainWindowController&) = delete;

    // Runs the creation sequence once the view's controls exist. The window stays hidden unless
    // there is no notification area to reach it from. Does nothing once a close has ended the
    // program.
    void Start();

    // ---- input the view reports --------------------------------------------------------------
    // The regular tick, and the clipboard's change notices that bring a tick forward.
    void OnTick();
    void OnClipboardChanged() { settle_.ClipboardChanged(); }
    void OnSettleElapsed() { settle_.SettleElapsed(); }

    void OnEditChanged();
    // A command from the toolbar, a menu or a key: whether it may run now, and running it (only
    // when it may). A check item's mark.
    bool CanRun(Command command) const;
    void Run(Command command);
    bool Checked(Command command) const;
    // A key on its way to the focused control. True when the window gives it a meaning, so the
    // control does not get it; a held key repeats only a command that may repeat.
    bool OnKey(KeyFocus focus, KeyChord chord, bool repeated);
    // The text in the trial box changed.
    void OnTrialTextChanged(const std::u16string& text);
    // The selected rows were dragged to stand before this row.
    void OnRowsDropped(int before);
    // The user dragged a rule column to this width (kept at 96 dpi).
    void OnColumnResized(int column, int keptWidth);
    // The notification-area icon was clicked.
    void OnIconClick();
    // The window was minimised, by its box or by the desktop. True when it went to the
    // notification area instead.
    bool OnMinimised();
    // The close box, "終了", or a request to end from outside. The program ends unless a
    // closing step failed; then the window stays with everything it holds.
    void OnCloseRequested();
    // The session ends: the closing steps run, and true says the program may end. When the
    // session really does end, OnSessionEnded ends the program without running them again.
    bool OnSessionEnding();
    void OnSessionEnded();

    // ---- what the commands do: the command table's rows call these ------------------------------
    bool ButtonEnabled(Command button) const { return commands_.Enabled(button); }
    void PressButton(Command button);
    bool CanMoveRules(int step) const;
    void MoveRules(int step);
    bool HasCurrentRule() const;
    void ToggleEnabled();
    bool CanUndo() const { return history_.CanUndo(); }
    bool CanRedo() const { return history_.CanRedo(); }
    void Undo();
    void Redo();
    void ToggleTrial();
    void PressMarkedButton();
    void MarkButton(int step) { view_.MoveButtonMark(step); }
    void HideWindow();
    // While stopped, the clipboard is left as it is.
    bool Stopped() const { return stopped_; }
    void SetStopped(bool stopped) { stopped_ = stopped; }

    // ---- what the view draws ------------------------------------------------------------------
    const RuleTable& Table() const { return table_; }
    GridSelection& Selection() { return selection_; }
    int ColumnWidth(int column) const { return columnWidths_[column]; }
    // Until the closing sequence has let the program end.
    bool Ended() const { return ended_; }

private:
    bool RunClosing();
    // Something the closing could not keep where it belongs, for the box at its end.
    void AddClosingNote(const std::u16string& note);
    // True when something that is no file (a folder) stands at the path.
    bool NoFileAt(const std::u16string& path) const;
    // Runs a change of the rule table so that it can be undone.
    template <typename Change>
    void ChangeTable(Change&& change);
    TableState StateNow() const;
    void ShowTrial();
    void Restore(const TableState& state);

    // Creation steps.
    void CreateTaskbarList() override;
    void UseMenuFontFace() override;
    void SetGridShape() override;
    void SetInitialColWidths() override;
    void SetHeaderTexts() override;
    void ReadSettings() override;
    void BringOntoMonitor() override;
    RuleFileState LoadRules() override;
    void NormalizeLoadedStatuses() override;

    // Closing steps.
    void RemoveTaskbarButton() override;
    bool RuleFileExists() override;
    void BackUpRules() override;
    void WriteRules() override;
    void WriteSettings() override;

    std::u16string RuleFilePath() const;
    std::u16string SettingsFilePath() const;

    Services services_;
    MainWindowView& view_;
    RuleTable table_;
    GridSelection selection_{table_};
    EditorCommands commands_;
    MainWindowSequences sequences_{table_, view_};
    RewriteEngine engine_;
    ClipboardSettle settle_;
    TableHistory history_{services_.historyBytes};
    bool trialShown_ = false;
    // Where a closing kept the user's own rule file before writing over it, when it had to.
    std::u16string backupKept_;
    std::u16string trialText_;
    std::array<int, kColCount> columnWidths_ = kInitialColumnWidths;
    // The settings as the file gave them, then as a closing last wrote them; none when it was
    // not read.
    std::optional<WindowSettings> settingsStored_;
    // What this closing could not keep where it belongs.
    std::u16string closingNotes_;

    // Maximised from the settings while still hidden: the first show maximises it.
    bool openMaximised_ = false;
    // From construction until the creation sequence has run to its end or stopped: a close
    // meanwhile (say, while a start-up error box waits, or before the sequence began) ends the
    // program without writing, since neither file was read.
    bool starting_ = true;
    bool inTick_ = false;
    bool stopped_ = false;
    bool ended_ = false;
};

}  // namespace pomvane
