/*
 * Tests reading and writing the rule file through a fake file system. It loads every supported
 * encoding into rows of five fields, and saves always as UTF-16LE with a mark and CR LF lines. It
 * also covers quoting and line breaks in fields, and how an absent file, a folder, or a failing
 * read or write is reported. A failed load leaves the rows untouched. LoadInto mirrors how the
 * window applies a load. RuleFileTest holds the fake files, a UTF-8 ANSI code page, and whether
 * the last load found a file.
 */
#include "store/rule_file.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "base/platform_error.h"
#include "base/utf8.h"
#include "fakes/fake_ansi_code_page.h"
#include "fakes/fake_file_system.h"
#include "store/fixture_files.h"

namespace pomvane {
namespace {

using Row = RuleFields;
using fakes::FakeFileSystem;
using fakes::ReadFixture;
using fakes::Utf16LeFile;

const std::u16string kPath =
    u"C:\\Users\\u\\AppData\\Roaming\\Ardel Project\\Pomvane\\StringRep.csv";

using Lines = std::vector<Row>;

// The window's load step: the file's lines replace the ones there were when there is a file.
bool LoadInto(Lines& lines, const std::u16string& path, const FileSystem& files,
              const AnsiCodePage& ansi) {
    // An absent file gives nullopt and the lines stay. An error is thrown before the assignment,
    // so a failed load also leaves them as they were.
    std::optional<Lines> loaded = LoadRuleFile(path, files, ansi);
    if (loaded) lines = std::move(*loaded);
    return loaded.has_value();
}

// What the window starts with: three blank lines.
Lines FreshLines() { return Lines(3); }

class RuleFileTest : public ::testing::Test {
protected:
    // Loads `bytes` as the rule file in place of fresh lines.
    Lines LoadBytes(const std::string& bytes) {
        files.files[kPath] = bytes;
        Lines lines = FreshLines();
        // Records whether a file was found, so tests can tell an absent file from an empty one.
        loaded = LoadInto(lines, kPath, files, ansi);
        return lines;
    }

