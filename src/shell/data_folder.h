#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace pomvane {

// The shell's special-folder identifiers the program may ask for, by table index.
inline constexpr std::array<int, 6> kSpecialFolderIds = {
    0x05,  // CSIDL_PERSONAL: the user's documents
    0x1A,  // CSIDL_APPDATA: the user's roaming application data
    0x1C,  // CSIDL_LOCAL_APPDATA: the user's local application data
    0x23,  // CSIDL_COMMON_APPDATA: application data shared by all users
    0x27,  // CSIDL_MYPICTURES: the user's pictures
    0x2E,  // CSIDL_COMMON_DOCUMENTS: documents shared by all users
};
inline constexpr std::uint8_t kRoamingAppDataIndex = 1;
// The folder lookup's buffer: the platform's path limit, terminating NUL included.
inline constexpr int kFolderPathBufferLength = 260;

// The shell's special-folder lookup.
class ShellFoldersPort {
public:
    virtual ~ShellFoldersPort() = default;
    // The lookup's buffer of kFolderPathBufferLength units as the platform left it for this
    // identifier: the path followed by a NUL, or a NUL at once when it knows no path. Never creates
    // the folder.
    virtual std::u16string FolderPathBuffer(int folderId) = 0;
    // What joins the folder levels of a path on this platform.
    virtual char16_t PathSeparator() const { return u'\\'; }
};

// Folders on disk.
class FoldersPort {
public:
    virtual ~FoldersPort() = default;
    // True when the path names an existing folder; a link counts only when its target opens.
    virtual bool DirectoryExists(const std::u16string& path) = 0;
    // Creates one folder level. Failure (parent missing, name taken by a file, no right) is
    // silent: the caller only trusts a later existence test.
    virtual void CreateDir(const std::u16string& path) = 0;
};

// The special folder at `index` of kSpecialFolderIds, without a trailing backslash, or the empty
// text when the platform has none. An index beyond the table also yields the empty text.
void GetSpecialFolder(ShellFoldersPort& shell, std::uint8_t index, std::u16string& path);

// Makes sure "<roaming application data>\Ardel Project\<name>" exists, creating each missing
// level, and records it with a trailing separator (a backslash on Windows) as UserDataDir.
// Returns whether the folder exists afterwards. When the lookup yields no path at all, nothing is
// created (the folders would land at the root of the current drive), UserDataDir stays empty and
// the result is false.
bool MakeDataFolder(ShellFoldersPort& shell, FoldersPort& folders, const std::u16string& name);

// The per-user data folder with one trailing backslash; empty until MakeDataFolder has run. The
// rule file and the settings file put it in front of their names.
const std::u16string& UserDataDir();

}  // namespace pomvane
