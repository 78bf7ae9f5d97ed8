#include "shell/data_folder.h"

#include "base/program_name.h"

namespace pomvane {

namespace {

std::u16string gUserDataDir;

}  // namespace

void GetSpecialFolder(ShellFoldersPort& shell, std::uint8_t index, std::u16string& path) {
    if (index >= kSpecialFolderIds.size()) {
        path.clear();
        return;
    }
    path = shell.FolderPathBuffer(kSpecialFolderIds[index]);
    const auto nul = path.find(u'\0');
    if (nul != std::u16string::npos) path.resize(nul);
}

bool MakeDataFolder(ShellFoldersPort& shell, FoldersPort& folders, const std::u16string& name) {
    std::u16string appData;
    GetSpecialFolder(shell, kRoamingAppDataIndex, appData);
    if (appData.empty()) {
        gUserDataDir.clear();
        return false;
    }
    const std::u16string separator(1, shell.PathSeparator());
    const std::u16string base = appData + separator + kMakerFolderName;
    if (!folders.DirectoryExists(base)) folders.CreateDir(base);
    const std::u16string dir = base + separator + name;
    if (!folders.DirectoryExists(dir)) folders.CreateDir(dir);
    gUserDataDir = dir + separator;
    return folders.DirectoryExists(gUserDataDir);
}

const std::u16string& UserDataDir() { return gUserDataDir; }

}  // namespace pomvane