    FakeFileSystem files;
    Utf8AnsiCodePage ansi;
    bool loaded = false;
};

TEST(RuleFilePathTest, IsTheDataFolderFollowedByTheFileName) {
    // The folder argument already ends in a separator; the file name is appended without adding
    // one.
    EXPECT_EQ(RuleFilePath(u"C:\\data\\"), u"C:\\data\\StringRep.csv");
}

struct FixtureCase {
    const char* name;
    const char* file;
    std::vector<Row> rows;
};

void PrintTo(const FixtureCase& c, std::ostream* os) { *os << c.name; }

// The rows that every sample fixture must load to. The third row comes from a hand-written line
// that lacks its leading field, so its fields sit one place left and the last is empty. The fourth
// holds a character beyond the Basic Multilingual Plane, a surrogate pair in UTF-16.
const std::vector<Row> kSampleRows = {
    {u" ", u"abc", u"xyz", u"完全", u"有効"},
    {u" ", u"a b", u"x,y", u"途中", u"無効"},
    {u"say \"hi\"", u"\u3000全角\u3000", u"先頭", u"有効", u""},
    {u" ", u"\U0002000B", u"x", u"途中", u"無効"},
};

class RuleFileFixtureTest : public RuleFileTest,
                            public ::testing::WithParamInterface<FixtureCase> {};

TEST_P(RuleFileFixtureTest, LoadsOneRowPerLine) {
    EXPECT_EQ(LoadBytes(ReadFixture(GetParam().file)), GetParam().rows);
    EXPECT_TRUE(loaded);
}

// A file of zero bytes, or one holding only a mark, still loads as one blank row, not none. Fields
// past the fifth are dropped, and missing ones stay empty.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, RuleFileFixtureTest,
    ::testing::Values(FixtureCase{"Utf16LeWithMark", "rule_file/utf16le_bom.csv", kSampleRows},
                      FixtureCase{"Utf16BeWithMark", "rule_file/utf16be_bom.csv", kSampleRows},
                      FixtureCase{"Utf8WithMark", "rule_file/utf8_bom.csv", kSampleRows},
                      FixtureCase{"NoMarkReadInAnsi", "rule_file/no_bom.csv", kSampleRows},
                      FixtureCase{"ZeroBytesKeepOneBlankRow", "rule_file/empty.csv", {Row{}}},
                      FixtureCase{"MarkOnlyKeepsOneBlankRow", "rule_file/bom_only.csv", {Row{}}},
                      FixtureCase{"NoFinalLineBreak",
                                  "rule_file/no_final_crlf.csv",
                                  {{u" ", u"abc", u"xyz", u"完全", u"有効"},
                                   {u" ", u"def", u"uvw", u"先頭", u"無効"}}},
                      FixtureCase{"BlankMiddleLineIsAnEmptyRow",
                                  "rule_file/blank_middle_line.csv",
                                  {{u" ", u"abc", u"xyz", u"完全", u"有効"},
                                   Row{},
                                   {u" ", u"def", u"uvw", u"先頭", u"無効"}}},
                      FixtureCase{"SevenFieldsKeepFiveAndThreeLeaveTwoEmpty",
                                  "rule_file/seven_and_three_fields.csv",
                                  {{u"a", u"b", u"c", u"d", u"e"}, {u"x", u"y", u"z", u"", u""}}},
                      FixtureCase{"HandWrittenLineWithoutLeadingFieldShiftsLeft",
                                  "rule_file/hand_written.csv",
                                  {{u"abc", u"xyz", u"完全", u"有効", u""}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RuleFileTest, LoadReplacesWhateverTheRowsHeldBefore) {
    files.files[kPath] = ReadFixture("rule_file/seven_and_three_fields.csv");
    // Four rows of old text become exactly the file's two rows, so a load replaces the rows rather
    // than merging into them.
    Lines lines(4, Row{u"old", u"old", u"old", u"old", u"old"});
    LoadInto(lines, kPath, files, ansi);
    EXPECT_EQ(lines,
              (std::vector<Row>{{u"a", u"b", u"c", u"d", u"e"}, {u"x", u"y", u"z", u"", u""}}));
}

// The sample's third line was written by hand without its leading field; the rest is what a
// save writes back for every encoding the file came in.
TEST_F(RuleFileTest, EveryEncodingIsSavedBackAsUtf16Le) {
    // Whatever the source encoding, the saved bytes are the same UTF-16LE file. A field holding a
    // space, a comma or a quote is quoted, with inner quotes doubled. The ideographic space is
    // left bare, and an empty last field is written as nothing.
    for (const char* fixture : {"rule_file/utf16le_bom.csv", "rule_file/utf16be_bom.csv",
                                "rule_file/utf8_bom.csv", "rule_file/no_bom.csv"}) {
        SaveRuleFile(LoadBytes(ReadFixture(fixture)), kPath, files);
        EXPECT_EQ(files.files[kPath],
                  Utf16LeFile({u"\" \",abc,xyz,完全,有効", u"\" \",\"a b\",\"x,y\",途中,無効",
                               u"\"say \"\"hi\"\"\",\u3000全角\u3000,先頭,有効,",
                               u"\" \",\U0002000B,x,途中,無効"}))
            << fixture;
    }
}

TEST_F(RuleFileTest, SavedRuleSettlesAfterOneLoad) {
    // An empty first field is saved empty and loads back as a single space. From then on it saves
    // as a quoted space, so the file stops changing after the first round trip.
    Lines lines = {{u"", u"abc", u"xyz", u"完全", u"有効"}};  // a rule the editor added
    SaveRuleFile(lines, kPath, files);
    EXPECT_EQ(files.files[kPath], Utf16LeFile({u",abc,xyz,完全,有効"}));

    for (int run = 0; run < 2; ++run) {
        lines = LoadBytes(files.files[kPath]);
        SaveRuleFile(lines, kPath, files);
        EXPECT_EQ(files.files[kPath], Utf16LeFile({u"\" \",abc,xyz,完全,有効"})) << run;
    }
}

TEST_F(RuleFileTest, BlankRowsOfTheInitialShapeComeBackAsSingleSpaces) {
    // Blank rows save as bare commas. Loading then reads each empty field between the commas as a
    // single space, and those spaces save quoted.
    SaveRuleFile(FreshLines(), kPath, files);
    EXPECT_EQ(files.files[kPath], Utf16LeFile({u",,,,", u",,,,", u",,,,"}));

    const Lines lines = LoadBytes(files.files[kPath]);
    EXPECT_EQ(lines, Lines(3, Row{u" ", u" ", u" ", u" ", u" "}));
    SaveRuleFile(lines, kPath, files);
    EXPECT_EQ(files.files[kPath],
              Utf16LeFile(std::vector<std::u16string>(3, u"\" \",\" \",\" \",\" \",\" \"")));
}

TEST_F(RuleFileTest, AwkwardTextsSurviveSaveAndLoad) {
    // Leading and trailing blanks, commas, quotes, a lone ideographic space, a pair of quotes, and
    // a character outside the BMP with a combining mark all come back unchanged after one save and
    // one load.
    const std::vector<Row> rows = {
        {u"x", u" lead", u"trail ", u"完全", u"有効"},
        {u"x", u"a,b", u"\"q\"", u"先頭", u"無効"},
        {u"x", u"\u3000", u"\"\"", u"途中", u"有効"},
        {u"x", u"\U0001F600\u3099", u"a, \"b\" ,c", u"途中", u"有効"},
    };
    SaveRuleFile(rows, kPath, files);
    EXPECT_EQ(LoadBytes(files.files[kPath]), rows);
}

// The file is read line by line, so no field may hold a line break: each break in a cell is
// written as one space, and every row comes back as one row.
TEST_F(RuleFileTest, ALineBreakInACellNeverSplitsItsRow) {
    const Lines lines = {{u" ", u"a\r\nb", u"x\ny", u"完全", u"有効"},
                         {u" ", u"p\rq", u"\n\n", u"先頭", u"無効"}};
    SaveRuleFile(lines, kPath, files);
    // CR LF, a lone LF and a lone CR each become one space, so a cell of two LFs is saved as two
    // spaces.
    EXPECT_EQ(files.files[kPath],
              Utf16LeFile({u"\" \",\"a b\",\"x y\",完全,有効", u"\" \",\"p q\",\"  \",先頭,無効"}));
    EXPECT_EQ(LoadBytes(files.files[kPath]).size(), 2u);
}

TEST_F(RuleFileTest, AbsentFileIsNoLoadAndLeavesTheInitialShape) {
    // No file at the path gives nullopt rather than an error, and LoadInto then keeps the fresh
    // rows.
    EXPECT_EQ(LoadRuleFile(kPath, files, ansi), std::nullopt);
    Lines lines = FreshLines();
    EXPECT_FALSE(LoadInto(lines, kPath, files, ansi));
    EXPECT_EQ(lines, FreshLines());
}

// Bytes of a text without a mark, in UTF-16 of either order.
std::string Utf16Bytes(std::u16string_view text, bool bigEndian) {
    // Each 16-bit unit is split into its high and low byte and written in the chosen order; no
    // mark is added.
    std::string bytes;
    for (char16_t c : text) {
        const char high = static_cast<char>(c >> 8);
        const char low = static_cast<char>(c & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

struct FormCase {
    const char* name;
    std::string bytes;
    bool ownForm;
};

void PrintTo(const FormCase& c, std::ostream* os) { *os << c.name; }

class RuleFileFormTest : public RuleFileTest, public ::testing::WithParamInterface<FormCase> {};

// Holds non-ASCII text, so if the load fell back to the ANSI code page, the loaded rows would come
// out different.
const std::u16string kTwoRules = u",abc,X,完全,有効\r\n,一丁目,1丁目,途中,無効\r\n";

// Latin-1 stands for the ANSI code page here, so a guess that fell back to it would show as
// garbled rules.
TEST_P(RuleFileFormTest, FilesWithoutAMarkLoadEveryRuleAndSayTheyAreNotInTheOwnForm) {
    files.files[kPath] = GetParam().bytes;
    const std::optional<LoadedRuleFile> loaded =
        ReadRuleFile(kPath, files, fakes::Latin1CodePage());
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->rows, (std::vector<Row>{{u" ", u"abc", u"X", u"完全", u"有効"},
                                              {u" ", u"一丁目", u"1丁目", u"途中", u"無効"}}));
    // ownForm is true only for UTF-16LE with its mark, the form a save writes. Every other form
    // loads the same rows but reports false.
    EXPECT_EQ(loaded->ownForm, GetParam().ownForm);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, RuleFileFormTest,
    ::testing::Values(FormCase{"Utf16LeWithMark", "\xFF\xFE" + Utf16Bytes(kTwoRules, false), true},
                      FormCase{"Utf16BeWithMark", "\xFE\xFF" + Utf16Bytes(kTwoRules, true), false},
                      FormCase{"Utf8WithMark", "\xEF\xBB\xBF" + EncodeUtf8(kTwoRules), false},
                      FormCase{"Utf16LeWithoutMark", Utf16Bytes(kTwoRules, false), false},
                      FormCase{"Utf16BeWithoutMark", Utf16Bytes(kTwoRules, true), false},
                      FormCase{"Utf8WithoutMark", EncodeUtf8(kTwoRules), false}),
    [](const auto& info) { return std::string(info.param.name); });

struct FailureCase {
    const char* name;
    bool unreadable;
    const char* fixture;
    std::u16string message;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class RuleFileLoadFailureTest : public RuleFileTest,
                                public ::testing::WithParamInterface<FailureCase> {};

TEST_P(RuleFileLoadFailureTest, RaisesAndLeavesTheLines) {
    files.files[kPath] = ReadFixture(GetParam().fixture);
    // The fake refuses to open a path marked unreadable even though its bytes are there.
    if (GetParam().unreadable) files.unreadable.insert(kPath);
    Lines lines = FreshLines();
    // A marked cell shows whether the failed load cleared or replaced the rows.
    lines[1][1] = u"kept";
    try {
        LoadInto(lines, kPath, files, ansi);
        FAIL() << "no error";
    } catch (const PlatformError& error) {
        EXPECT_EQ(error.Message(), GetParam().message);
    }
    EXPECT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1][1], u"kept");
}

// A file held by another program gives the open error with the system's reason. Bytes that are not
// valid UTF-8 give a message of their own without the file name.
INSTANTIATE_TEST_SUITE_P(
    Failures, RuleFileLoadFailureTest,
    ::testing::Values(
        FailureCase{"HeldOpenByAnotherProgram", true, "rule_file/utf16le_bom.csv",
                    u"ファイル " + kPath + u" は開けません。 別のプロセスが使用中です。 "},
        FailureCase{
            "InvalidUtf8", false, "rule_file/invalid_utf8.csv",
            u"Unicode 文字のマッピングがターゲットのマルチバイト コード ページに存在しません"}),
    [](const auto& info) { return std::string(info.param.name); });

// A folder where the rule file belongs is an error at start, where the user sees it, not an absent
// file that no closing could ever write.
TEST_F(RuleFileTest, FolderAtTheRuleFilePathRaisesTheOpenErrorAtTheLoad) {
    // The fake treats the path as a folder. The load raises the same open error as for a held
    // file, and the fresh rows stay.
    files.folders.insert(kPath);
    Lines lines = FreshLines();
    try {
        LoadInto(lines, kPath, files, ansi);
        FAIL() << "no error";
    } catch (const PlatformError& error) {
        EXPECT_EQ(error.Message(),
                  u"ファイル " + kPath + u" は開けません。 別のプロセスが使用中です。 ");
    }
    EXPECT_EQ(lines, FreshLines());
}

TEST_F(RuleFileTest, FailedSaveRaisesTheCreationErrorAndKeepsTheOldFile) {
    files.files[kPath] = "old";
    // The fake refuses writes to this path. The save must raise the creation error with the
    // system's reason and leave the old bytes in place.
    files.unwritable.insert(kPath);
    try {
        SaveRuleFile(FreshLines(), kPath, files);
        FAIL() << "no error";
    } catch (const PlatformError& error) {
        EXPECT_EQ(error.Message(),
                  u"ファイル \"" + kPath + u"\" を作成できません。アクセスが拒否されました。");
    }
    EXPECT_EQ(files.files[kPath], "old");
}

}  // namespace
}  // namespace pomvane
