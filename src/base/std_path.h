#pragma once

#include <filesystem>
#include <string>

#include "base/utf8.h"

namespace pomvane {

// A path of ours as the standard library's: through UTF-8, which is what Linux file names hold.
inline std::filesystem::path ToPath(const std::u16string& path) {
    const std::string utf8 = EncodeUtf8(path);
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

}  // namespace pomvane
