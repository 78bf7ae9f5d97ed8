#include "store/settings.h"

#include <algorithm>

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
    for (const SettingRow& row : kSettingRows) {
        row.set(read, ini.ReadInteger(row.section, row.key, row.fallback.value_or(row.get(read))));
    }
    settings = read;
}

void WriteSettings(const std::u16string& path, FileSystem& files, const AnsiCodePage& ansi,
                   const WindowSettings& settings) {
    LoadedIni loaded = LoadIniForWriting(path, files, ansi);
    IniFile& ini = loaded.ini;
    for (const SettingRow& row : kSettingRows) {
        if (row.onlyWhenNormal && settings.maximised) continue;
        ini.WriteInteger(row.section, row.key, row.get(settings));
    }
    files.WriteWholeFile(path, EncodeText(ini.Text(), loaded.encoding, ansi));
}

bool KeepsTheSame(const WindowSettings& a, const WindowSettings& b) {
    return std::ranges::all_of(kSettingRows, [&](const SettingRow& row) {
        return (row.onlyWhenNormal && a.maximised && b.maximised) || row.get(a) == row.get(b);
    });
}

}  // namespace pomvane
