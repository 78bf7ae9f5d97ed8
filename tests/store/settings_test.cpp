/*
 * Checks how the window's bounds, maximised state and four column widths are read from and written
 * to the settings file, using a fake file system held in memory and a Latin-1 ANSI code page. Each
 * test fills the fake's file map at one path, calls ReadSettings or WriteSettings, then inspects
 * the settings or the bytes left at that path. Reads start from the designed window, so a value
 * the file lacks keeps its designed value, except the column widths, which fall back to 300.
 * Writing keeps the file's encoding, its other sections and the place of keys already present, and
 * failures come out as PlatformError carrying the platform's message text.
 */
#include "store/settings.h"

#include <gtest/gtest.h>

#include <string>

#include "base/platform_error.h"
#include "fakes/fake_ansi_code_page.h"
#include "fakes/fake_file_system.h"
#include "store/fixture_files.h"

namespace pomvane {
namespace {

using fakes::FakeFileSystem;
using fakes::ReadFixture;

// One path serves every test; the backup tests derive their names from it by appending .bak or
// .1.bak.
const std::u16string kPath = u"C:\\data\\Pomvane.ini";

// The window as designed, before any settings were applied.
WindowSettings Designed() {
    WindowSettings settings;
    settings.top = 0;
    settings.left = 0;
    settings.height = 305;
    settings.width = 708;
    settings.columnWidths = {300, 300, 100, 100};
    return settings;
}

// The state of a window closed while not maximised; every write test saves it, so the expected
// files spell out 100, 200, 300 and 700 for top, left, height and width, and 310, 320, 90 and 80
// for the columns.
WindowSettings Closing() {
    WindowSettings settings;
    settings.top = 100;
    settings.left = 200;
    settings.height = 300;
    settings.width = 700;
    settings.columnWidths = {310, 320, 90, 80};
    return settings;
}

class SettingsTest : public ::testing::Test {
protected:
    // Replaces the file at kPath with the given bytes and reads it over the designed window, so
    // each value the bytes leave out shows as its designed or default value.
    WindowSettings Read(const std::string& bytes) {
        files.files[kPath] = bytes;
        WindowSettings settings = Designed();
        ReadSettings(kPath, files, ansi, settings);
        return settings;
    }

    // Puts the given bytes at kPath, saves the settings over them and returns what was written,
    // which shows how the old content was merged with the new values.
    std::string WriteOver(const std::string& bytes, const WindowSettings& settings) {
        files.files[kPath] = bytes;
        WriteSettings(kPath, files, ansi, settings);
        return files.files[kPath];
    }

