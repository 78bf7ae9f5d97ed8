#include "shell/data_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/utf8.h"
#include "fakes/fake_folders.h"

namespace pomvane {
namespace {

using fakes::FakeFolders;
using fakes::FakeShellFolders;

const std::u16string kRoaming = u"C:\\Users\\u1\\AppData\\Roaming";
const std::u16string kBase = kRoaming + u"\\Ardel Project";
const std::u16string kDir = kBase + u"\\Pomvane";

TEST(GetSpecialFolder, AsksForTheIdentifierAtEachTableIndex) {
    FakeShellFolders shell;
    std::u16string path;
    for (std::uint8_t i = 0; i < 6; ++i) GetSpecialFolder(shell, i, path);
    EXPECT_EQ(shell.lookups, (std::vector<int>{0x05, 0x1A, 0x1C, 0x23, 0x27, 0x2E}));
}

TEST(GetSpecialFolder, CutsTheBufferAtItsFirstNul) {
    FakeShellFolders shell;
    shell.paths[0x1A] = kRoaming;
    shell.paths[0x1A].append(u"\0stale", 6);
    std::u16string path = u"old";
    GetSpecialFolder(shell, kRoamingAppDataIndex, path);
    EXPECT_EQ(path, kRoaming);

    // A failed lookup leaves a NUL at the start of the buffer.
    GetSpecialFolder(shell, 0, path);
    EXPECT_EQ(path, u"");
}

TEST(GetSpecialFolder, AnIndexBeyondTheTableYieldsNoPathAndAsksNothing) {
    FakeShellFolders shell;
    std::u16string path = u"old";
    GetSpecialFolder(shell, 6, path);
    EXPECT_EQ(path, u"");
    EXPECT_TRUE(shell.lookups.empty());
}

struct FolderCase {
    const char* name;
    std::u16string roaming;  // what the lookup yields
    std::vector<std::u16string> dirs;
    std::vector<std::u16string> files;
    bool exists;
    std::vector<std::u16string> creations;
    std::u16string userDataDir;
};

void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }

class MakeDataFolderCases : public ::testing::TestWithParam<FolderCase> {};

TEST_P(MakeDataFolderCases, CreatesMissingLevelsAndTrustsOnlyTheFinalTest) {
    const FolderCase& c = GetParam();
    FakeShellFolders shell;
    shell.paths[0x1A] = c.roaming;
    FakeFolders folders;
    folders.dirs.insert(c.dirs.begin(), c.dirs.end());
    folders.files.insert(c.files.begin(), c.files.end());

    EXPECT_EQ(MakeDataFolder(shell, folders, u"Pomvane"), c.exists);
    EXPECT_EQ(folders.creations, c.creations);
    EXPECT_EQ(UserDataDir(), c.userDataDir) << EncodeUtf8(UserDataDir());
    if (!c.userDataDir.empty()) {
        // The final test is made on the path as recorded, trailing backslash included.
        ASSERT_FALSE(folders.existenceTests.empty());
        EXPECT_EQ(folders.existenceTests.back(), c.userDataDir);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, MakeDataFolderCases,
    ::testing::Values(
        FolderCase{"neither_exists", kRoaming, {kRoaming}, {}, true, {kBase, kDir}, kDir + u"\\"},
        FolderCase{"both_exist", kRoaming, {kRoaming, kBase, kDir}, {}, true, {}, kDir + u"\\"},
        FolderCase{
            "maker_folder_exists", kRoaming, {kRoaming, kBase}, {}, true, {kDir}, kDir + u"\\"},
        FolderCase{"file_holds_the_maker_name",
                   kRoaming,
                   {kRoaming},
                   {kBase},
                   false,
                   {kBase, kDir},
                   kDir + u"\\"},
        FolderCase{"roaming_folder_missing", kRoaming, {}, {}, false, {kBase, kDir}, kDir + u"\\"},
        // Going on with the empty path would make "\Ardel Project" at the drive's root.
        FolderCase{"lookup_yields_no_path", u"", {u""}, {}, false, {}, u""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MakeDataFolder, NoPathFromTheLookupClearsAnEarlierDataFolder) {
    FakeShellFolders shell;
    shell.paths[0x1A] = kRoaming;
    FakeFolders folders;
    folders.dirs.insert(kRoaming);
    ASSERT_TRUE(MakeDataFolder(shell, folders, u"Pomvane"));

    shell.paths.clear();
    EXPECT_FALSE(MakeDataFolder(shell, folders, u"Pomvane"));
    EXPECT_EQ(UserDataDir(), u"");
    EXPECT_EQ(folders.creations.size(), 2u);
}

TEST(MakeDataFolder, UsesTheGivenNameBelowTheMakerFolder) {
    FakeShellFolders shell;
    shell.paths[0x1A] = kRoaming;
    FakeFolders folders;
    folders.dirs.insert(kRoaming);
    EXPECT_TRUE(MakeDataFolder(shell, folders, u"別名"));
    EXPECT_EQ(UserDataDir(), kBase + u"\\別名\\");
}

}  // namespace
}  // namespace pomvane
