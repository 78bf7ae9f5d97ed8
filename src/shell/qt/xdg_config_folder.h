#pragma once

#include <string>

#include "shell/data_folder.h"

namespace pomvane {

// The user's configuration folder stands for the roaming application data: $XDG_CONFIG_HOME, or
// ~/.config when that is unset or not an absolute path; the lookup creates that one folder when it
// is missing, as the base directory rules ask. Paths of any length.
class XdgConfigFolder : public ConfigFolderPort {
public:
    std::u16string RoamingConfigFolder() override;
    char16_t PathSeparator() const override { return u'/'; }
};

// The configuration folder's path without a trailing slash, or empty when neither variable helps.
std::u16string XdgConfigHome();

}  // namespace pomvane
