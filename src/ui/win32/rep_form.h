#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "rules/rewrite_engine.h"
#include "rules/rule_table.h"
#include "rules/sleep_port.h"
#include "rules/win32/clipboard_win32.h"
#include "shell/taskbar_button.h"
#include "shell/window_placement.h"
#include "store/ansi_code_page.h"
#include "store/file_system.h"
#include "ui/editor_commands.h"
#include "ui/grid_selection.h"
#include "ui/main_window_sequences.h"
#include "ui/win32/editor_controls.h"
#include "ui/win32/error_box_win32.h"
#include "ui/win32/rule_grid_view.h"
#include "ui/win32/tray_icon.h"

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
class TRepForm : private CreationSteps, private ClosingSteps {
public:
    static constexpr wchar_t kClassName[] = L"TRepForm";

    explicit TRepForm(RepFormServices services);
    ~TRepForm() override;
    TRepForm(const TRepForm&) = delete;
    TRepForm& operator=(const TRepForm&) = delete;

    // Creates the window hidden, with its icon in the notification area, and runs its creation
    // sequence. False when no window could be made.
    bool Create();
    HWND Handle() const { return hwnd_; }

    // MMonNo: the monitor last recorded for the visible window.
    int MMonNo = 0;

private:
    static LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT msg, WPARAM wParam, LPARAM lParam);
    void OnCommand(int id, int code);
    void TimerTimer();
    void Layout();
    void ApplyFont();
    void ShowMainForm();
    void HideToTray();
    void Close();
    std::u16string RuleFilePath() const;
    std::u16string SettingsFilePath() const;

    // Creation steps.
    void CreateTaskbarList() override;
    void UseMenuFontFace() override;
    void SetGridDrawing() override;
    void SetGridShape() override;
    void SetDefaultColWidth() override;
    void SetFixedRowAndCol() override;
    void SetInitialColWidths() override;
    void SetGridOptions() override;
    void SetHeaderTexts() override;
    void ReadSettings() override;
    void BringOntoMonitor() override;
    bool LoadRules() override;
    void NormalizeLoadedStatuses() override;

    // Closing steps.
    void RemoveTaskbarButton() override;
    bool RuleFileExists() override;
    void BackUpRules() override;
    void WriteRules() override;
    void WriteSettings() override;

    RepFormServices services_;
    HWND hwnd_ = nullptr;
    int dpi_ = 96;
    std::u16string fontFace_ = u"Tahoma";
    HFONT font_ = nullptr;
    HICON bigIcon_ = nullptr;
    HICON smallIcon_ = nullptr;

    RuleTable table_;
    GridSelection selection_{table_};
    EditorControls editor_;
    EditorCommands commands_{table_, selection_, editor_};
    RuleGridView grid_{table_, selection_};
    ErrorBoxWin32 errorBox_{nullptr};
    MainWindowSequences sequences_{table_, errorBox_};
    ClipboardWin32 clipboard_;
    std::unique_ptr<RewriteEngine> engine_;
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
