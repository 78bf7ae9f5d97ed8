#pragma once

#include "shell/data_folder.h"

namespace pomvane {

// The user's roaming application data folder, as the shell knows it now.
class ConfigFolderWin32 : public ConfigFolderPort {
public:
    std::u16string RoamingConfigFolder() override;
};

}  // namespace pomvane
