#pragma once

#include <string>
#include <string_view>

namespace pomvane {

// Whole-file access for the rule and settings files. Paths are full paths.
class FileSystem {
public:
    virtual ~FileSystem() = default;
    // True when a file, not a folder, exists at the path.
    virtual bool FileExists(const std::u16string& path) const = 0;
    // The file's bytes. Other writers are kept out while it is read. Throws PlatformError with
    // FileOpenErrorText when the file cannot be opened or read.
    virtual std::string ReadWholeFile(const std::u16string& path) const = 0;
    // Replaces the file's content as one step: the bytes go to a new file in the same folder,
    // which then takes the target's place, so a failure at any point leaves the old file whole.
    // A read-only target is not replaced. Throws PlatformError with FileCreateErrorText, naming
    // the target, on any failure.
    virtual void WriteWholeFile(const std::u16string& path, std::string_view bytes) = 0;
};

// Copies a whole file over another (for keeping a backup), with the errors of reading `source`
// and writing `target`.
void CopyWholeFile(FileSystem& files, const std::u16string& source, const std::u16string& target);

// "ファイル %s は開けません。 %s ": the full path, then the system's text for the error.
std::u16string FileOpenErrorText(std::u16string_view path, std::u16string_view systemText);

// "ファイル "%s" を作成できません。%s": the full path, then the system's text for the error.
std::u16string FileCreateErrorText(std::u16string_view path, std::u16string_view systemText);

}  // namespace pomvane
