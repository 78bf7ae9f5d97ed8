#pragma once

#include <map>
#include <set>
#include <string>

#include "base/platform_error.h"
#include "store/file_system.h"

namespace pomvane::fakes {

// Files held in memory. Paths listed in `unreadable` exist but refuse to open; paths listed in
// `unwritable` refuse to be replaced and keep their old content, as the real adapters do.
class FakeFileSystem : public FileSystem {
public:
    static constexpr char16_t kOpenReason[] = u"別のプロセスが使用中です。";
    static constexpr char16_t kCreateReason[] = u"アクセスが拒否されました。";

    std::map<std::u16string, std::string> files;
    std::set<std::u16string> unreadable;
    std::set<std::u16string> unwritable;
    int writes = 0;

    bool FileExists(const std::u16string& path) const override {
        return files.count(path) > 0 || unreadable.count(path) > 0;
    }

    std::string ReadWholeFile(const std::u16string& path) const override {
        const auto it = files.find(path);
        if (unreadable.count(path) > 0 || it == files.end()) {
            throw PlatformError(FileOpenErrorText(path, kOpenReason));
        }
        return it->second;
    }

    void WriteWholeFile(const std::u16string& path, std::string_view bytes) override {
        if (unwritable.count(path) > 0) {
            throw PlatformError(FileCreateErrorText(path, kCreateReason));
        }
        files[path] = std::string(bytes);
        ++writes;
    }
};

}  // namespace pomvane::fakes
