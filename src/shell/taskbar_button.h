#pragma once

#include <memory>

#include "base/sleep_port.h"
#include "shell/window_handle.h"
#include "shell/window_placement.h"

namespace pomvane {

// The shell's taskbar-list object. Result codes are not consulted, so the calls return nothing.
// Destroying the object releases the reference held on it.
class TaskbarListPort {
public:
    virtual ~TaskbarListPort() = default;
    virtual void HrInit() = 0;
    virtual void AddTab(WindowHandle window) = 0;
    virtual void DeleteTab(WindowHandle window) = 0;
    virtual void ActivateTab(WindowHandle window) = 0;
};

// Makes taskbar-list objects.
class TaskbarListFactory {
public:
    virtual ~TaskbarListFactory() = default;
    // Throws PlatformError with the system's text when the object cannot be made or does not offer
    // the taskbar-list interface.
    virtual std::unique_ptr<TaskbarListPort> Create() = 0;
};

// The main window's own taskbar button, through one taskbar-list object and a flag that says
// whether the button was added.
class TaskBarList {
public:
    explicit TaskBarList(TaskbarListFactory& factory) : factory_(factory) {}
    TaskBarList(const TaskBarList&) = delete;
    TaskBarList& operator=(const TaskBarList&) = delete;

    // Makes the object and clears the flag. On PlatformError nothing changes and the error passes.
    void InitTaskbarList();
    // Releases the object, when there is one, and clears the flag.
    void FreeTaskbarList();
    // Gives the window a button and shows it as the active one, unless there is no object or a
    // button was already added.
    void AddTaskbarTab(WindowHandle window);
    // Asks for the window's button to be removed whenever there is an object, added or not.
    void DeleteTaskbarTab(WindowHandle window);

    bool HasTaskbarIntf() const { return taskbarIntf_ != nullptr; }
    bool TabAdded() const { return tabAdded_; }

private:
    TaskbarListFactory& factory_;
    std::unique_ptr<TaskbarListPort> taskbarIntf_;  // empty or one object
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
// events and its moved message, passing its own handle and, for a move, its MMonNo field.
class TaskbarButton {
public:
    TaskbarButton(TaskBarList& list, ApplicationWindowPort& appWindow, ScreenPort& screen,
                  SleepPort& sleeper)
        : list_(list), appWindow_(appWindow), screen_(screen), sleeper_(sleeper) {}

    // The application window is hidden every time, with or without a taskbar-list object, so the
    // button that shows is the main window's own.
    void FormShow(WindowHandle window);
    void FormHide(WindowHandle window);
    void FormDestroy();
    // When the visible window has come nearest to another monitor than MMonNo, records it and
    // moves the button there: remove, pause, add.
    void WMMove(WindowHandle window, bool visible, int& MMonNo);

private:
    TaskBarList& list_;
    ApplicationWindowPort& appWindow_;
    ScreenPort& screen_;
    SleepPort& sleeper_;
};

}  // namespace pomvane
