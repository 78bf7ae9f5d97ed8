#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "base/sleep_port.h"
#include "base/win32/unique_gdi.h"
#include "base/win32/window.h"
#include "rules/win32/clipboard_win32.h"
#include "shell/taskbar_button.h"
#include "shell/window_placement.h"
#include "store/ansi_code_page.h"
#include "store/file_system.h"
#include "ui/editor_view_relay.h"
#include "ui/main_window_controller.h"
#include "ui/main_window_view.h"
#include "ui/win32/editor_controls.h"
#include "ui/win32/rule_grid_view.h"
#include "ui/win32/tray_icon.h"
#include "ui/win32/window_timer.h"

namespace pomvane {

// What the main window is given by the program: its application window and the system services
// it works through.
struct MainWindowServices {
    HINSTANCE instance;
    HWND applicationWindow;  // owner of the main window and of the clipboard
    std::u16string userDataDir;
    FileSystem& files;
    const AnsiCodePage& ansi;
    ScreenPort& screen;
    ShellTaskbarListFactory& taskbarLists;
    ApplicationWindowPort& applicationWindowPort;
    SleepPort& sleeper;
};

// The Windows program's one window: the rule editor, the rule grid and the notification-area
// icon. It draws what the controller says and turns messages into controller calls. Until it is
// first shown it is a bare window, there for the messages (timers, clipboard notices, the end of
// the session, a close asked from outside) and for what the settings say of its place: its
// controls, their font and the window's own icons are made when it first shows.
class MainWindow : private Window, private MainWindowView {
public:
    explicit MainWindow(MainWindowServices services);
    ~MainWindow() override;
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // Creates the window hidden and without its controls, with its icon in the notification
    // area, and starts the controller. False when no window could be made, or a close while it
    // started ended the program.
    bool Create();
    using Window::Handle;

private:
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnCommand(int id, int code);
    // A key pressed anywhere in the window, before the control with the focus sees it. True when
    // the window gives it a meaning; false lets it go on to the control.
    bool OnKeyDown(WPARAM key, LPARAM flags);
    void ShowGridMenu(POINT at);
    // The controls, their font and the window's icons, made the first time they are needed.
    void MakeControls();
    bool HasControls() const { return grid_.Handle() != nullptr; }
    void CreateTrialBox();
    void LoadIcons();
    void Layout();
    // The width the trial box's report takes in a client area this wide.
    int TrialReportWidth(int clientWidth) const;
    void ApplyFont();
    // The smallest outer size the window works at, at its current resolution.
    SIZE OuterSizeForClientAtDpi(int width, int height) const;

    // MainWindowView.
    void ShowErrorBox(const std::u16string& text, const std::u16string& caption) override;
    void PrepareTaskbar() override;
    void PrepareTaskbarOnce();
    void RemoveTaskbarButton() override;
    void UseMenuFont() override;
    void ShowRules() override { grid_.Refresh(); }
    void ShowColumnWidth(int column, int keptWidth) override {
        grid_.SetColWidth(column, keptWidth);
    }
    OuterSize DesignedSize() const override;
    OuterSize MinimumSize() const override;
    Box NormalBounds() const override;
    void SetNormalBounds(const Box& bounds) override;
    void KeepOnScreen() override;
    bool IsShown() const override { return IsWindowVisible(Handle()) != FALSE; }
    bool IsMinimised() const override { return IsIconic(Handle()) != FALSE; }
    bool IsMaximised() const override;
    void Show(bool maximised) override;
    void Restore() override;
    void Hide() override;
    void Minimise() override { ShowWindow(Handle(), SW_MINIMIZE); }
    void BringToFront() override { SetForegroundWindow(Handle()); }
    KeyFocus Focus() const override;
    void FocusFindEdit() override;
    std::optional<Command> MarkedButton() const override {
        return HasControls() ? editor_.MarkedButton() : std::nullopt;
    }
    void MoveButtonMark(int step) override { editor_.MoveButtonMark(step); }
    void ShowTrialBox(bool shown) override;
    void ShowTrial(const std::u16string& result, const std::u16string& fired) override;
    bool HasNotificationArea() const override { return tray_ != nullptr; }
    void EndProgram() override { DestroyWindow(Handle()); }
    void ShowPaused(bool paused) override;
    // The notification-area icon as it is now: paused or not, at this resolution.
    void ShowTrayLook();

    MainWindowServices services_;
    int dpi_ = 96;
    std::u16string fontFace_ = u"Tahoma";
    UniqueFont font_;
    UniqueIcon bigIcon_;
    UniqueIcon smallIcon_;
    UniqueIcon trayIcon_;
    UniqueIcon pausedTrayIcon_;
    bool paused_ = false;
    // The control that had the focus when the window was last deactivated; it gets it back.
    HWND lastFocus_ = nullptr;
    // The monitor last recorded for the visible window, where its taskbar button is.
    int monitorNo_ = 0;

    EditorControls editor_;
    // Before the controller, which speaks to the editor's controls through it.
    EditorViewRelay editorRelay_{[this] { controller_.OnEditChanged(); }};
    ClipboardWin32 clipboard_;
    WindowTimer tickTimer_;
    WindowTimer settleTimer_;
    MainWindowController controller_;
    RuleGridView grid_{controller_.Rules(), controller_.InForce(), controller_.Selection()};
    bool listening_ = false;
    std::unique_ptr<TrayIcon> tray_;
    TaskbarTab taskbarTab_;
    // The creation asked for the taskbar-list object, which the first show makes.
    bool taskbarWanted_ = false;
    TaskbarButton taskbarButton_;
    bool sessionEnding_ = false;
    // The trial box's controls, children of the window made the first time it is shown.
    struct TrialBox {
        HWND label = nullptr;
        HWND edit = nullptr;
        HWND arrow = nullptr;
        HWND result = nullptr;
        HWND fired = nullptr;
    };
    TrialBox trial_;
    bool trialShown_ = false;
};

}  // namespace pomvane
