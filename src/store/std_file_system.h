#pragma once

#include "store/file_system.h"

namespace pomvane {

// The file system through the standard library alone, for systems without their own adapter
// and for tests. It cannot keep other writers out while reading, and it does not force the data
// to disk before the replacing rename.
class StdFileSystem : public FileSystem {
public:
    bool FileExists(const std::u16string& path) const override;
    std::string ReadWholeFile(const std::u16string& path) const override;
    void WriteWholeFile(const std::u16string& path, std::string_view bytes) override;
    std::vector<std::u16string> FileNames(const std::u16string& folder) const override;
    bool RemoveFile(const std::u16string& path) override;
};

}  // namespace pomvane
