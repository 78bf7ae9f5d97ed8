/*
 * Runs MakeDataFolder and StdFolders on the real file system, below a temporary folder per test,
 * with a config lookup that joins paths with "/". It checks both folder levels and the single
 * trailing separator. It also checks the failure when a file takes the maker folder's name, and
 * that CreateDir and DirectoryExists work on one level only and follow symbolic links.
 */
#include "shell/std_folders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/utf8.h"
#include "shell/data_folder.h"

namespace pomvane {
namespace {

namespace fs = std::filesystem;

// A lookup that names a real folder, with the separator of systems that join paths with "/".
class SlashConfigFolder : public ConfigFolderPort {
public:
    explicit SlashConfigFolder(std::u16string path) : path_(std::move(path)) {}
    std::u16string RoamingConfigFolder() override { return path_; }
    char16_t PathSeparator() const override { return u'/'; }

private:
    std::u16string path_;
};

class StdFoldersTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Named after the test so that cases running side by side get separate roots; anything an
        // earlier run left there is removed first.
        root = fs::temp_directory_path() / ("pomvane-folders-" + std::string(info->name()));
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override {
        std::error_code ignored;
        // The error_code form keeps a cleanup failure from throwing out of TearDown.
        fs::remove_all(root, ignored);
    }
    // The lenient decode turns the root's bytes into the UTF-16 paths that the code under test
    // takes.
    std::u16string Root() const { return DecodeUtf8Lenient(root.string()); }

    fs::path root;
    StdFolders folders;
};

TEST_F(StdFoldersTest, MakesBothLevelsWithSlashesAndEndsInOneSlash) {
    SlashConfigFolder shell(Root());
    ASSERT_TRUE(MakeDataFolder(shell, folders, u"Pomvane"));
    EXPECT_EQ(UserDataDir(), Root() + u"/Ardel Project/Pomvane/");
    EXPECT_TRUE(fs::is_directory(root / "Ardel Project" / "Pomvane"));
    // A second run finds both and yields the same path.
    ASSERT_TRUE(MakeDataFolder(shell, folders, u"Pomvane"));
    EXPECT_EQ(UserDataDir(), Root() + u"/Ardel Project/Pomvane/");
}

TEST_F(StdFoldersTest, AFileInThePlaceOfTheMakerFolderLeavesNoDataFolder) {
    std::ofstream(root / "Ardel Project") << "x";
    SlashConfigFolder shell(Root());
    EXPECT_FALSE(MakeDataFolder(shell, folders, u"Pomvane"));
    EXPECT_FALSE(folders.DirectoryExists(Root() + u"/Ardel Project"));
}

TEST_F(StdFoldersTest, CreatesOneLevelOnlyAndFollowsLinks) {
    // The parent is missing, so this shows that CreateDir makes no parent levels.
    folders.CreateDir(Root() + u"/missing/child");
    EXPECT_FALSE(fs::exists(root / "missing"));

    fs::create_directory(root / "target");
    std::error_code error;
    fs::create_directory_symlink(root / "target", root / "link", error);
    // Windows grants symbolic links only to some accounts; the Linux lane always checks them.
    if (error) GTEST_SKIP() << "no symbolic links here: " << error.message();
    fs::create_directory_symlink(root / "gone", root / "dangling");
    EXPECT_TRUE(folders.DirectoryExists(Root() + u"/link"));
    // The link's target was never made, so following it finds no folder.
    EXPECT_FALSE(folders.DirectoryExists(Root() + u"/dangling"));
}

}  // namespace
}  // namespace pomvane
