#pragma once

#include "store/file_system.h"

namespace pomvane {

// Files through the Win32 API. Reading opens with other writers denied; the new content is
// written to a temporary file beside the file a link leads to (TempFilePath), forced to disk, and
// put in the old file's place with ReplaceFileW, which keeps its attributes and security
// descriptor. A file with more than one hard link is written in place instead, after taking the
// room the new bytes need, so that its other names keep seeing it.
class FileSystemWin32 : public FileSystem {
public:
    bool FileExists(const std::u16string& path) const override;
    bool PathExists(const std::u16string& path) const override;
    std::string ReadWholeFile(const std::u16string& path) const override;
    void WriteWholeFile(const std::u16string& path, std::string_view bytes) override;
    bool CreateNewFile(const std::u16string& path, std::string_view bytes) override;
    std::vector<std::u16string> FileNames(const std::u16string& folder) const override;
    bool RemoveFile(const std::u16string& path) override;
};

}  // namespace pomvane
