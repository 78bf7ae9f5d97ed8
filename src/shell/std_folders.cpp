#include "shell/std_folders.h"

#include <filesystem>
#include <system_error>

#include "base/std_path.h"

namespace pomvane {

namespace fs = std::filesystem;

bool StdFolders::DirectoryExists(const std::u16string& path) {
    // is_directory follows links, so a link counts only when its target is a folder it can reach.
    std::error_code error;
    return fs::is_directory(ToPath(path), error);
}

void StdFolders::CreateDir(const std::u16string& path) {
    // One level only: a missing parent makes this fail, and the caller trusts only a later test.
    std::error_code ignored;
    fs::create_directory(ToPath(path), ignored);
}

}  // namespace pomvane
