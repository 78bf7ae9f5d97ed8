#pragma once

#include <memory>

#include "base/sleep_port.h"
#include "shell/window_handle.h"
#include "shell/window_placement.h"

namespace pomvane {

// The shell's taskbar-list object. Result codes are not consulted, so the calls return nothing.
// Destroying the object releases the reference held on it.
class ShellTaskbarList {
public:
    virtual ~ShellTaskbarList() = default;
    virtual void Initialise() = 0;
    virtual void AddTab(WindowHandle window) = 0;
    virtual void DeleteTab(WindowHandle window) = 0;
    virtual void ActivateTab(WindowHandle window) = 0;
};

// Makes taskbar-list objects.
class ShellTaskbarListFactory {
public:
    virtual ~ShellTaskbarListFactory() = default;
    // Throws PlatformError with the system's text when the object cannot be made or does not offer
    // the taskbar-list interface.
    virtual std::unique_ptr<ShellTaskbarList> Create() = 0;
};

// The main window's own taskbar button, through one taskbar-list object and a flag that says
// whether the button was added.
class TaskbarTab {
public:
    explicit TaskbarTab(ShellTaskbarListFactory& factory) : factory_(factory) {}
    TaskbarTab(const TaskbarTab&) = delete;
    TaskbarTab& operator=(const TaskbarTab&) = delete;

    // Makes the object and clears the flag. On PlatformError nothing changes and the error passes.
    void Prepare();
    // Releases the object, when there is one, and clears the flag.
    void Release();
    // Gives the window a button and shows it as the active one, unless there is no object or a
    // button was already added.
    void Add(WindowHandle window);
    // Asks for the window's button to be removed whenever there is an object, added or not.
    void Remove(WindowHandle window);

    bool HasShellObject() const { return shellObject_ != nullptr; }
    bool Added() const { return tabAdded_; }

private:
    ShellTaskbarListFactory& factory_;
    std::unique_ptr<ShellTaskbarList> shellObject_;  // empty or one object
    bool tabAdded_ = false;
};

// The hidden application window that would otherwise carry the program's taskbar button.
class ApplicationWindowPort {
public:
    virtual ~ApplicationWindowPort() = default;
    virtual void Hide() = 0;
};

// Pause between removing and re-adding the button after a move to another monitor: the taskbar
// on the new monitor needs a moment before it takes the button.
inline constexpr int kMonitorChangePauseMs = 100;

// The main window's taskbar-button handlers. The window calls them from its show, hide and destroy
// events and its moved message, passing its own handle and, for a move, its monitor field.
class TaskbarButton {
public:
    TaskbarButton(TaskbarTab& list, ApplicationWindowPort& appWindow, ScreenPort& screen,
                  SleepPort& sleeper)
        : list_(list), appWindow_(appWindow), screen_(screen), sleeper_(sleeper) {}

    // The application window is hidden every time, with or without a taskbar-list object, so the
    // button that shows is the main window's own.
    void OnShown(WindowHandle window);
    void OnHidden(WindowHandle window);
    void OnDestroyed();
    // When the visible window has come nearest to another monitor than monitor, records it and
    // moves the button there: remove, pause, add.
    void OnMoved(WindowHandle window, bool visible, int& monitor);

private:
    TaskbarTab& list_;
    ApplicationWindowPort& appWindow_;
    ScreenPort& screen_;
    SleepPort& sleeper_;
};

}  // namespace pomvane
