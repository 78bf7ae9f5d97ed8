#pragma once

#include <string>
#include <string_view>

#include "store/ansi_code_page.h"
#include "store/file_system.h"
#include "store/settings_table.h"

namespace pomvane {

// The name stays exactly as it is: the settings users have are in a file of this name.
inline const std::u16string kSettingsFileName = u"Pomvane.ini";
// Where a settings file that cannot be decoded is kept when fresh settings are written; the name
// stays, since earlier backups beside the file carry it.
inline const std::u16string kSettingsBackupName = u"Pomvane.ini.bak";

// Said when the settings could not be written and the program ends all the same; the words stay
// as users know them.
inline const std::u16string kSettingsNotSavedText = u"設定は保存されませんでした。";

// `UserDataDir` (ending in its separator) followed by the settings file's name.
std::u16string SettingsFilePath(std::u16string_view userDataDir);

// Applies the settings file to `settings`, each value by its row of kSettingRows: a missing
// bound keeps the value `settings` holds; a missing or unreadable "Normal" means not maximised; a
// missing column width means kDefaultColumnWidth. Values are taken as read, without range checks. A
// missing file, or anything at the path that is no file (a folder), is no error. Throws
// PlatformError when the file cannot be opened or decoded, and then leaves `settings` untouched.
void ReadSettings(const std::u16string& path, const FileSystem& files, const AnsiCodePage& ansi,
                  WindowSettings& settings);

// Rewrites the settings file from `settings`, keeping everything else the file holds and the
// encoding it has. A maximised window writes only "Normal=0" in its section, so the bounds of
// an earlier closing stay. A file that can be read but not decoded would otherwise stop every
// closing: its bytes are kept whole as "Pomvane.ini.bak" beside it (KeepBackup: an earlier backup
// stays, and this one gets a numbered name), and the settings are written as into a new file.
// Throws PlatformError when the file cannot be read or either file cannot be written; the settings
// file then stays as it was.
void WriteSettings(const std::u16string& path, FileSystem& files, const AnsiCodePage& ansi,
                   const WindowSettings& settings);

// Whether WriteSettings would keep the same of `a` as of `b`: a maximised window's bounds are not
// written, so they do not count.
bool KeepsTheSame(const WindowSettings& a, const WindowSettings& b);

}  // namespace pomvane
