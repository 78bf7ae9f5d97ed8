/*
 * Exercises the file system over real files, in a scratch folder under the system's temporary
 * folder that is named after the running test. Setup clears and recreates the folder; teardown
 * gives each entry back owner write permission before removing everything, so a file a test made
 * read-only does not stop the cleanup. Put and Get write and read raw bytes beside StdFileSystem,
 * so each test can compare what the class wrote with what is really on disk, and Names lists the
 * folder to catch leftover temporary files.
 */
#include "store/std_file_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/platform_error.h"

namespace pomvane {
namespace {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed afterwards.
class StdFileSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = fs::temp_directory_path() / ("pomvane-store-" + std::string(info->name()));
        // Clears a folder that an earlier run of the same test may have left behind.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }

    void TearDown() override {
        // Errors are collected instead of thrown, so cleanup never fails a test that has already
        // run.
        std::error_code ignored;
        for (const auto& entry : fs::directory_iterator(folder, ignored)) {
            fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add, ignored);
        }
        fs::remove_all(folder, ignored);
    }

    std::u16string PathOf(const std::string& name) const { return (folder / name).u16string(); }

    void Put(const std::string& name, const std::string& bytes) const {
        // Binary mode keeps CR, LF and zero bytes exactly as given.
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

// A folder at the path and a missing path both count as no file.
TEST_F(StdFileSystemTest, FileExistsOnlyForFiles) {
    Put("a.csv", "x");
    fs::create_directory(folder / "dir");
    EXPECT_TRUE(files.FileExists(PathOf("a.csv")));
    EXPECT_FALSE(files.FileExists(PathOf("dir")));
    EXPECT_FALSE(files.FileExists(PathOf("none.csv")));
}

// A shorter write truncates the old content, zero bytes and a UTF-16 mark pass through unchanged,
// an empty write creates an empty file, and no temporary file stays beside the targets.
TEST_F(StdFileSystemTest, WritesReplaceTheWholeFileAndLeaveNothingBeside) {
    Put("a.csv", "a much longer old content");
    const std::string bytes(
        "\xFF\xFE"
        "a\0\r\0\n\0",
        8);
    files.WriteWholeFile(PathOf("a.csv"), bytes);
    EXPECT_EQ(files.ReadWholeFile(PathOf("a.csv")), bytes);
    files.WriteWholeFile(PathOf("new.ini"), "");
    EXPECT_EQ(Get("new.ini"), "");
    EXPECT_EQ(Names(), (std::vector<std::string>{"a.csv", "new.ini"}));
}

// With every write permission removed the write fails with the creation error naming the path, and
// the old content stays as it was.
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
        // The message is longer than its head, so the system's own text follows it.
        EXPECT_GT(error.Message().size(),
                  (u"ファイル \"" + PathOf("a.csv") + u"\" を作成できません。").size());
    }
    EXPECT_EQ(Get("a.csv"), "old");
    EXPECT_EQ(Names(), std::vector<std::string>{"a.csv"});
}

// A missing folder in the path also gives the creation error, naming the full target path.
TEST_F(StdFileSystemTest, MissingFolderGivesTheCreationErrorNamingTheTarget) {
    const std::u16string path = PathOf("gone") + u"/a.csv";
    try {
        files.WriteWholeFile(path, "new");
        FAIL() << "no error";
    } catch (const PlatformError& error) {
        EXPECT_EQ(error.Message().rfind(u"ファイル \"" + path + u"\" を作成できません。", 0), 0u);
    }
}

// Reading has its own message: the path without quotes, then the system's text, ending in a space.
TEST_F(StdFileSystemTest, UnopenableFileGivesTheOpenErrorWithTheSystemText) {
    const std::u16string path = PathOf("gone") + u"/a.csv";
    try {
        files.ReadWholeFile(path);
        FAIL() << "no error";
    } catch (const PlatformError& error) {
        const std::u16string head = u"ファイル " + path + u" は開けません。 ";
        EXPECT_EQ(error.Message().rfind(head, 0), 0u);
        EXPECT_GT(error.Message().size(), head.size() + 1) << "the system's text is missing";
        EXPECT_EQ(error.Message().back(), u' ');
    }
}

// CopyWholeFile goes through the given file system and copies the bytes to the new name, leaving
// the source as it was.
TEST_F(StdFileSystemTest, CopyKeepsABackupBesideTheFile) {
    Put("StringRep.csv", "rules");
    CopyWholeFile(files, PathOf("StringRep.csv"), PathOf("StringRep.csv.bak"));
    EXPECT_EQ(Get("StringRep.csv.bak"), "rules");
    EXPECT_EQ(Get("StringRep.csv"), "rules");
}

}  // namespace
}  // namespace pomvane
