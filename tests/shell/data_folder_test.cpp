/*
 * Checks MakeDataFolder against fakes. The fake shell yields the roaming path, and the fake
 * folders hold which directories and files exist and record every creation and existence test.
 * Each table case gives the starting directories and files and expects the result, the creations
 * in order and the path UserDataDir then records. Two more tests show that a lookup with no path
 * clears a path recorded earlier and that the given name becomes the last level below the maker
 * folder.
 */
#include "shell/data_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/utf8.h"
#include "fakes/fake_folders.h"

namespace pomvane {
namespace {

using fakes::FakeConfigFolder;
using fakes::FakeFolders;

const std::u16string kRoaming = u"C:\\Users\\u1\\AppData\\Roaming";
const std::u16string kBase = kRoaming + u"\\Ardel Project";
// The data folder is two levels below roaming; a recorded path adds a trailing backslash, as in
// kDir + "\\".
const std::u16string kDir = kBase + u"\\Pomvane";

// creations lists the directories the code makes, in order. exists is the result. An empty
// userDataDir means no path is recorded.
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
    FakeConfigFolder shell;
    shell.roaming = c.roaming;
    FakeFolders folders;
    folders.dirs.insert(c.dirs.begin(), c.dirs.end());
    folders.files.insert(c.files.begin(), c.files.end());

    EXPECT_EQ(MakeDataFolder(shell, folders, u"Pomvane"), c.exists);
    EXPECT_EQ(folders.creations, c.creations);
    EXPECT_EQ(UserDataDir(), c.userDataDir) << EncodeUtf8(UserDataDir());
    // Only a recorded path has a final test to look at.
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
    FakeConfigFolder shell;
    shell.roaming = kRoaming;
    FakeFolders folders;
    folders.dirs.insert(kRoaming);
    ASSERT_TRUE(MakeDataFolder(shell, folders, u"Pomvane"));

    shell.roaming.clear();
    // Once the first call has recorded a path, an empty lookup fails and clears it.
    EXPECT_FALSE(MakeDataFolder(shell, folders, u"Pomvane"));
    EXPECT_EQ(UserDataDir(), u"");
    // The count is still the 2 from the first call, so the second call made nothing.
    EXPECT_EQ(folders.creations.size(), 2u);
}

TEST(MakeDataFolder, UsesTheGivenNameBelowTheMakerFolder) {
    FakeConfigFolder shell;
    shell.roaming = kRoaming;
    FakeFolders folders;
    folders.dirs.insert(kRoaming);
    EXPECT_TRUE(MakeDataFolder(shell, folders, u"別名"));
    EXPECT_EQ(UserDataDir(), kBase + u"\\別名\\");
}

}  // namespace
}  // namespace pomvane
