#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "base/sleep_port.h"
#include "base/win32/unique_gdi.h"
#include "base/win32/window.h"
#include "rules/rewrite_engine.h"
#include "rules/rule_table.h"
#include "rules/win32/clipboard_win32.h"
#include "shell/taskbar_button.h"
#include "shell/window_placement.h"
#include "store/ansi_code_page.h"
#include "store/file_system.h"
#include "store/settings.h"
#include "ui/clipboard_settle.h"
#include "ui/editor_commands.h"
#include "ui/grid_selection.h"
#include "ui/main_window_sequences.h"
#include "ui/win32/editor_controls.h"
#include "ui/win32/error_box_win32.h"
#include "ui/win32/rule_grid_view.h"
#include "ui/win32/tray_icon.h"
#include "ui/win32/window_timer.h"

namespace pomvane {

// What the main window is given by the program: its application window and the system services
// it works through.
struct RepFormServices {
    HINSTANCE instance;
    HWND applicationWindow;  // owner of the main window and of the clipboard
    std::u16string userDataDir;
    FileSystem& files;
    const AnsiCodePage& ansi;
    ScreenPort& screen;
    TaskbarListFactory& taskbarLists;
    ApplicationWindowPort& applicationWindowPort;
    SleepPort& sleeper;
};

// The program's one window: the rule editor and the rule grid, the clipboard timer, and the
// notification-area icon with its menu.
class TRepForm : private Window, private CreationSteps, private ClosingSteps {
public:
    explicit TRepForm(RepFormServices services);
    ~TRepForm() override;
    TRepForm(const TRepForm&) = delete;
    TRepForm& operator=(const TRepForm&) = delete;

    // Creates the window hidden, with its icon in the notification area, and runs its creation
    // sequence. False when no window could be made.
    bool Create();
    using Window::Handle;

    // MMonNo: the monitor last recorded for the visible window.
    int MMonNo = 0;

private:
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnCommand(int id, int code);
    void OnKey(KeyFocus focus, EditorKey key);
    KeyFocus FocusNow() const;
    void LoadIcons();
    void TimerTimer();
    void ListenToClipboard();
    void Layout();
    void ApplyFont();
    void ShowMainForm();
    void HideToTray();
    void Close();
    void GetColumnWidths(WindowSettings& settings) const;
    // The smallest outer size the window works at, at its current resolution.
    SIZE MinimumOuterSize() const;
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
    int dpi_ = 96;
    std::u16string fontFace_ = u"Tahoma";
    UniqueFont font_;
    UniqueIcon bigIcon_;
    UniqueIcon smallIcon_;
    UniqueIcon trayIcon_;
    // The control that had the focus when the window was last deactivated; it gets it back.
    HWND lastFocus_ = nullptr;

    RuleTable table_;
    GridSelection selection_{table_};
    EditorControls editor_;
    EditorCommands commands_{table_, selection_, editor_};
    RuleGridView grid_{table_, selection_};
    ErrorBoxWin32 errorBox_{nullptr};
    MainWindowSequences sequences_{table_, errorBox_};
    ClipboardWin32 clipboard_;
    std::unique_ptr<RewriteEngine> engine_;
    WindowTimer settleTimer_;
    ClipboardSettle settle_{settleTimer_, [this] { TimerTimer(); }};
    bool listening_ = false;
    std::unique_ptr<TrayIcon> tray_;
    TaskBarList taskbarList_;
    TaskbarButton taskbarButton_;

    // Maximised from the settings while still hidden: a hidden window cannot be maximised
    // without showing it, so the first show does it.
    bool pendingMaximize_ = false;
    bool inTick_ = false;
    bool sessionEnding_ = false;
};

}  // namespace pomvane
