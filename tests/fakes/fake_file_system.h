#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/platform_error.h"
#include "store/file_system.h"

namespace pomvane::fakes {

// Files held in memory. Paths listed in `unreadable` exist but refuse to open; paths listed in
// `unwritable` refuse to be replaced and keep their old content, as the real adapters do.
// `links` holds names that lead to another path (a symbolic or a hard link: both are followed
// by every operation, and a save through one changes the file the link leads to, never the link).
// `folders` are folders: anything is at their path, but they are no file to read or replace.
// A file's permissions or attributes live with it in `modes`; a save keeps them.
class FakeFileSystem : public FileSystem {
public:
    static constexpr char16_t kOpenReason[] = u"別のプロセスが使用中です。";
    static constexpr char16_t kCreateReason[] = u"アクセスが拒否されました。";

    std::map<std::u16string, std::string> files;
    std::set<std::u16string> unreadable;
    std::set<std::u16string> unwritable;
    std::map<std::u16string, std::u16string> links;
    std::set<std::u16string> folders;
    std::map<std::u16string, int> modes;
    int writes = 0;
    // Another program that acts the moment this one has looked at a path: called after every
    // check whether something is there, and before a new file is made.
    std::function<void(const std::u16string&)> racer;

    // The path a link leads to, through any number of links.
    std::u16string Follow(std::u16string path) const {
        for (auto it = links.find(path); it != links.end(); it = links.find(path)) {
            path = it->second;
        }
        return path;
    }

    bool FileExists(const std::u16string& path) const override {
        const bool exists = IsFile(path);
        if (racer) racer(path);
        return exists;
    }

    bool PathExists(const std::u16string& path) const override {
        const bool exists = IsFile(path) || folders.count(Follow(path)) > 0;
        if (racer) racer(path);
        return exists;
    }

    std::string ReadWholeFile(const std::u16string& path) const override {
        const std::u16string target = Follow(path);
        const auto it = files.find(target);
        if (unreadable.count(target) > 0 || it == files.end()) {
            throw PlatformError(FileOpenErrorText(path, kOpenReason));
        }
        return it->second;
    }

    void WriteWholeFile(const std::u16string& path, std::string_view bytes) override {
        const std::u16string target = Follow(path);
        if (unwritable.count(target) > 0 || folders.count(target) > 0) {
            throw PlatformError(FileCreateErrorText(path, kCreateReason));
        }
        files[target] = std::string(bytes);
        ++writes;
    }

    bool CreateNewFile(const std::u16string& path, std::string_view bytes) override {
        if (racer) racer(path);
        if (IsFile(path) || folders.count(path) > 0 || links.count(path) > 0) return false;
        if (unwritable.count(path) > 0) {
            throw PlatformError(FileCreateErrorText(path, kCreateReason));
        }
        files[path] = std::string(bytes);
        ++writes;
        return true;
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

private:
    bool IsFile(const std::u16string& path) const {
        const std::u16string target = Follow(path);
        return files.count(target) > 0 || unreadable.count(target) > 0;
    }

public:
    // Paths in `unwritable` are held open elsewhere and cannot be deleted either.
    bool RemoveFile(const std::u16string& path) override {
        if (unwritable.count(path) > 0) return false;
        if (links.erase(path) > 0) return true;
        modes.erase(path);
        return files.erase(path) > 0;
    }
};

}  // namespace pomvane::fakes
