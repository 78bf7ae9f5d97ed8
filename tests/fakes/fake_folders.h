#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "shell/data_folder.h"

namespace pomvane::fakes {

// A configuration folder lookup with a path chosen by the test.
class FakeConfigFolder : public ConfigFolderPort {
public:
    std::u16string roaming;  // empty: the platform knows none

    std::u16string RoamingConfigFolder() override { return roaming; }
};

// Folders and files by full path, with the rules of a one-level folder creation.
class FakeFolders : public FoldersPort {
public:
    std::set<std::u16string> dirs;
    std::set<std::u16string> files;
    std::vector<std::u16string> existenceTests;  // as asked, trailing backslash included
    std::vector<std::u16string> creations;       // every attempt, failed ones included

    bool DirectoryExists(const std::u16string& path) override {
        existenceTests.push_back(path);
        return dirs.count(WithoutTrailingBackslash(path)) > 0;
    }

    void CreateDir(const std::u16string& path) override {
        creations.push_back(path);
        const std::u16string name = WithoutTrailingBackslash(path);
        const auto cut = name.rfind(u'\\');
        const std::u16string parent = cut == std::u16string::npos ? u"" : name.substr(0, cut);
        if (dirs.count(name) || files.count(name) || !dirs.count(parent)) return;
        dirs.insert(name);
    }

private:
    static std::u16string WithoutTrailingBackslash(std::u16string path) {
        if (!path.empty() && path.back() == u'\\') path.pop_back();
        return path;
    }
};

}  // namespace pomvane::fakes
