#pragma once

#include "shell/data_folder.h"

namespace pomvane {

// Folders on the Windows file system.
class FoldersWin32 : public FoldersPort {
public:
    bool DirectoryExists(const std::u16string& path) override;
    void CreateDir(const std::u16string& path) override;
};

}  // namespace pomvane
