#pragma once

#include "shell/data_folder.h"

namespace pomvane {

// The shell's special folders through SHGetFolderPathW, for the current user.
class ShellFoldersWin32 : public ShellFoldersPort {
public:
    std::u16string FolderPathBuffer(int folderId) override;
};

}  // namespace pomvane