    // Files are keyed by path; the tests also mark paths as unreadable, unwritable or folders, and
    // read the count of writes from it.
    FakeFileSystem files;
    // Latin-1 maps each byte to the code point of the same value, so single bytes above 0x7F in
    // the expected files come back unchanged.
    fakes::Latin1CodePage ansi;
};

// The folder argument already ends in a backslash, and the file name is appended without another
// one.
TEST(SettingsFilePathTest, IsTheDataFolderFollowedByTheFileName) {
    EXPECT_EQ(SettingsFilePath(u"C:\\data\\"), u"C:\\data\\Pomvane.ini");
}

// With no file at the path the designed bounds stay, but all four column widths become 300,
// although the designed window had 100 for the last two.
TEST_F(SettingsTest, MissingFileGivesDesignedBoundsNormalStateAndDefaultColumns) {
    WindowSettings settings = Designed();
    ReadSettings(kPath, files, ansi, settings);
    WindowSettings expected = Designed();
    expected.columnWidths = {300, 300, 300, 300};
    EXPECT_EQ(settings, expected);
}

// A new file gets [Window] then [Col], each key on a CRLF line and each section followed by a
// blank line; under Latin-1 no byte-order mark is written, and Normal=1 records a window that was
// not maximised.
TEST_F(SettingsTest, FirstClosingWritesTheWholeFileInAnsiWithoutMark) {
    WriteSettings(kPath, files, ansi, Closing());
    EXPECT_EQ(files.files[kPath],
              "[Window]\r\nNormal=1\r\nTop=100\r\nLeft=200\r\nHeight=300\r\nWidth=700\r\n\r\n"
              "[Col]\r\nWidth1=310\r\nWidth2=320\r\nWidth3=90\r\nWidth4=80\r\n\r\n");
}

// When the ANSI code page is UTF-8 the new file starts with the UTF-8 mark; a maximised closing
// with no earlier file writes Normal=0 and no bounds at all.
TEST_F(SettingsTest, FirstClosingUnderAUtf8CodePageStartsWithTheUtf8Mark) {
    WindowSettings maximised = Closing();
    maximised.maximised = true;
    WriteSettings(kPath, files, Utf8AnsiCodePage(), maximised);
    EXPECT_EQ(files.files[kPath],
              "\xEF\xBB\xBF[Window]\r\nNormal=0\r\n\r\n"
              "[Col]\r\nWidth1=310\r\nWidth2=320\r\nWidth3=90\r\nWidth4=80\r\n\r\n");
}

TEST_F(SettingsTest, SettingsWrittenAreReadBack) {
    WriteSettings(kPath, files, ansi, Closing());
    WindowSettings settings = Designed();
    ReadSettings(kPath, files, ansi, settings);
    EXPECT_EQ(settings, Closing());
}

// The lowercase section name and uppercase TOP key are matched on reading; on writing, TOP is
// updated where it stands and keeps its case, and the other keys follow it.
TEST_F(SettingsTest, SectionAndKeyMatchWithoutCaseAndKeepTheirCase) {
    EXPECT_EQ(Read(ReadFixture("settings/window_lowercase.ini")).top, 50);
    EXPECT_EQ(WriteOver(ReadFixture("settings/window_lowercase.ini"), Closing()),
              "[window]\r\nTOP=100\r\nNormal=1\r\nLeft=200\r\nHeight=300\r\nWidth=700\r\n\r\n"
              "[Col]\r\nWidth1=310\r\nWidth2=320\r\nWidth3=90\r\nWidth4=80\r\n\r\n");
}

// Of the two Top lines, the later one gives the value read and is the only one rewritten; Top=10
// stays above it untouched.
TEST_F(SettingsTest, LastOfDuplicateKeysIsReadAndUpdated) {
    EXPECT_EQ(Read(ReadFixture("settings/duplicate_top.ini")).top, 20);
    EXPECT_EQ(WriteOver(ReadFixture("settings/duplicate_top.ini"), Closing()),
              "[Window]\r\nTop=10\r\nTop=100\r\nLeft=200\r\nNormal=1\r\nHeight=300\r\nWidth=700\r\n"
              "\r\n[Col]\r\nWidth1=310\r\nWidth2=320\r\nWidth3=90\r\nWidth4=80\r\n\r\n");
}

// Sections other than [Window] and [Col] keep their place and content, a line without '='
// included, and a blank line is written after each section.
TEST_F(SettingsTest, OtherSectionsStayInPlaceAndCommentsGo) {
    EXPECT_EQ(WriteOver(ReadFixture("settings/other_sections.ini"), Closing()),
              "[Other]\r\nname=value\r\nbare line\r\nmore=2\r\n\r\n"
              "[Window]\r\nNormal=1\r\nTop=100\r\nLeft=200\r\nHeight=300\r\nWidth=700\r\n\r\n"
              "[Col]\r\nWidth1=310\r\nWidth2=320\r\nWidth3=90\r\nWidth4=80\r\n\r\n"
              "[Later]\r\nx=1\r\n\r\n");
}

// A maximised closing writes Normal=0 but leaves the bounds at those of the last normal closing in
// the fixture, so the next read gives a maximised window with those bounds.
TEST_F(SettingsTest, MaximisedClosingKeepsTheBoundsOfTheLastNormalClosing) {
    WindowSettings maximised = Closing();
    maximised.maximised = true;
    const std::string written = WriteOver(ReadFixture("settings/closed_normal.ini"), maximised);
    EXPECT_EQ(written,
              "[Window]\r\nNormal=0\r\nTop=11\r\nLeft=22\r\nHeight=333\r\nWidth=444\r\n\r\n"
              "[Col]\r\nWidth1=310\r\nWidth2=320\r\nWidth3=90\r\nWidth4=80\r\n\r\n");

    const WindowSettings next = Read(written);
    EXPECT_TRUE(next.maximised);
    EXPECT_EQ(next.top, 11);
    EXPECT_EQ(next.left, 22);
    EXPECT_EQ(next.height, 333);
    EXPECT_EQ(next.width, 444);
}

// One file encoding: the fixture holding it, the mark its bytes start with, and whether its text
// is laid out as UTF-16 little-endian.
struct EncodingCase {
    const char* name;
    const char* fixture;
    std::string mark;
    bool utf16;
};

// Lets gtest name a failing case by its name instead of dumping its bytes.
void PrintTo(const EncodingCase& c, std::ostream* os) { *os << c.name; }

class SettingsEncodingTest : public SettingsTest,
                             public ::testing::WithParamInterface<EncodingCase> {};

// Each fixture holds Top=7 in its own encoding; after a write the whole file, the Japanese value
// in [Other] included, comes back in that same encoding behind the same mark, with Top still first
// where it stood.
TEST_P(SettingsEncodingTest, FileKeepsItsEncoding) {
    const std::u16string text =
        u"[Window]\r\nTop=100\r\nNormal=1\r\nLeft=200\r\nHeight=300\r\nWidth=700\r\n\r\n"
        u"[Other]\r\nname=日本語\r\n\r\n"
        u"[Col]\r\nWidth1=310\r\nWidth2=320\r\nWidth3=90\r\nWidth4=80\r\n\r\n";
    std::string expected = GetParam().mark;
    if (GetParam().utf16) {
        // Each UTF-16 unit is laid out low byte first, as UTF-16LE stores it.
        for (char16_t c : text) {
            expected += static_cast<char>(c & 0xFF);
            expected += static_cast<char>(c >> 8);
        }
    } else {
        // The same text as UTF-8 bytes, for the fixture marked as UTF-8.
        expected +=
            "[Window]\r\nTop=100\r\nNormal=1\r\nLeft=200\r\nHeight=300\r\nWidth=700\r\n\r\n"
            "[Other]\r\nname=\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\r\n\r\n"
            "[Col]\r\nWidth1=310\r\nWidth2=320\r\nWidth3=90\r\nWidth4=80\r\n\r\n";
    }
    EXPECT_EQ(Read(ReadFixture(GetParam().fixture)).top, 7);
    EXPECT_EQ(WriteOver(ReadFixture(GetParam().fixture), Closing()), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Encodings, SettingsEncodingTest,
    ::testing::Values(EncodingCase{"Utf16Le", "settings/utf16le.ini", "\xFF\xFE", true},
                      EncodingCase{"Utf8WithMark", "settings/utf8_bom.ini", "\xEF\xBB\xBF", false}),
    [](const auto& info) { return std::string(info.param.name); });

// A file of one or two lines and the first column width and maximised state it should give.
struct ValueCase {
    const char* name;
    std::string line;
    int width1;
    bool maximised;
};

void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }

class SettingsValueTest : public SettingsTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(SettingsValueTest, AppliesParsedValuesAndDefaultsForTheRest) {
    const WindowSettings settings = Read(GetParam().line);
    EXPECT_EQ(settings.columnWidths[0], GetParam().width1);
    EXPECT_EQ(settings.maximised, GetParam().maximised);
}

// Hex written with 0x or $ is read; trailing letters or an exponent reject the value and leave the
// default 300, while a negative width is passed on. Only Normal=0 maximises: any other number, a
// word or an empty value leaves the window normal.
INSTANTIATE_TEST_SUITE_P(
    Values, SettingsValueTest,
    ::testing::Values(ValueCase{"HexWithZeroX", "[Col]\r\nWidth1=0x64\r\n", 100, false},
                      ValueCase{"HexWithDollar", "[Col]\r\nWidth1=$64\r\n", 100, false},
                      ValueCase{"Suffix", "[Col]\r\nWidth1=100px\r\n", 300, false},
                      ValueCase{"Exponent", "[Col]\r\nWidth1=1e2\r\n", 300, false},
                      ValueCase{"NegativePassedOn", "[Col]\r\nWidth1=-5\r\n", -5, false},
                      ValueCase{"NormalFive", "[Window]\r\nNormal=5\r\n", 300, false},
                      ValueCase{"NormalMinusOne", "[Window]\r\nNormal=-1\r\n", 300, false},
                      ValueCase{"NormalZeroMaximises", "[Window]\r\nNormal=0\r\n", 300, true},
                      ValueCase{"NormalYes", "[Window]\r\nNormal=yes\r\n", 300, false},
                      ValueCase{"NormalEmpty", "[Window]\r\nNormal=\r\n", 300, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A zero byte typed by accident is a blank, as it always was, and not a reason to read the file
// as UTF-16: the other sections and the file's encoding stay.
TEST_F(SettingsTest, StrayZeroByteIsABlankAndKeepsTheOtherSections) {
    // The explicit length keeps the zero byte and what follows it in the string, and the literal
    // is split so that the digits after the zero are not read as part of an octal escape.
    const std::string file(
        "[Mine]\r\nkey=\xE9t\xE9\r\n[Window]\r\nLeft=\0"
        "200\r\n",
        36);
    EXPECT_EQ(Read(file).left, 200);
    const std::string written = WriteOver(file, Closing());
    // These 39 bytes run through Left=200: [Mine] and its Latin-1 value come back as they were, a
    // blank line now ends that section, and the zero byte is gone.
    EXPECT_EQ(written.substr(0, 39), "[Mine]\r\nkey=\xE9t\xE9\r\n\r\n[Window]\r\nLeft=200\r\n");
    EXPECT_EQ(Read(written), Closing());
}

// With no mark, the zero at every other byte makes the file UTF-16LE although its bytes are also
// valid UTF-8; the first 26 bytes, the [W] section through its Name line, are written back
// unchanged.
TEST_F(SettingsTest, UnmarkedUtf16ThatIsAlsoUtf8ReadsAsUtf16) {
    std::string file;
    for (char16_t c : std::u16string(u"[W]\r\nName=\uB2C8\r\n[Col]\r\nWidth1=42\r\n")) {
        file += static_cast<char>(c & 0xFF);
        file += static_cast<char>(c >> 8);
    }
    EXPECT_EQ(Read(file).columnWidths[0], 42);
    EXPECT_EQ(WriteOver(file, Closing()).substr(0, 26), file.substr(0, 26));
}

// An unreadable file makes both calls throw, the read before the settings change and the write
// before any write reaches the fake.
TEST_F(SettingsTest, UnreadableFileRaisesAndLeavesSettingsAndFileAlone) {
    files.files[kPath] = "[Window]\r\nTop=5\r\n";
    files.unreadable.insert(kPath);
    WindowSettings settings = Designed();
    EXPECT_THROW(ReadSettings(kPath, files, ansi, settings), PlatformError);
    EXPECT_EQ(settings, Designed());
    EXPECT_THROW(WriteSettings(kPath, files, ansi, Closing()), PlatformError);
    EXPECT_EQ(files.writes, 0);
}

// A folder where the file should be holds no settings: they read as from no file, and writing
// them gives the creation error.
TEST_F(SettingsTest, FolderAtTheSettingsPathReadsAsNoFileAndCannotBeWritten) {
    files.folders.insert(kPath);
    WindowSettings settings = Designed();
    ReadSettings(kPath, files, ansi, settings);
    WindowSettings expected = Designed();
    expected.columnWidths = {300, 300, 300, 300};
    EXPECT_EQ(settings, expected);
    try {
        WriteSettings(kPath, files, ansi, Closing());
        FAIL() << "no error";
    } catch (const PlatformError& error) {
        // rfind at position 0 tests that the message begins with the creation error naming the
        // path; system text may follow it.
        EXPECT_EQ(error.Message().rfind(u"ファイル \"" + kPath + u"\" を作成できません。", 0), 0u);
    }
    EXPECT_EQ(files.writes, 0);
}

// Behind the UTF-8 mark, an invalid byte fails the read with the code page mapping error, and the
// settings stay as they were.
TEST_F(SettingsTest, InvalidUtf8RaisesTheMappingErrorAndLeavesSettingsAlone) {
    files.files[kPath] = "\xEF\xBB\xBF[Window]\r\nTop=\xFF\r\n";
    WindowSettings settings = Designed();
    try {
        ReadSettings(kPath, files, ansi, settings);
        FAIL() << "no error";
    } catch (const PlatformError& error) {
        EXPECT_EQ(
            error.Message(),
            u"Unicode 文字のマッピングがターゲットのマルチバイト コード ページに存在しません");
    }
    EXPECT_EQ(settings, Designed());
}

// Closing must never be stopped by a file it cannot decode: the file is kept whole beside it, its
// other sections included, and fresh settings are written. An older backup holds bytes the user
// had too, so it stays, and this one takes the next numbered name.
TEST_F(SettingsTest, UndecodableFileIsKeptAsBackupAndClosingWritesFreshSettings) {
    const std::string broken = "\xEF\xBB\xBF[Other]\r\nname=\xFF\r\n[Window]\r\nTop=5\r\n";
    const std::u16string backup = u"C:\\data\\Pomvane.ini.bak";
    files.files[backup] = "an older backup";
    files.files[kPath] = broken;
    WriteSettings(kPath, files, ansi, Closing());
    EXPECT_EQ(files.files[backup], "an older backup");
    // The existing .bak is kept, so the undecodable bytes go whole to the first numbered name,
    // .1.bak.
    EXPECT_EQ(files.files[u"C:\\data\\Pomvane.ini.1.bak"], broken);
    // The fresh file holds only the two sections; [Other] survives only in the backup.
    EXPECT_EQ(files.files[kPath],
              "[Window]\r\nNormal=1\r\nTop=100\r\nLeft=200\r\nHeight=300\r\nWidth=700\r\n\r\n"
              "[Col]\r\nWidth1=310\r\nWidth2=320\r\nWidth3=90\r\nWidth4=80\r\n\r\n");
    EXPECT_EQ(Read(files.files[kPath]), Closing());
}

// When the backup cannot be written the save throws before replacing the settings file, so the
// undecodable original stays and the fake counts no write.
TEST_F(SettingsTest, UndecodableFileStaysWhenItsBackupCannotBeWritten) {
    const std::string broken = "\xEF\xBB\xBF[Window]\r\nTop=\xFF\r\n";
    files.files[kPath] = broken;
    files.unwritable.insert(u"C:\\data\\Pomvane.ini.bak");
    EXPECT_THROW(WriteSettings(kPath, files, ansi, Closing()), PlatformError);
    EXPECT_EQ(files.files[kPath], broken);
    EXPECT_EQ(files.writes, 0);
}

// An unwritable path gives the creation error naming the path, followed by the system's
// access-denied text.
TEST_F(SettingsTest, UnwritableFileRaisesTheCreationError) {
    files.unwritable.insert(kPath);
    try {
        WriteSettings(kPath, files, ansi, Closing());
        FAIL() << "no error";
    } catch (const PlatformError& error) {
        EXPECT_EQ(
            error.Message(),
            u"ファイル \"C:\\data\\Pomvane.ini\" を作成できません。アクセスが拒否されました。");
    }
}

}  // namespace
}  // namespace pomvane
