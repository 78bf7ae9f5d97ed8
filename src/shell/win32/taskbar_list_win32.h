#pragma once

#include "shell/taskbar_button.h"

namespace pomvane {

// Makes the shell's taskbar-list object (CLSID_TaskbarList) through COM. The thread must have
// initialised COM first. Failure raises PlatformError with the system's text for the HRESULT.
class TaskbarListFactoryWin32 : public TaskbarListFactory {
public:
    std::unique_ptr<TaskbarListPort> Create() override;
};

}  // namespace pomvane
