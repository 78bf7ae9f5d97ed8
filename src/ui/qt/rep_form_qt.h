#pragma once

#include <QTimer>
#include <QWidget>
#include <memory>
#include <string>

#include "base/sleep_port.h"
#include "rules/qt/clipboard_qt.h"
#include "rules/rewrite_engine.h"
#include "rules/rule_table.h"
#include "shell/window_placement.h"
#include "store/ansi_code_page.h"
#include "store/file_system.h"
#include "store/settings.h"
#include "ui/clipboard_settle.h"
#include "ui/editor_commands.h"
#include "ui/editor_keys.h"
#include "ui/grid_selection.h"
#include "ui/main_window_sequences.h"
#include "ui/qt/editor_controls_qt.h"
#include "ui/qt/error_box_qt.h"
#include "ui/qt/one_shot_timer_qt.h"
#include "ui/qt/rule_grid_qt.h"
#include "ui/qt/tray_icon_qt.h"

namespace pomvane {

// What the main window is given by the program: its data folder and the system services it
// works through.
struct RepFormServices {
    std::u16string userDataDir;
    FileSystem& files;
    const AnsiCodePage& ansi;
    ScreenPort& screen;
    SleepPort& sleeper;
};

inline constexpr int kTimerIntervalMs = 1000;

// The program's one window: the rule editor and the rule grid, the clipboard timer, and the
// notification-area icon with its menu.
class TRepForm : public QWidget, private CreationSteps, private ClosingSteps {
public:
    explicit TRepForm(RepFormServices services);
    ~TRepForm() override;

    // Builds the window hidden, puts its icon in the notification area and runs its creation
    // sequence. The window is shown at once only when there is no notification area to reach it.
    void Create();

    // FormCloseQuery, then the end of the program when it lets the window close.
    void Close();
    // TrayIconClick: the window shown in its last normal or maximised state, in front; coming
    // back from hidden or minimised, with the focus in the find edit.
    void ShowMainForm();
    // One tick of the rewrite engine, from the timer or a settled clipboard change.
    void TimerTimer();

    // For the program's tests: the pieces behind the window.
    RuleTable& Table() { return table_; }
    EditorControlsQt& Editor() { return *editor_; }
    RuleGridQt& Grid() { return *grid_; }
    TrayIconQt& Tray() { return *tray_; }
    RewriteEngine& Engine() { return *engine_; }
    QTimer& SettleTimer() { return settleTimer_.Timer(); }
    bool Closed() const { return closed_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    // The editor's keys reach the window when the focused control leaves them alone.
    void keyPressEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void OnButton(EditorButton button);
    KeyFocus FocusNow() const;
    void OnKey(KeyFocus focus, EditorKey key);
    void HideToTray();
    void ApplyFont();
    void FitFrameOnce();
    void ShowError(const std::u16string& text);
    void GetColumnWidths(WindowSettings& settings) const;
    std::u16string RuleFilePath() const;
    std::u16string SettingsFilePath() const;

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

    RepFormServices services_;
    QString fontFamily_;

    RuleTable table_;
    GridSelection selection_{table_};
    std::unique_ptr<EditorControlsQt> editor_;
    std::unique_ptr<EditorCommands> commands_;
    RuleGridQt* grid_;
    ErrorBoxQt errorBox_{this};
    MainWindowSequences sequences_{table_, errorBox_};
    ClipboardQt clipboard_;
    std::unique_ptr<RewriteEngine> engine_;
    std::unique_ptr<TrayIconQt> tray_;
    QTimer timer_;
    OneShotTimerQt settleTimer_;
    ClipboardSettle settle_{settleTimer_, [this] { TimerTimer(); }, kSelectionSettleMs};

    // Maximised from the settings while still hidden: the first show does it.
    bool pendingMaximize_ = false;
    // The settings gave an outer size before the window manager had framed the window; once the
    // frame is known, the client shrinks by it so that the outer size is the stored one.
    bool fitFramePending_ = false;
    bool inTick_ = false;
    bool closed_ = false;
};

}  // namespace pomvane
