#pragma once

#include <string>
#include <string_view>
#include <vector>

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
    // The names of the files (not folders) directly in the folder; none when it cannot be read.
    virtual std::vector<std::u16string> FileNames(const std::u16string& folder) const = 0;
    // Deletes the file; false when it could not be deleted.
    virtual bool RemoveFile(const std::u16string& path) = 0;
};

// The temporary file a replacement of `target` writes first: the target's name with ".tmp", or
// with ".<attempt>.tmp" when an earlier attempt's name is taken. Only these names are the
// program's own leftovers (see leftover_files.h).
std::u16string TempFilePath(const std::u16string& target, int attempt);

// Copies a whole file over another (for keeping a backup), with the errors of reading `source`
// and writing `target`.
void CopyWholeFile(FileSystem& files, const std::u16string& source, const std::u16string& target);

// "ファイル %s は開けません。 %s ": the full path, then the system's text for the error.
std::u16string FileOpenErrorText(std::u16string_view path, std::u16string_view systemText);

// "ファイル "%s" を作成できません。%s": the full path, then the system's text for the error.
std::u16string FileCreateErrorText(std::u16string_view path, std::u16string_view systemText);

}  // namespace pomvane
