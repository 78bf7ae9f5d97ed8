#include "store/settings.h"

#include "base/platform_error.h"
#include "store/ini_file.h"
#include "store/text_file.h"

namespace pomvane {

namespace {

// The backup beside the settings file, whatever folder it is in.
std::u16string BackupPathOf(const std::u16string& path) {
    const size_t slash = path.find_last_of(u"\\/");
    return path.substr(0, slash == std::u16string::npos ? 0 : slash + 1) + kSettingsBackupName;
}

struct LoadedIni {
    IniFile ini;
    // A file that does not exist yet is written in the ANSI code page.
    TextEncoding encoding = TextEncoding::Ansi;
};

LoadedIni Parse(std::string_view bytes, const AnsiCodePage& ansi) {
    const DecodedText decoded = DecodeText(bytes, ansi, UnmarkedUtf16::kZeroHighBytes);
    return {IniFile::Parse(decoded.text), decoded.encoding};
}

// Only a file holds settings: a folder of the file's name reads as no file, so that the rules
// still load, and fails when the settings are written.
LoadedIni LoadIni(const std::u16string& path, const FileSystem& files, const AnsiCodePage& ansi) {
    if (!files.FileExists(path)) return {};
    return Parse(files.ReadWholeFile(path), ansi);
}

// The file as closing finds it. One that cannot be decoded is kept as it is under the backup
// name (or a numbered one beside it, never over an earlier backup) and closing goes on as if
// there were none: the user can always end the program, and no byte of the file, its other
// sections included, is lost.
LoadedIni LoadIniForWriting(const std::u16string& path, FileSystem& files,
                            const AnsiCodePage& ansi) {
    if (!files.FileExists(path)) return {};
    const std::string bytes = files.ReadWholeFile(path);
    try {
        return Parse(bytes, ansi);
    } catch (const PlatformError&) {
        KeepBackup(files, path, BackupPathOf(path));
        return {};
    }
}

}  // namespace

std::u16string SettingsFilePath(std::u16string_view userDataDir) {
    std::u16string path(userDataDir);
    path += kSettingsFileName;
    return path;
}

void ReadSettings(const std::u16string& path, const FileSystem& files, const AnsiCodePage& ansi,
                  WindowSettings& settings) {
    const IniFile ini = LoadIni(path, files, ansi).ini;
    WindowSettings read = settings;
    read.top = ini.ReadInteger(kWindowSection, kTopKey, settings.top);
    read.left = ini.ReadInteger(kWindowSection, kLeftKey, settings.left);
    read.height = ini.ReadInteger(kWindowSection, kHeightKey, settings.height);
    read.width = ini.ReadInteger(kWindowSection, kWidthKey, settings.width);
    read.maximised = !ini.ReadBool(kWindowSection, kNormalKey, true);
    for (size_t i = 0; i < kColumnWidthKeys.size(); ++i) {
        read.columnWidths[i] =
            ini.ReadInteger(kColSection, kColumnWidthKeys[i], kDefaultColumnWidth);
    }
    settings = read;
}

void WriteSettings(const std::u16string& path, FileSystem& files, const AnsiCodePage& ansi,
                   const WindowSettings& settings) {
    LoadedIni loaded = LoadIniForWriting(path, files, ansi);
    IniFile& ini = loaded.ini;
    if (settings.maximised) {
        ini.WriteBool(kWindowSection, kNormalKey, false);
    } else {
        ini.WriteBool(kWindowSection, kNormalKey, true);
        ini.WriteInteger(kWindowSection, kTopKey, settings.top);
        ini.WriteInteger(kWindowSection, kLeftKey, settings.left);
        ini.WriteInteger(kWindowSection, kHeightKey, settings.height);
        ini.WriteInteger(kWindowSection, kWidthKey, settings.width);
    }
    for (size_t i = 0; i < kColumnWidthKeys.size(); ++i) {
        ini.WriteInteger(kColSection, kColumnWidthKeys[i], settings.columnWidths[i]);
    }
    files.WriteWholeFile(path, EncodeText(ini.Text(), loaded.encoding, ansi));
}

bool KeepsTheSame(const WindowSettings& a, const WindowSettings& b) {
    if (a.maximised != b.maximised || a.columnWidths != b.columnWidths) return false;
    return a.maximised ||
           (a.top == b.top && a.left == b.left && a.height == b.height && a.width == b.width);
}

}  // namespace pomvane
