#include "shell/qt/private_runtime_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "base/utf8.h"

namespace pomvane {

namespace {

// A folder of this user's alone: owned by the user, with no access for the group or others.
// Where others could have put a link, the link itself is refused, wherever it leads.
bool PrivateToTheUser(const std::string& folder, bool followLink) {
    struct stat info = {};
    if ((followLink ? stat(folder.c_str(), &info) : lstat(folder.c_str(), &info)) != 0) {
        return false;
    }
    return S_ISDIR(info.st_mode) && info.st_uid == getuid() && (info.st_mode & 077) == 0;
}

}  // namespace

std::optional<std::string> PrivateRuntimeFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/' && PrivateToTheUser(runtime, true)) return runtime;
    // In /tmp anyone may have made the name first: it serves only if it turns out to be ours.
    std::string folder = "/tmp/pomvane-" + std::to_string(getuid());
    if (mkdir(folder.c_str(), 0700) == 0) {
        // The mask may have taken bits off, never added any; only the user's three must stay.
        chmod(folder.c_str(), 0700);
    } else if (errno != EEXIST) {
        return std::nullopt;
    }
    if (!PrivateToTheUser(folder, false)) return std::nullopt;
    return folder;
}

std::optional<std::string> PrivateRuntimePath(const std::u16string& name,
                                              std::string_view extension) {
    std::optional<std::string> folder = PrivateRuntimeFolder();
    if (!folder) return std::nullopt;
    std::string file = EncodeUtf8(name);
    for (char& c : file) {
        if (c == '/') c = '-';
    }
    return *folder + "/" + file + std::string(extension);
}

}  // namespace pomvane
