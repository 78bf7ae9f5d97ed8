#pragma once

#include "shell/data_folder.h"

namespace pomvane {

// Folders through the standard library, for systems without their own adapter. Paths are UTF-16
// and reach the system as UTF-8.
class StdFolders : public FoldersPort {
public:
    bool DirectoryExists(const std::u16string& path) override;
    void CreateDir(const std::u16string& path) override;
};

}  // namespace pomvane
