#include "shell/qt/xdg_config_folder.h"

#include <sys/stat.h>

#include <cstdlib>

#include "base/utf8.h"

namespace pomvane {

namespace {

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

}  // namespace

std::u16string XdgConfigHome() {
    std::string path = Variable("XDG_CONFIG_HOME");
    // A relative value is invalid and ignored, as the base directory rules say.
    if (path.empty() || path.front() != '/') {
        const std::string home = Variable("HOME");
        if (home.empty()) return {};
        path = home + "/.config";
    }
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return DecodeUtf8Lenient(path);
}

std::u16string XdgConfigFolder::RoamingConfigFolder() {
    const std::u16string path = XdgConfigHome();
    // A fresh account may not have its configuration folder yet; the base directory rules have it
    // made, private to the user, when a program first writes there.
    if (!path.empty()) mkdir(EncodeUtf8(path).c_str(), 0700);
    return path;
}

}  // namespace pomvane
