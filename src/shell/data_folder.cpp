/*
 * Creates the per-user data folder two levels under the roaming configuration folder and keeps its
 * path in a file-level string that UserDataDir returns.
 */
#include "shell/data_folder.h"

#include "base/program_name.h"

namespace pomvane {

namespace {

std::u16string gUserDataDir;

}  // namespace

bool MakeDataFolder(ConfigFolderPort& config, FoldersPort& folders, const std::u16string& name) {
    const std::u16string appData = config.RoamingConfigFolder();
    if (appData.empty()) {
        gUserDataDir.clear();
        return false;
    }
    const std::u16string separator(1, config.PathSeparator());
    const std::u16string base = appData + separator + kMakerFolderName;
    // Each missing level is created without checking the outcome; only the final existence test
    // decides the result.
    if (!folders.DirectoryExists(base)) folders.CreateDir(base);
    const std::u16string dir = base + separator + name;
    if (!folders.DirectoryExists(dir)) folders.CreateDir(dir);
    gUserDataDir = dir + separator;
    return folders.DirectoryExists(gUserDataDir);
}

const std::u16string& UserDataDir() { return gUserDataDir; }

}  // namespace pomvane
