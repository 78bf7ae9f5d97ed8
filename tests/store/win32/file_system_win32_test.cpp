/*
 * Tests the Win32 file layer and the code page converter against real files in the temporary
 * folder, not against fakes. Each test gets a fresh folder named after itself, with a Japanese
 * prefix so wide paths are exercised. Put and Get write and read raw bytes past the code under
 * test, and FileCount checks afterwards that no temporary file was left behind. Error tests
 * compare the full PlatformError text: the program's own wording followed by the system message
 * for the Win32 error code.
 */
#include "store/win32/file_system_win32.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "base/platform_error.h"
#include "base/win32/system_message.h"
#include "base/win32/wide_text.h"
#include "store/leftover_files.h"
#include "store/rule_file.h"
#include "store/settings.h"
#include "store/win32/ansi_code_page_win32.h"

namespace pomvane {
namespace {

namespace fs = std::filesystem;

// A fresh folder with a Japanese name under the temporary folder, removed afterwards.
class FileSystemWin32Test : public ::testing::Test {
protected:
    // The test name is part of the folder name, so no two tests share a folder, and remove_all
    // first clears whatever an interrupted earlier run left there.
    void SetUp() override {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Widening one char at a time into a u16string only keeps the text because gtest test
        // names are plain ASCII identifiers.
        folder = fs::temp_directory_path() /
                 (u"pomvane 規則 " + std::u16string(name.begin(), name.end()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }

    // A read-only entry, such as the one the read-only test leaves, could make remove_all fail, so
    // each top-level entry is set back to normal attributes first.
    void TearDown() override {
        for (const auto& entry : fs::directory_iterator(folder)) {
            SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
        }
        fs::remove_all(folder);
    }

    std::u16string Dir() const { return folder.u16string() + u"\\"; }
    std::u16string PathOf(const std::u16string& name) const { return Dir() + name; }

    void Put(const std::u16string& name, const std::string& bytes) const {
        std::ofstream(folder / name, std::ios::binary) << bytes;
    }

    std::string Get(const std::u16string& name) const {
        std::ifstream in(folder / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    size_t FileCount() const {
        // Counts every entry, folders included, so a stray temporary folder would fail the checks
        // as well.
        return static_cast<size_t>(std::distance(fs::directory_iterator(folder), {}));
    }

    // Expects `action` to raise exactly `message`.
    template <typename Action>
    void ExpectError(Action action, const std::u16string& message) {
        // A PlatformError with the wrong text fails through EXPECT_EQ, and any other exception
        // escapes and fails the test. If nothing is thrown, ADD_FAILURE records the failure and
        // lets the test go on.
        try {
            action();
            ADD_FAILURE() << "no error";
        } catch (const PlatformError& error) {
            EXPECT_EQ(error.Message(), message);
        }
    }

    fs::path folder;
    FileSystemWin32 files;
    AnsiCodePageWin32 ansi;
};

TEST_F(FileSystemWin32Test, RuleFileHeldOpenForWritingGivesTheOpenError) {
    Put(kRuleFileName, "\xFF\xFE");
    const std::u16string path = PathOf(kRuleFileName);
    // The handle allows others to read and write but asks for write access itself. A loader whose
    // share mode refuses other writers therefore gets ERROR_SHARING_VIOLATION when it opens the
    // file.
    const HANDLE writer = CreateFileW(Wide(path), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);

    ExpectError(
        [&] { LoadRuleFile(path, files, ansi); },
        u"ファイル " + path + u" は開けません。 " + SystemMessage(ERROR_SHARING_VIOLATION) + u" ");
    // The handle is closed only after the check, so the file stays locked for the whole load.
    CloseHandle(writer);
}

TEST_F(FileSystemWin32Test, ReadOnlyTargetGivesTheCreationErrorAndStaysWhole) {
    Put(kRuleFileName, "old rules");
    const std::u16string path = PathOf(kRuleFileName);
    // On a read-only target the save fails with ERROR_ACCESS_DENIED. The old bytes must survive,
    // and the temporary file made for the save must be gone.
    ASSERT_TRUE(SetFileAttributesW(Wide(path), FILE_ATTRIBUTE_READONLY));

    const std::vector<RuleFields> lines(3);
    ExpectError(
        [&] { SaveRuleFile(lines, path, files); },
        u"ファイル \"" + path + u"\" を作成できません。" + SystemMessage(ERROR_ACCESS_DENIED));
    EXPECT_EQ(Get(kRuleFileName), "old rules");
    EXPECT_EQ(FileCount(), 1u) << "a temporary file was left behind";
}

TEST_F(FileSystemWin32Test, TargetOpenElsewhereIsNotReplaced) {
    Put(kSettingsFileName, "[Window]\r\n");
    const std::u16string path = PathOf(kSettingsFileName);
    // The reader's share mode leaves out FILE_SHARE_DELETE, so Windows refuses to delete or
    // replace the file while this handle is open.
    const HANDLE reader = CreateFileW(Wide(path), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    EXPECT_THROW(files.WriteWholeFile(path, "new"), PlatformError);
    CloseHandle(reader);
    EXPECT_EQ(Get(kSettingsFileName), "[Window]\r\n");
    EXPECT_EQ(FileCount(), 1u);
}

TEST_F(FileSystemWin32Test, MissingFolderGivesTheCreationErrorNamingTheTarget) {
    // The folder "gone" does not exist. Because the system text differs from one Windows build to
    // another, only the message prefix is compared, plus a check that some text follows it.
    const std::u16string path = Dir() + u"gone\\" + kRuleFileName;
    try {
        files.WriteWholeFile(path, "x");
        FAIL() << "no error";
    } catch (const PlatformError& error) {
        const std::u16string head = u"ファイル \"" + path + u"\" を作成できません。";
        EXPECT_EQ(error.Message().rfind(head, 0), 0u);
        EXPECT_GT(error.Message().size(), head.size()) << "the system's text is missing";
    }
}

// A crash's leftover holds the first temporary name; the next save goes on under another, and the
// next start removes both kinds of leftover and nothing else.
TEST_F(FileSystemWin32Test, LeftoversNeitherBlockASaveNorOutliveTheNextStart) {
    Put(u"StringRep.csv.tmp", "half a save");
    Put(u"pmv1A2B.tmp", "an older version's");
    Put(u"notes.tmp", "mine");
    // A folder takes up another name a save might pick for its temporary file, so the save must
    // step past both it and the crash leftover.
    fs::create_directory(folder / u"StringRep.csv.1.tmp");
    files.WriteWholeFile(PathOf(kRuleFileName), "new");
    EXPECT_EQ(Get(kRuleFileName), "new");
    EXPECT_EQ(Get(u"StringRep.csv.tmp"), "half a save");

    // FileNames lists files only, so the folder made above never appears. The order is not fixed,
    // so the names are sorted before comparing.
    std::vector<std::u16string> names = files.FileNames(Dir());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::u16string>{u"StringRep.csv", u"StringRep.csv.tmp",
                                                  u"notes.tmp", u"pmv1A2B.tmp"}));

    RemoveLeftoverTempFiles(files, Dir());
    names = files.FileNames(Dir());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::u16string>{u"StringRep.csv", u"notes.tmp"}));
    // RemoveFile returns false for a name that is no longer there.
    EXPECT_FALSE(files.RemoveFile(PathOf(u"pmv1A2B.tmp")));
}

TEST_F(FileSystemWin32Test, FileExistsOnlyForFiles) {
    Put(u"a.csv", "x");
    EXPECT_TRUE(files.FileExists(PathOf(u"a.csv")));
    // Both a folder and a missing path count as not existing.
    EXPECT_FALSE(files.FileExists(folder.u16string()));
    EXPECT_FALSE(files.FileExists(PathOf(u"none.csv")));
}

TEST_F(FileSystemWin32Test, RulesAndSettingsRoundTripThroughRealFiles) {
    const std::vector<RuleFields> lines = {
        {u" ", u"クリップ 文字", u"置換, \"後\"", u"途中", u"有効"},
        {u" ", u"\u3000全角\u3000", u"\U0002000B", u"完全", u"無効"},
        {u"", u"", u"", u"", u""}};
    const std::u16string rulePath = RuleFilePath(Dir());
    SaveRuleFile(lines, rulePath, files);
    // The second save replaces an existing file rather than creating a new one.
    SaveRuleFile(lines, rulePath, files);  // over an existing file too

    const std::optional<std::vector<RuleFields>> loaded = LoadRuleFile(rulePath, files, ansi);
    ASSERT_TRUE(loaded.has_value());
    ASSERT_EQ(loaded->size(), 3u);
    EXPECT_EQ((*loaded)[0], lines[0]);
    EXPECT_EQ((*loaded)[1], lines[1]);
    // The all-empty line comes back with a single space in every field.
    EXPECT_EQ((*loaded)[2], (RuleFields{u" ", u" ", u" ", u" ", u" "}));

    WindowSettings settings;
    // A negative top and a left of 1920 are kept, as a window can sit partly off screen or on a
    // second monitor.
    settings.top = -8;
    settings.left = 1920;
    settings.height = 305;
    settings.width = 708;
    settings.columnWidths = {310, 320, 90, 80};
    const std::u16string settingsPath = SettingsFilePath(Dir());
    WriteSettings(settingsPath, files, ansi, settings);
    WindowSettings read;
    ReadSettings(settingsPath, files, ansi, read);
    EXPECT_EQ(read, settings);
    // The program writes ASCII; a new file carries a mark only when the ANSI code page is UTF-8.
    EXPECT_EQ(Get(kSettingsFileName).rfind(ansi.IsUtf8() ? "\xEF\xBB\xBF[Window]" : "[Window]", 0),
              0u);
    // Exactly two files remain, the rule file and the settings file, with no temporary file beside
    // them.
    EXPECT_EQ(FileCount(), 2u);
}

TEST(AnsiCodePageWin32Test, FollowsTheSystemCodePage) {
    const AnsiCodePageWin32 ansi;
    // A default-constructed converter uses the code page that GetACP reports.
    EXPECT_EQ(ansi.IsUtf8(), GetACP() == CP_UTF8);
    EXPECT_EQ(ansi.Decode("Top=100\r\n"), u"Top=100\r\n");
    EXPECT_EQ(ansi.Encode(u"Width1=300"), "Width1=300");
    // Bytes are never refused, whatever the code page makes of them.
    EXPECT_FALSE(ansi.Decode("\x80\x81\xFF").empty());
}

// Small pieces stand in for the INT_MAX limit of one conversion call: the seams must not change
// a character, and a text converts to the same whatever the piece size.
TEST(AnsiCodePageWin32Test, LongTextsConvertInPiecesWithoutChangingACharacter) {
    // Shift-JIS: "株式会社,abc" CR LF "あい" CR LF "株式会社"
    const std::string sjis =
        "\x8A\x94\x8E\xAE\x89\xEF\x8E\xD0,"
        "abc\r\n\x82\xA0\x82\xA2\r\n\x8A\x94\x8E\xAE\x89\xEF\x8E\xD0";
    const std::u16string text = u"株式会社,abc\r\nあい\r\n株式会社";
    // The largest piece size, 64, is longer than the whole text, so that case converts in a single
    // call. The smaller sizes put seams inside the text.
    for (size_t chunk : {9u, 10u, 13u, 64u}) {
        // The arguments are the code page number and the piece size in bytes.
        const AnsiCodePageWin32 shiftJis(932, chunk);
        EXPECT_EQ(shiftJis.Decode(sjis), text) << chunk;
        EXPECT_EQ(shiftJis.Encode(text), sjis) << chunk;
    }
    // With 7-byte pieces, the 9-byte encoding of "a", the four-byte character, "b" and the
    // three-byte character must be cut at least once.
    const AnsiCodePageWin32 utf8(CP_UTF8, 7);
    EXPECT_EQ(utf8.Encode(u"a\U0001F600b株"),
              "a\xF0\x9F\x98\x80"
              "b\xE6\xA0\xAA");
    EXPECT_EQ(utf8.Decode("a\xF0\x9F\x98\x80,b\xE6\xA0\xAA"), u"a\U0001F600,b株");
}

TEST(AnsiCodePageWin32Test, BytesThatCannotBeConvertedWholeRaiseTheMappingError) {
    const std::u16string mapping =
        u"Unicode 文字のマッピングがターゲットのマルチバイト コード ページに存在しません";
    // No byte in a piece where it could be cut.
    EXPECT_THROW(AnsiCodePageWin32(932, 4).Decode("\x82\xA0\x82\xA2\x82\xA0"), PlatformError);
    // A code page the system does not have.
    try {
        // A piece size of 1u << 30 keeps the text in a single piece, so the only failure left is
        // the code page the system does not have.
        AnsiCodePageWin32(12345, 1u << 30).Decode("abc");
        FAIL() << "no error";
    } catch (const PlatformError& error) {
        EXPECT_EQ(error.Message(), mapping);
    }
    EXPECT_THROW(AnsiCodePageWin32(12345, 1u << 30).Encode(u"abc"), PlatformError);
}

}  // namespace
}  // namespace pomvane
