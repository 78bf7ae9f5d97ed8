#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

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

    // `folder` ends in its separator.
    std::vector<std::u16string> FileNames(const std::u16string& folder) const override {
        std::vector<std::u16string> names;
        for (const auto& [path, bytes] : files) {
            if (path.starts_with(folder) &&
                path.find_first_of(u"\\/", folder.size()) == path.npos) {
                names.push_back(path.substr(folder.size()));
            }
        }
        return names;
    }

    // Paths in `unwritable` are held open elsewhere and cannot be deleted either.
    bool RemoveFile(const std::u16string& path) override {
        if (unwritable.count(path) > 0) return false;
        return files.erase(path) > 0;
    }
};

}  // namespace pomvane::fakes
