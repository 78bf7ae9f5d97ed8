// The fake the other tests rely on keeps the same promises as the real adapters.

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "fakes/fake_file_system.h"
#include "store/file_system_contract.h"

namespace pomvane {
namespace {

// Gives the contract tests the fake file system and sets it up by writing its public maps and sets
// directly: files, links, folders, modes and unwritable paths.
class FakeHarness {
public:
    FileSystem& Files() { return files_; }
    std::u16string PathOf(const std::string& name) const { return kDir + U16(name); }

    void Put(const std::string& name, const std::string& bytes) {
        // The name is resolved with the fake's Follow before the bytes are stored, so writing
        // through a linked name lands on the stored path Follow gives.
        files_.files[files_.Follow(PathOf(name))] = bytes;
    }
    std::string Get(const std::string& name) const { return files_.ReadWholeFile(PathOf(name)); }
    void MakeFolder(const std::string& name) { files_.folders.insert(PathOf(name)); }

    void SymbolicLink(const std::string& link, const std::string& target) {
        // Symbolic and hard links both go into the same links map, from the link's full path to
        // the full path of its target.
        files_.links[PathOf(link)] = PathOf(target);
    }
    bool IsSymbolicLink(const std::string& name) const {
        return files_.links.count(PathOf(name)) > 0;
    }
    void HardLink(const std::string& link, const std::string& existing) {
        files_.links[PathOf(link)] = PathOf(existing);
    }

    // Privacy is modelled as octal mode 0600, and only that exact mode counts as private.
    void MakePrivate(const std::string& name) { files_.modes[PathOf(name)] = 0600; }
    bool IsPrivate(const std::string& name) const {
        const auto it = files_.modes.find(PathOf(name));
        return it != files_.modes.end() && it->second == 0600;
    }

    bool FailingSave(const std::string& name, const std::string& bytes) {
        // The path is marked unwritable so the write throws. The result is true only when the
        // error message starts with ファイル "path".
        files_.unwritable.insert(PathOf(name));
        try {
            files_.WriteWholeFile(PathOf(name), bytes);
        } catch (const PlatformError& error) {
            files_.unwritable.clear();
            return error.Message().starts_with(u"ファイル \"" + PathOf(name) + u"\"");
        }
        return false;
    }

    // Files, links and folders, each once, by the first part of their name below `folder`.
    std::vector<std::string> Names(const std::string& folder) const {
        // At the top the head is kDir, which ends in a backslash; below it "/" is added. With
        // folder "dotfiles", "C:\data\dotfiles/rules.csv" gives "rules.csv", and from the top it
        // gives "dotfiles".
        const std::u16string head = folder.empty() ? kDir : PathOf(folder) + u"/";
        std::set<std::string> names;
        const auto add = [&](const std::u16string& path) {
            if (!path.starts_with(head)) return;
            const std::u16string rest = path.substr(head.size());
            const std::u16string first = rest.substr(0, rest.find(u'/'));
            // Each UTF-16 unit is narrowed to one char, which keeps the ASCII names these tests
            // use.
            names.insert(std::string(first.begin(), first.end()));
        };
        for (const auto& [path, bytes] : files_.files) add(path);
        for (const auto& [path, target] : files_.links) add(path);
        for (const std::u16string& path : files_.folders) add(path);
        // The set removes duplicates and sorts, so a name that is both a folder and a file prefix
        // appears once.
        return std::vector<std::string>(names.begin(), names.end());
    }

private:
    static std::u16string U16(const std::string& ascii) {
        return std::u16string(ascii.begin(), ascii.end());
    }

    const std::u16string kDir = u"C:\\data\\";
    fakes::FakeFileSystem files_;
};

// Runs every registered contract test with FakeHarness as H.
INSTANTIATE_TYPED_TEST_SUITE_P(Fake, FileSystemContract, FakeHarness);

}  // namespace
}  // namespace pomvane
