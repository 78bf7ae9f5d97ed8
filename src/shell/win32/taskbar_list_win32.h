#pragma once

#include "shell/taskbar_button.h"

namespace pomvane {

// Makes the shell's taskbar-list object (CLSID_TaskbarList) through COM. The thread must have
// initialised COM first. Failure raises PlatformError with the system's text for the HRESULT.
class ShellTaskbarListFactoryWin32 : public ShellTaskbarListFactory {
public:
    std::unique_ptr<ShellTaskbarList> Create() override;
};

}  // namespace pomvane
