#pragma once

#include <cstddef>
#include <string>

#include "base/sleep_port.h"
#include "rules/clipboard_port.h"
#include "store/ansi_code_page.h"
#include "store/file_system.h"
#include "ui/clipboard_settle.h"
#include "ui/clipboard_watcher.h"
#include "ui/command.h"
#include "ui/editor_commands.h"
#include "ui/grid_selection.h"
#include "ui/life_cycle.h"
#include "ui/main_window_view.h"
#include "ui/rule_editor.h"
#include "ui/rule_history.h"
#include "ui/window_presenter.h"

namespace pomvane {

// The main window's decisions for both programs, put together from one part for each reason to
// change: the rule editor, the clipboard watcher, the window's presenter and the program's life
// cycle. The view draws, reports input here, and runs the commands of the command table.
class MainWindowController {
public:
    struct Services {
        std::u16string userDataDir;  // ends in its separator
        FileSystem& files;
        const AnsiCodePage& ansi;
        ClipboardPort& clipboard;
        SleepPort& sleeper;
        TimerPort& tickTimer;
        TimerPort& settleTimer;
        int settleMs = kClipboardSettleMs;
        // What the states kept for undo may take together.
        std::size_t historyBytes = kHistoryBytes;
    };

    MainWindowController(Services services, MainWindowView& view, EditorViewPort& editor);
    MainWindowController(const MainWindowController&) = delete;
    MainWindowController& operator=(const MainWindowController&) = delete;

    // Once the window exists (its controls come with its first show): loads the settings and the
    // rules, then the clipboard is watched. The window stays hidden unless there is no notification
    // area to reach it from. Does nothing once a close has ended the program.
    void Start();

    RuleEditor& Editor() { return editor_; }
    const RuleEditor& Editor() const { return editor_; }
    ClipboardWatcher& Watcher() { return watcher_; }
    const ClipboardWatcher& Watcher() const { return watcher_; }
    WindowPresenter& Window() { return window_; }
    LifeCycle& Life() { return life_; }
    const LifeCycle& Life() const { return life_; }

    // ---- input the view reports --------------------------------------------------------------
    void OnTick() { watcher_.OnTick(); }
    void OnClipboardChanged() { watcher_.OnClipboardChanged(); }
    void OnSettleElapsed() { watcher_.OnSettleElapsed(); }
    void OnEditChanged() { editor_.OnEditChanged(); }
    void OnTrialTextChanged(const std::u16string& text) { editor_.OnTrialTextChanged(text); }
    void OnRowsDropped(int before) { editor_.OnRowsDropped(before); }
    void OnColumnResized(int column, int keptWidth) { life_.OnColumnResized(column, keptWidth); }
    void OnIconClick() { window_.OnIconClick(); }
    bool OnMinimised() { return window_.OnMinimised(); }
    void OnCloseRequested() { life_.OnCloseRequested(); }
    bool OnSessionEnding() { return life_.OnSessionEnding(); }
    void OnSessionEnded() { life_.OnSessionEnded(); }

    // A command from the toolbar, a menu or a key: whether it may run now, and running it (only
    // when it may). A check item's mark.
    bool CanRun(Command command) const;
    void Run(Command command);
    bool Checked(Command command) const;
    // A key on its way to the focused control. True when the window gives it a meaning, so the
    // control does not get it; a held key repeats only a command that may repeat.
    bool OnKey(KeyFocus focus, KeyChord chord, bool repeated);

    // ---- what the view draws ------------------------------------------------------------------
    const RuleList& Rules() const { return editor_.Rules(); }
    const RulesInForce& InForce() const { return editor_.InForce(); }
    GridSelection& Selection() { return editor_.Selection(); }
    int ColumnWidth(int column) const { return life_.ColumnWidth(column); }
    // Until the closing sequence has let the program end.
    bool Ended() const { return life_.Ended(); }

private:
    MainWindowView& view_;
    RuleEditor editor_;
    ClipboardWatcher watcher_;
    WindowPresenter window_;
    LifeCycle life_;
};

}  // namespace pomvane
