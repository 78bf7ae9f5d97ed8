#pragma once

#include <optional>

#include "shell/window_placement.h"
#include "ui/command.h"
#include "ui/editor_commands.h"
#include "ui/error_box.h"
#include "ui/paused_sign.h"
#include "ui/rule_editor.h"

namespace pomvane {

// An outer window size in screen pixels.
struct OuterSize {
    int width = 0;
    int height = 0;
};

// The main window as its controller sees it. A view draws what it is told and reports input to
// the controller; it decides nothing of its own. Its error box and its notification-area icon's
// paused look are part of it; its editor controls are a port of their own. Any call may throw
// PlatformError where the platform fails.
class MainWindowView : public ErrorBoxPort, public PausedSignPort, public RuleEditorView {
public:
    // The platform's taskbar service, made before anything else uses it.
    virtual void PrepareTaskbar() = 0;
    virtual void RemoveTaskbarButton() = 0;
    // The window's font takes the face of the desktop's menu font.
    virtual void UseMenuFont() = 0;

    // The grid shows a rule column this wide (kept at 96 dpi, 0 or below showing nothing).
    virtual void ShowColumnWidth(int column, int keptWidth) = 0;

    // Outer sizes at the window's current resolution: the size the window is designed for, and
    // the smallest at which it still shows a rule.
    virtual OuterSize DesignedSize() const = 0;
    virtual OuterSize MinimumSize() const = 0;
    // The outer bounds the window has in its normal state, in screen coordinates; while it is
    // hidden, minimised or maximised, the ones it comes back to.
    virtual Box NormalBounds() const = 0;
    virtual void SetNormalBounds(const Box& bounds) = 0;
    // Moves the window back onto a monitor when it lies off every one.
    virtual void KeepOnScreen() = 0;

    virtual bool IsShown() const = 0;
    virtual bool IsMinimised() const = 0;
    // Maximised now, or minimised or hidden from the maximised state.
    virtual bool IsMaximised() const = 0;
    // A hidden window appears, in its normal or the maximised state.
    virtual void Show(bool maximised) = 0;
    // A minimised window comes back to the state it had.
    virtual void Restore() = 0;
    // Out of sight: only the notification-area icon is left.
    virtual void Hide() = 0;
    // Minimised to the taskbar, where the window stays reachable.
    virtual void Minimise() = 0;
    virtual void BringToFront() = 0;

    virtual KeyFocus Focus() const = 0;
    virtual void FocusFindEdit() = 0;

    // Whether the notification area holds the program's icon, so a hidden window can come back.
    virtual bool HasNotificationArea() const = 0;
    // The window and its icon go, and the program ends.
    virtual void EndProgram() = 0;
};

}  // namespace pomvane
