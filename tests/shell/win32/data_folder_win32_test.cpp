// The data folder on the real file system, below a private temporary folder instead of the
// user's roaming application data.
#include <windows.h>
#include <gtest/gtest.h>
#include <shellapi.h>

#include <string>

#include "base/win32/unique_handle.h"
#include "fakes/fake_folders.h"
#include "shell/data_folder.h"
#include "shell/win32/config_folder_win32.h"
#include "shell/win32/folders_win32.h"

namespace pomvane {
namespace {

// On Windows wchar_t holds UTF-16 units, so the text is reused as char16_t without conversion.
std::u16string FromWide(const wchar_t* text) {
    return std::u16string(reinterpret_cast<const char16_t*>(text));
}

// The pointer stays valid only while the string lives and is not changed.
const wchar_t* Wide(const std::u16string& text) {
    return reinterpret_cast<const wchar_t*>(text.c_str());
}

bool IsFolder(const std::u16string& path) {
    const DWORD attributes = GetFileAttributesW(Wide(path));
    // INVALID_FILE_ATTRIBUTES covers a missing path; a file exists but lacks the directory bit.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// A fresh folder under the system's temporary folder, standing in for the roaming folder; removed
// with everything in it at the end.
class DataFolderWin32 : public ::testing::Test {
protected:
    void SetUp() override {
        wchar_t temp[MAX_PATH + 1] = {};
        ASSERT_NE(GetTempPathW(MAX_PATH + 1, temp), 0u);
        std::u16string base = FromWide(temp);
        // GetTempPathW ends its path in a backslash, which is dropped so that each join below adds
        // exactly one.
        if (!base.empty() && base.back() == u'\\') base.pop_back();
        root = base + u"\\pomvane-shell-test-";
        // The process id keeps parallel test processes apart; CreateDirectoryW below fails on an
        // existing folder, so a leftover root stops the case.
        for (char c : std::to_string(GetCurrentProcessId())) root += static_cast<char16_t>(c);
        roaming = root + u"\\Roaming";
        ASSERT_TRUE(CreateDirectoryW(Wide(root), nullptr));
        ASSERT_TRUE(CreateDirectoryW(Wide(roaming), nullptr));
        shell.roaming = roaming;
    }

    void TearDown() override {
        // SHFileOperationW wants a double-NUL-terminated list.
        std::u16string from = root;
        // This NUL and the string's own terminator form the two that end the list.
        from.push_back(u'\0');
        SHFILEOPSTRUCTW op{};
        op.wFunc = FO_DELETE;
        op.pFrom = Wide(from);
        // Shows no dialogs; the result is not checked, so a failed removal does not fail the test.
        op.fFlags = FOF_NO_UI;
        SHFileOperationW(&op);
    }

    std::u16string root;
    std::u16string roaming;
    fakes::FakeConfigFolder shell;
    FoldersWin32 folders;
};

TEST_F(DataFolderWin32, CreatesBothLevelsThenFindsThemTheSecondTime) {
    ASSERT_TRUE(MakeDataFolder(shell, folders, u"Pomvane"));
    // The maker folder, then the program folder, each followed by a backslash.
    const std::u16string expected = roaming + u"\\Ardel Project\\Pomvane\\";
    EXPECT_EQ(UserDataDir(), expected);
    EXPECT_TRUE(IsFolder(expected));

    EXPECT_TRUE(MakeDataFolder(shell, folders, u"Pomvane"));
    EXPECT_EQ(UserDataDir(), expected);
}

TEST_F(DataFolderWin32, AFileNamedLikeTheMakerFolderMakesItFail) {
    const std::u16string blocker = roaming + u"\\Ardel Project";
    UniqueHandle file(CreateFileW(Wide(blocker), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(file);
    // Closes the file before MakeDataFolder runs, leaving a plain file on disk where the maker
    // folder would go.
    file.Reset();
    EXPECT_FALSE(MakeDataFolder(shell, folders, u"Pomvane"));
    EXPECT_FALSE(IsFolder(blocker));
}

TEST_F(DataFolderWin32, AMissingRoamingFolderIsNotCreated) {
    shell.roaming = roaming + u"\\missing";
    // MakeDataFolder makes only the two levels below the roaming folder, never the roaming folder
    // itself.
    EXPECT_FALSE(MakeDataFolder(shell, folders, u"Pomvane"));
    EXPECT_FALSE(IsFolder(roaming + u"\\missing"));
}

TEST_F(DataFolderWin32, ExistenceTestTakesATrailingBackslashAndRejectsFiles) {
    EXPECT_TRUE(folders.DirectoryExists(roaming));
    EXPECT_TRUE(folders.DirectoryExists(roaming + u"\\"));
    const std::u16string file = roaming + u"\\file.txt";
    UniqueHandle handle(CreateFileW(Wide(file), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(handle);
    handle.Reset();
    EXPECT_FALSE(folders.DirectoryExists(file));
    EXPECT_FALSE(folders.DirectoryExists(roaming + u"\\nothing"));
}

TEST(ConfigFolderWin32, FindsTheRoamingFolderWithoutTrailingBackslashOrNul) {
    ConfigFolderWin32 shell;
    const std::u16string path = shell.RoamingConfigFolder();
    // A real lookup on the machine running the test; it has to name an existing folder.
    ASSERT_FALSE(path.empty());
    EXPECT_NE(path.back(), u'\\');
    EXPECT_EQ(path.find(u'\0'), std::u16string::npos);
    EXPECT_TRUE(IsFolder(path));
}

}  // namespace
}  // namespace pomvane
