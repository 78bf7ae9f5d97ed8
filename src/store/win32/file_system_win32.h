#pragma once

#include "store/file_system.h"

namespace pomvane {

// Files through the Win32 API. Reading opens with other writers denied; the new content is
// written to a temporary file beside the target (TempFilePath), forced to disk, and moved over
// the target.
class FileSystemWin32 : public FileSystem {
public:
    bool FileExists(const std::u16string& path) const override;
    std::string ReadWholeFile(const std::u16string& path) const override;
    void WriteWholeFile(const std::u16string& path, std::string_view bytes) override;
    std::vector<std::u16string> FileNames(const std::u16string& folder) const override;
    bool RemoveFile(const std::u16string& path) override;
};

}  // namespace pomvane
