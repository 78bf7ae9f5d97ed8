/*
 * Runs the shared file-system contract suite, and some POSIX checks of its own, against
 * StdFileSystem on real files in temporary folders. StdHarness gives the contract a folder plus
 * helpers to place and inspect files, links and modes. It also offers a forked save under a small
 * file-size limit that acts as a full disk. StdFileSystemTest is a simpler fixture for the
 * standalone cases. These check that a save keeps the file's mode and links and leaves no
 * temporary files, the error message prefixes, named pipes, and the bound on the search for a
 * temporary name.
 */
#include "store/qt/std_file_system.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/platform_error.h"
#include "store/file_system_contract.h"

namespace pomvane {
namespace {

namespace fs = std::filesystem;

// The contract's files in a fresh folder under the system's temporary folder.
class StdHarness {
public:
    // The folder name holds the test name and the process id, so test processes running at once
    // never share a folder; a stale folder of that name is cleared first.
    StdHarness() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = fs::temp_directory_path() / ("pomvane-contract-" + std::string(info->name()) +
                                               "-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    ~StdHarness() {
        // The error code form is used because a destructor must not throw if removal fails.
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    FileSystem& Files() { return files_; }
    std::u16string PathOf(const std::string& name) const { return (folder_ / name).u16string(); }

    // Makes parent folders first, so contract tests can put files into subfolders by name.
    void Put(const std::string& name, const std::string& bytes) const {
        fs::create_directories((folder_ / name).parent_path());
        std::ofstream(folder_ / name, std::ios::binary) << bytes;
    }
    std::string Get(const std::string& name) const {
        std::ifstream in(folder_ / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void MakeFolder(const std::string& name) const { fs::create_directories(folder_ / name); }

    // Relative, as a user links into a folder beside; the harder case for the adapter.
    void SymbolicLink(const std::string& link, const std::string& target) const {
        fs::create_symlink(target, folder_ / link);
    }
    bool IsSymbolicLink(const std::string& name) const {
        // symlink_status looks at the link itself; plain status would follow it to its target.
        return fs::is_symlink(fs::symlink_status(folder_ / name));
    }
    void HardLink(const std::string& link, const std::string& existing) const {
        fs::create_hard_link(folder_ / existing, folder_ / link);
    }

    void MakePrivate(const std::string& name) const { SetMode(name, 0600); }
    void SetMode(const std::string& name, mode_t mode) const {
        ::chmod((folder_ / name).c_str(), mode);
    }
    bool IsPrivate(const std::string& name) const { return Mode(name) == 0600; }
    // Masks away the file-type bits and keeps the permission, setuid, setgid and sticky bits. A
    // failed stat gives 0, which matches no mode the tests look for.
    mode_t Mode(const std::string& name) const {
        struct stat status;
        return ::stat((folder_ / name).c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
    }

    // A full disk, made by a file-size limit below the new content's size in a child process, so
    // the limit ends with it. The write meets EFBIG partway instead of the signal.
    bool FailingSave(const std::string& name, const std::string& bytes) {
        // Only the child ignores SIGXFSZ and sets the 64 KiB limit, so bytes must be longer than
        // that for the save to fail. The child exits 0 when the save threw the creation error
        // naming the path, 2 for any other message, and 1 when it did not throw. _exit skips the
        // handlers the child inherits from the test process.
        const pid_t child = ::fork();
        if (child == 0) {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{64 * 1024, 64 * 1024};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            try {
                files_.WriteWholeFile(PathOf(name), bytes);
            } catch (const PlatformError& error) {
                const bool named = error.Message().starts_with(u"ファイル \"" + PathOf(name) +
                                                               u"\" を作成できません。");
                ::_exit(named ? 0 : 2);
            }
            ::_exit(1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        // True only for a normal exit with code 0; a crash or codes 1 and 2 give false.
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    // Sorted, so a listing compares the same whatever order the directory returns.
    std::vector<std::string> Names(const std::string& folder) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_ / folder)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    fs::path folder_;
    StdFileSystem files_;
};

// Runs every test of the typed FileSystemContract suite with StdHarness as its type parameter.
INSTANTIATE_TYPED_TEST_SUITE_P(Std, FileSystemContract, StdHarness);

// Modes beyond the contract's one; a new file gets the mode the umask gives.
TEST(StdFileSystemModesTest, ModeStaysAndANewFileFollowsTheUmask) {
    StdHarness h;
    // Each round writes the old content and sets the mode first, then checks that the save keeps
    // that exact mode rather than the one the umask would give.
    for (const mode_t mode : {0600, 0640, 0604, 0660}) {
        h.Put("StringRep.csv", "old");
        h.SetMode("StringRep.csv", mode);
        h.Files().WriteWholeFile(h.PathOf("StringRep.csv"), "new");
        EXPECT_EQ(h.Mode("StringRep.csv"), mode);
        EXPECT_EQ(h.Get("StringRep.csv"), "new");
    }
    // The umask can only be read by setting it, so it is set and put back at once. With the common
    // 022, a new file gets 0644.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    h.Files().WriteWholeFile(h.PathOf("new.ini"), "x");
    EXPECT_EQ(h.Mode("new.ini"), 0666 & ~mask);
}

// A link that leads to no file yet: the save makes the file it names, and the link stays.
TEST(StdFileSystemLinksTest, LinkToNoFileYetGetsItsFileMade) {
    StdHarness h;
    h.MakeFolder("dotfiles");
    h.SymbolicLink("StringRep.csv", "dotfiles/rules.csv");
    // A link whose target is missing reports as absent.
    EXPECT_FALSE(h.Files().PathExists(h.PathOf("StringRep.csv")));
    h.Files().WriteWholeFile(h.PathOf("StringRep.csv"), "new");
    EXPECT_TRUE(h.IsSymbolicLink("StringRep.csv"));
    EXPECT_EQ(h.Get("dotfiles/rules.csv"), "new");
}

// A fresh folder under the system's temporary folder, removed afterwards.
class StdFileSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = fs::temp_directory_path() / ("pomvane-store-" + std::string(info->name()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }

    void TearDown() override {
        std::error_code ignored;
        // Each entry first gets owner write back, undoing permission changes a test made, before
        // the folder is removed.
        for (const auto& entry : fs::directory_iterator(folder, ignored)) {
            fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add, ignored);
        }
        fs::remove_all(folder, ignored);
    }

    std::u16string PathOf(const std::string& name) const { return (folder / name).u16string(); }

    void Put(const std::string& name, const std::string& bytes) const {
        std::ofstream(folder / name, std::ios::binary) << bytes;
    }

    std::string Get(const std::string& name) const {
        std::ifstream in(folder / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Every file name in the folder, so that a leftover temporary file shows.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path folder;
    StdFileSystem files;
};

TEST_F(StdFileSystemTest, FileExistsOnlyForFiles) {
    Put("a.csv", "x");
    fs::create_directory(folder / "dir");
    EXPECT_TRUE(files.FileExists(PathOf("a.csv")));
    EXPECT_FALSE(files.FileExists(PathOf("dir")));
    EXPECT_FALSE(files.FileExists(PathOf("none.csv")));
}

TEST_F(StdFileSystemTest, WritesReplaceTheWholeFileAndLeaveNothingBeside) {
    Put("a.csv", "a much longer old content");
    // Eight bytes are given with an explicit length, because the zero bytes inside would end a
    // plain C string.
    const std::string bytes(
        "\xFF\xFE"
        "a\0\r\0\n\0",
        8);
    files.WriteWholeFile(PathOf("a.csv"), bytes);
    EXPECT_EQ(files.ReadWholeFile(PathOf("a.csv")), bytes);
    files.WriteWholeFile(PathOf("new.ini"), "");
    EXPECT_EQ(Get("new.ini"), "");
    // Only the two targets remain, so neither save left a temporary file beside them.
    EXPECT_EQ(Names(), (std::vector<std::string>{"a.csv", "new.ini"}));
}

TEST_F(StdFileSystemTest, ReadOnlyTargetGivesTheCreationErrorAndStaysWhole) {
    Put("a.csv", "old");
    fs::permissions(folder / "a.csv",
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    try {
        files.WriteWholeFile(PathOf("a.csv"), "new");
        FAIL() << "no error";
    } catch (const PlatformError& error) {
        EXPECT_EQ(
            error.Message().rfind(u"ファイル \"" + PathOf("a.csv") + u"\" を作成できません。", 0),
            0u);
        // The message must go on past the prefix, which means the system's reason follows it.
        EXPECT_GT(error.Message().size(),
                  (u"ファイル \"" + PathOf("a.csv") + u"\" を作成できません。").size());
    }
    EXPECT_EQ(Get("a.csv"), "old");
    EXPECT_EQ(Names(), std::vector<std::string>{"a.csv"});
}

TEST_F(StdFileSystemTest, MissingFolderGivesTheCreationErrorNamingTheTarget) {
    // No folder named gone is ever made, so the target's parent is missing.
    const std::u16string path = PathOf("gone") + u"/a.csv";
    try {
        files.WriteWholeFile(path, "new");
        FAIL() << "no error";
    } catch (const PlatformError& error) {
        EXPECT_EQ(error.Message().rfind(u"ファイル \"" + path + u"\" を作成できません。", 0), 0u);
    }
}

TEST_F(StdFileSystemTest, UnopenableFileGivesTheOpenErrorWithTheSystemText) {
    const std::u16string path = PathOf("gone") + u"/a.csv";
    try {
        files.ReadWholeFile(path);
        FAIL() << "no error";
    } catch (const PlatformError& error) {
        // Unlike the creation error, the open error does not quote the path. The system's text
        // follows a space, and the whole message ends with a space.
        const std::u16string head = u"ファイル " + path + u" は開けません。 ";
        EXPECT_EQ(error.Message().rfind(head, 0), 0u);
        EXPECT_GT(error.Message().size(), head.size() + 1) << "the system's text is missing";
        EXPECT_EQ(error.Message().back(), u' ');
    }
}

// A named pipe where the rule file belongs must not hold the start until someone writes into it.
TEST_F(StdFileSystemTest, NamedPipeIsNoFileToRead) {
    // Opening a named pipe to read could wait for a writer. So FileExists must say no, PathExists
    // yes, and the read must throw rather than hang.
    ASSERT_EQ(::mkfifo((folder / "StringRep.csv").c_str(), 0600), 0);
    EXPECT_FALSE(files.FileExists(PathOf("StringRep.csv")));
    EXPECT_TRUE(files.PathExists(PathOf("StringRep.csv")));
    EXPECT_THROW(files.ReadWholeFile(PathOf("StringRep.csv")), PlatformError);
}

// Leftovers of crashed saves take the temporary names; past a hundred of them the search stops
// with the creation error instead of going on for ever.
TEST_F(StdFileSystemTest, TemporaryNameSearchIsBounded) {
    Put("StringRep.csv", "old");
    Put("StringRep.csv.tmp", "");
    // Together with the plain .tmp name, .1.tmp to .99.tmp fill all hundred candidate names, so
    // the search runs out.
    for (int attempt = 1; attempt < 100; ++attempt) {
        Put("StringRep.csv." + std::to_string(attempt) + ".tmp", "");
    }
    try {
        files.WriteWholeFile(PathOf("StringRep.csv"), "new");
        FAIL() << "no error";
    } catch (const PlatformError& error) {
        EXPECT_EQ(error.Message().rfind(
                      u"ファイル \"" + PathOf("StringRep.csv") + u"\" を作成できません。", 0),
                  0u);
    }
    EXPECT_EQ(Get("StringRep.csv"), "old");
    // 101 names: the target, the hundred files in the way and nothing more, so the failed save
    // left no file behind.
    EXPECT_EQ(Names().size(), 101u);
}

TEST_F(StdFileSystemTest, CopyKeepsABackupBesideTheFile) {
    Put("StringRep.csv", "rules");
    // The copy leaves the source as it was; both files end up with the same bytes.
    CopyWholeFile(files, PathOf("StringRep.csv"), PathOf("StringRep.csv.bak"));
    EXPECT_EQ(Get("StringRep.csv.bak"), "rules");
    EXPECT_EQ(Get("StringRep.csv"), "rules");
}

}  // namespace
}  // namespace pomvane
