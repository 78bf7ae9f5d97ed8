#include "store/settings.h"

#include "store/ini_file.h"
#include "store/text_file.h"

namespace pomvane {

namespace {

struct LoadedIni {
    IniFile ini;
    // A file that does not exist yet is written in the ANSI code page.
    TextEncoding encoding = TextEncoding::Ansi;
};

LoadedIni LoadIni(const std::u16string& path, const FileSystem& files, const AnsiCodePage& ansi) {
    LoadedIni loaded;
    if (files.FileExists(path)) {
        const DecodedText decoded = DecodeText(files.ReadWholeFile(path), ansi);
        loaded.ini = IniFile::Parse(decoded.text);
        loaded.encoding = decoded.encoding;
    }
    return loaded;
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
    LoadedIni loaded = LoadIni(path, files, ansi);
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

}  // namespace pomvane
