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
    // True when anything is at the path: a file, a folder, or a link to either. A link that
    // leads nowhere counts as nothing, as a save through it makes the file it names.
    virtual bool PathExists(const std::u16string& path) const = 0;
    // The file's bytes. Other writers are kept out while it is read. Throws PlatformError with
    // FileOpenErrorText when the file cannot be opened or read; a folder cannot be.
    virtual std::string ReadWholeFile(const std::u16string& path) const = 0;
    // Replaces the file's content as one step: the bytes go to a new file in the same folder,
    // which then takes the target's place, so a failure at any point leaves the old file whole.
    // What the user set up around the file stays: a link is followed and the file it leads to is
    // replaced (the link stays a link), and the new file gets the old one's permissions, owner
    // and attributes. A read-only target is not replaced. Throws PlatformError with
    // FileCreateErrorText, naming the target, on any failure.
    virtual void WriteWholeFile(const std::u16string& path, std::string_view bytes) = 0;
    // Makes a new file holding the bytes, in one step with the check that nothing is at the path:
    // false, with nothing written, when anything is there (a file, a folder, a link even to
    // nowhere), so another program's file of that name is never written over. Throws
    // PlatformError with FileCreateErrorText when the file cannot be made or written; a file it
    // made and could not fill is removed again.
    virtual bool CreateNewFile(const std::u16string& path, std::string_view bytes) = 0;
    // The names of the files (not folders) directly in the folder; none when it cannot be read.
    virtual std::vector<std::u16string> FileNames(const std::u16string& folder) const = 0;
    // Deletes the file; false when it could not be deleted.
    virtual bool RemoveFile(const std::u16string& path) = 0;
};

// The temporary file a replacement of `target` writes first: the target's name with ".tmp", or
// with ".<attempt>.tmp" when an earlier attempt's name is taken. Only these names are the
// program's own leftovers (see leftover_files.h).
std::u16string TempFilePath(const std::u16string& target, int attempt);

// Keeps a copy of the file at `source` before the program writes over it, and returns where the
// copy is. A backup holds only bytes the user had, so an existing backup is never written over:
// the copy goes to `wantedBackupPath` when nothing is there, else to the first free numbered name
// beside it ("StringRep.csv.bak", then "StringRep.csv.1.bak", "StringRep.csv.2.bak", ...). A
// backup that already holds exactly these bytes is kept and its path returned; no second copy is
// made. Throws PlatformError with the errors of reading `source` and writing the copy.
std::u16string KeepBackup(FileSystem& files, const std::u16string& source,
                          const std::u16string& wantedBackupPath);

// KeepBackup of bytes the program holds rather than of a file: they go to a new file at
// `wantedPath` or the first free numbered name beside it, or to a file there that holds exactly
// them already. Returns where they are.
std::u16string KeepCopy(FileSystem& files, std::string_view bytes,
                        const std::u16string& wantedPath);

// The numbered backup name: `wantedBackupPath` with ".<number>" before its ".bak" (or after it,
// when it has none). Never a name the removal of leftover temporary files takes.
std::u16string NumberedBackupPath(const std::u16string& wantedBackupPath, int number);

// Copies a whole file over another, with the errors of reading `source` and writing `target`.
// For a backup, KeepBackup: this one writes over whatever `target` held.
void CopyWholeFile(FileSystem& files, const std::u16string& source, const std::u16string& target);

// "ファイル "%s" の元の内容を "%s" に保存しました。": the full paths of the file and of the backup
// KeepBackup made of it, for telling the user where their own bytes are.
std::u16string BackupKeptText(std::u16string_view path, std::u16string_view backupPath);

// "ファイル "%s" の代わりに "%s" に保存しました。": the full paths of a file that could not be
// written and of the copy its bytes went to instead.
std::u16string SavedInsteadText(std::u16string_view path, std::u16string_view copyPath);

// "ファイル %s は開けません。 %s ": the full path, then the system's text for the error.
std::u16string FileOpenErrorText(std::u16string_view path, std::u16string_view systemText);

// "ファイル "%s" を作成できません。%s": the full path, then the system's text for the error.
std::u16string FileCreateErrorText(std::u16string_view path, std::u16string_view systemText);

}  // namespace pomvane
