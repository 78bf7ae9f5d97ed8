#pragma once

#include <array>
#include <string>
#include <string_view>

#include "store/ansi_code_page.h"
#include "store/file_system.h"

namespace pomvane {

inline const std::u16string kSettingsFileName = u"Pomvane.ini";
// Where a settings file that cannot be decoded is kept when fresh settings are written.
inline const std::u16string kSettingsBackupName = u"Pomvane.ini.bak";

inline const std::u16string kWindowSection = u"Window";
inline const std::u16string kNormalKey = u"Normal";
inline const std::u16string kTopKey = u"Top";
inline const std::u16string kLeftKey = u"Left";
inline const std::u16string kHeightKey = u"Height";
inline const std::u16string kWidthKey = u"Width";
inline const std::u16string kColSection = u"Col";
inline const std::array<std::u16string, 4> kColumnWidthKeys = {u"Width1", u"Width2", u"Width3",
                                                               u"Width4"};

inline constexpr int kDefaultColumnWidth = 300;

// Said when the settings could not be written and the program ends all the same.
inline const std::u16string kSettingsNotSavedText = u"設定は保存されませんでした。";

// What the settings file keeps of the main window: its outer bounds in screen pixels, whether it
// is maximised, and the widths of rule-table columns 1 to 4.
struct WindowSettings {
    int top = 0;
    int left = 0;
    int height = 0;
    int width = 0;
    bool maximised = false;
    std::array<int, 4> columnWidths = {kDefaultColumnWidth, kDefaultColumnWidth,
                                       kDefaultColumnWidth, kDefaultColumnWidth};

    bool operator==(const WindowSettings&) const = default;
};

// `UserDataDir` (ending in its separator) followed by the settings file's name.
std::u16string SettingsFilePath(std::u16string_view userDataDir);

// Applies the settings file to `settings`. A missing bound keeps the value `settings` holds;
// a missing or unreadable "Normal" means not maximised; a missing column width means 300.
// Values are taken as read, without range checks. A missing file, or anything at the path that is
// no file (a folder), is no error. Throws PlatformError when the file cannot be opened or decoded,
// and then leaves `settings` untouched.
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
