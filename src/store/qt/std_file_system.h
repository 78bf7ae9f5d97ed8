#pragma once

#include "store/file_system.h"

namespace pomvane {

// The file system of the Linux program, through POSIX calls. A save writes a private temporary
// file beside the file a link leads to, gives it the old file's mode and owner, syncs it, renames
// it over the old one and syncs the folder. A file with more than one hard link, or one another
// user owns, is written in place instead, after taking the room the new bytes need, so that the
// other names and the owner stay. Reading cannot keep other writers out: Linux has no mandatory
// locks.
class StdFileSystem : public FileSystem {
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
