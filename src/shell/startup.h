#pragma once

#include <memory>
#include <string>

#include "shell/data_folder.h"

namespace pomvane {

// A named kernel mutex this process keeps open; the name exists as long as some process holds it.
class NamedMutexHold {
public:
    virtual ~NamedMutexHold() = default;
};

// Named mutexes in the current terminal session. Only their existence counts: none is ever owned
// or waited on.
class NamedMutexPort {
public:
    struct Created {
        std::unique_ptr<NamedMutexHold> hold;  // empty when the platform made none
        bool alreadyExisted = false;           // the platform's report that the name was taken
    };

    virtual ~NamedMutexPort() = default;
    // True when a mutex of this name exists now. Keeps nothing open.
    virtual bool OpenExisting(const std::u16string& name) = 0;
    // Creates the mutex without an initial owner, or opens it when it exists already.
    virtual Created Create(const std::u16string& name) = 0;
};

// What start-up asks of the program: its application object and its main window. None of these
// throws; an error inside the window's creation sequence is shown there and the window is still
// made.
class ApplicationHook {
public:
    virtual ~ApplicationHook() = default;
    // Removes the temporary files that saves of an earlier run, cut short by a crash or a kill,
    // left in the data folder. Run only by the one instance that goes on, before anything of it
    // can save.
    virtual void RemoveLeftoverFiles() = 0;
    // Sets up the application object, the component object system for this thread included, with
    // the main window kept off the application's own taskbar button.
    virtual void Initialize() = 0;
    virtual void SetTitle(const std::u16string& title) = 0;
    // Creates the main window, hidden, running its creation sequence. False when no window could
    // be made at all, so there is no loop to run.
    virtual bool CreateMainWindow() = 0;
    // The message loop, until the main window has closed.
    virtual void Run() = 0;
    // Told when this start ends because another instance runs. The Windows program ends silently
    // and tells the running instance nothing; the Linux program asks it to show its window, as
    // a desktop's launcher expects.
    virtual void AnotherInstanceRuns() {}
};

// Every way out of start-up, a refused start included, ends the process with this status.
inline constexpr int kExitStatus = 0;

// The program's start: makes the data folder, ends when it is missing (silently) or another
// instance runs (after telling the application), otherwise holds the single-instance mutex for the
// whole run, removes leftovers of earlier runs, sets up the application, creates the main window
// and runs the message loop. Returns the exit status.
int RunStartup(ConfigFolderPort& config, FoldersPort& folders, NamedMutexPort& mutexes,
               ApplicationHook& app);

}  // namespace pomvane
