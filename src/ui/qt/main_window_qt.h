#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <string>

#include "base/sleep_port.h"
#include "rules/qt/clipboard_qt.h"
#include "shell/window_placement.h"
#include "store/ansi_code_page.h"
#include "store/file_system.h"
#include "ui/editor_view_relay.h"
#include "ui/main_window_controller.h"
#include "ui/main_window_view.h"
#include "ui/qt/editor_controls_qt.h"
#include "ui/qt/rule_grid_qt.h"
#include "ui/qt/timer_qt.h"
#include "ui/qt/tray_icon_qt.h"

namespace pomvane {

// What the main window is given by the program: its data folder and the system services it
// works through.
struct MainWindowServices {
    std::u16string userDataDir;
    FileSystem& files;
    const AnsiCodePage& ansi;
    ScreenPort& screen;
    SleepPort& sleeper;
};

// The Linux program's one window: the rule editor, the rule grid and the notification-area icon.
// It draws what the controller says and turns Qt's events into controller calls. Until it is
// first shown it is a bare widget: the icon, the clipboard watcher, the rules and the files work
// without the controls, which are made when the window first shows.
class MainWindowQt : public QWidget, private MainWindowView {
public:
    explicit MainWindowQt(MainWindowServices services);
    ~MainWindowQt() override;

    // Puts the icon in the notification area and starts the controller, the window hidden and
    // without its controls.
    void Create();
    // A request to end from outside (a signal, say): the same closing as "終了".
    void RequestClose() { controller_.OnCloseRequested(); }
    // Another start of the program asks for the window: as a click on the icon.
    void ShowFromOutside() { controller_.OnIconClick(); }
    // Until the closing has let the program end.
    bool Ended() const { return controller_.Ended(); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Every key pressed in the window passes here before the control with the focus sees it.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The controls, the grid and the window's keys, made the first time they are needed.
    void MakeControls();
    void ApplyFont();
    void FitFrameOnce();
    void ShowGridMenu(QPoint at);

    // MainWindowView.
    void ShowErrorBox(const std::u16string& text, const std::u16string& caption) override;
    void PrepareTaskbar() override {}       // the window manager gives a shown window its entry
    void RemoveTaskbarButton() override {}  // ... and takes it away with the window
    void UseMenuFont() override;
    void ShowRules() override {
        if (grid_) grid_->Refresh();
    }
    void ShowColumnWidth(int column, int keptWidth) override {
        if (grid_) grid_->SetColWidth(column, keptWidth);
    }
    OuterSize DesignedSize() const override;
    OuterSize MinimumSize() const override;
    Box NormalBounds() const override;
    void SetNormalBounds(const Box& bounds) override;
    void KeepOnScreen() override;
    bool IsShown() const override { return isVisible(); }
    bool IsMinimised() const override { return isMinimized(); }
    bool IsMaximised() const override { return isMaximized(); }
    void Show(bool maximised) override;
    void Restore() override;
    void Hide() override { hide(); }
    void Minimise() override { showMinimized(); }
    void BringToFront() override;
    KeyFocus Focus() const override;
    void FocusFindEdit() override;
    std::optional<Command> MarkedButton() const override {
        return editor_ ? editor_->MarkedButton() : std::nullopt;
    }
    void MoveButtonMark(int step) override {
        if (editor_) editor_->MoveButtonMark(step);
    }
    void ShowTrialBox(bool shown) override;
    void ShowTrial(const std::u16string& result, const std::u16string& fired) override;
    bool HasNotificationArea() const override;
    void EndProgram() override;
    void ShowPaused(bool paused) override;

    MainWindowServices services_;
    QString fontFamily_;
    QIcon icon_;
    // Before the controller, which speaks to the editor's controls through it.
    EditorViewRelay editorRelay_{[this] { controller_.OnEditChanged(); }};
    std::unique_ptr<EditorControlsQt> editor_;
    ClipboardQt clipboard_;
    TimerQt tickTimer_;
    TimerQt settleTimer_;
    MainWindowController controller_;
    RuleGridQt* grid_ = nullptr;
    std::unique_ptr<TrayIconQt> tray_;
    // The trial box's controls, made the first time it is shown.
    QWidget* trialBox_ = nullptr;
    QLineEdit* trialEdit_ = nullptr;
    QLineEdit* trialResult_ = nullptr;
    QLabel* trialFired_ = nullptr;

    // The widget tests reach the pieces behind the window through this.
    friend struct MainWindowQtProbe;

    // The settings gave an outer size before the window manager had framed the window; once the
    // frame is known, the client shrinks by it so that the outer size is the stored one.
    bool fitFramePending_ = false;
};

}  // namespace pomvane
