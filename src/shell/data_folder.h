#pragma once

#include <string>

namespace pomvane {

// Where the platform keeps each user's own application settings.
class ConfigFolderPort {
public:
    virtual ~ConfigFolderPort() = default;
    // The user's roaming configuration folder without a trailing separator, or empty when the
    // platform knows none.
    virtual std::u16string RoamingConfigFolder() = 0;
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

// Makes sure "<roaming application data>\Ardel Project\<name>" exists, creating each missing
// level, and records it with a trailing separator (a backslash on Windows) as UserDataDir.
// Returns whether the folder exists afterwards. When the lookup yields no path at all, nothing is
// created (the folders would land at the root of the current drive), UserDataDir stays empty and
// the result is false.
bool MakeDataFolder(ConfigFolderPort& config, FoldersPort& folders, const std::u16string& name);

// The per-user data folder with one trailing backslash; empty until MakeDataFolder has run. The
// rule file and the settings file put it in front of their names.
const std::u16string& UserDataDir();

}  // namespace pomvane
