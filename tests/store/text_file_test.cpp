/*
 * Tests the text codec: DecodeText picks an encoding from a byte-order mark or, without one, from
 * the bytes themselves, EncodeText writes text back in that encoding, and SplitLines breaks
 * decoded text into lines. The encoding DecodeText reports is what a save passes back to
 * EncodeText, so several cases check that the pair gives the original bytes again. Latin-1 serves
 * as the ANSI code page in most cases, and a second mode for unmarked UTF-16 narrows the zero-byte
 * test used for the settings file.
 */
#include "store/text_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/platform_error.h"
#include "fakes/fake_ansi_code_page.h"

namespace pomvane {
namespace {

// Builds a byte string from small ints, so bytes above 0x7F and zeros are listed without escapes.
std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (int v : values) bytes += static_cast<char>(v);
    return bytes;
}

// Input bytes, the encoding DecodeText should report and the text it should give.
struct DecodeCase {
    const char* name;
    std::string bytes;
    TextEncoding encoding;
    std::u16string text;
};

void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

class DecodeTextTest : public ::testing::TestWithParam<DecodeCase> {};

// Latin-1 stands for the ANSI code page, so a text that came through it is recognisable.
TEST_P(DecodeTextTest, PicksTheEncodingByItsMark) {
    const DecodedText decoded = DecodeText(GetParam().bytes, fakes::Latin1CodePage());
    EXPECT_EQ(decoded.encoding, GetParam().encoding);
    EXPECT_EQ(decoded.text, GetParam().text);
}

// Without a mark, zeros choose UTF-16 and their side the byte order, valid UTF-8 with a non-ASCII
// byte is Utf8NoMark, and plain ASCII or invalid UTF-8 falls to ANSI. In 00 4E 61 00 the zeros sit
// once on each side and little-endian wins the tie. An odd last byte becomes a unit of its own
// with zero for the missing half, and a lone surrogate passes through.
INSTANTIATE_TEST_SUITE_P(
    Marks, DecodeTextTest,
    ::testing::Values(
        DecodeCase{"Utf8Mark", Bytes({0xEF, 0xBB, 0xBF, 'a', 0xC3, 0xA9}), TextEncoding::Utf8,
                   u"a\u00E9"},
        DecodeCase{"Utf16LeMark", Bytes({0xFF, 0xFE, 'a', 0, 0x8C, 0x5B}), TextEncoding::Utf16Le,
                   u"a\u5B8C"},
        DecodeCase{"Utf16BeMark", Bytes({0xFE, 0xFF, 0, 'a', 0x5B, 0x8C}), TextEncoding::Utf16Be,
                   u"a\u5B8C"},
        DecodeCase{"Utf8WithoutMark", Bytes({'a', 0xC3, 0xA9}), TextEncoding::Utf8NoMark,
                   u"a\u00E9"},
        DecodeCase{"Utf16LeWithoutMark", Bytes({'a', 0, 0x8C, 0x5B}), TextEncoding::Utf16LeNoMark,
                   u"a\u5B8C"},
        DecodeCase{"Utf16BeWithoutMark", Bytes({0, 'a', 0x5B, 0x8C}), TextEncoding::Utf16BeNoMark,
                   u"a\u5B8C"},
        DecodeCase{"Utf16ZerosOnBothSidesTieToLittleEndian", Bytes({0x00, 0x4E, 'a', 0}),
                   TextEncoding::Utf16LeNoMark, u"\u4E00a"},
        DecodeCase{"Utf16MostZerosNameTheHighByte", Bytes({0x00, 0x4E, 'a', 0, 'b', 0}),
                   TextEncoding::Utf16LeNoMark, u"\u4E00ab"},
        DecodeCase{"NotUtf8WithoutMarkIsAnsi", Bytes({'a', 0xE9, 'b'}), TextEncoding::Ansi,
                   u"a\u00E9b"},
        DecodeCase{"AsciiWithoutMarkIsAnsi", "Top=1\r\n", TextEncoding::Ansi, u"Top=1\r\n"},
        DecodeCase{"PartialUtf8MarkIsAnsi", Bytes({0xEF, 0xBB}), TextEncoding::Ansi,
                   u"\u00EF\u00BB"},
        DecodeCase{"Utf16LeOddLastByteKept", Bytes({0xFF, 0xFE, 'a', 0, 'b'}),
                   TextEncoding::Utf16Le, u"ab"},
        DecodeCase{"Utf16BeOddLastByteKept", Bytes({0xFE, 0xFF, 0, 'a', 'b'}),
                   TextEncoding::Utf16Be, u"a\u6200"},
        DecodeCase{"Utf16WithoutMarkOddLastByteKept", Bytes({'a', 0, 0xE9}),
                   TextEncoding::Utf16LeNoMark, u"a\u00E9"},
        DecodeCase{"Utf16LoneSurrogateKept", Bytes({0xFF, 0xFE, 0x00, 0xD8, 'a', 0}),
                   TextEncoding::Utf16Le,
                   u"\xD800"
                   u"a"},
        DecodeCase{"MarkOnly", Bytes({0xFF, 0xFE}), TextEncoding::Utf16Le, u""},
        DecodeCase{"Empty", "", TextEncoding::Ansi, u""}),
    [](const auto& info) { return std::string(info.param.name); });

// Once the UTF-8 mark commits the file to UTF-8, an invalid sequence throws the mapping error
// instead of falling back to ANSI.
TEST(DecodeTextTest, InvalidUtf8AfterItsMarkRaisesTheMappingError) {
    try {
        DecodeText(Bytes({0xEF, 0xBB, 0xBF, 'a', 0xC0, 0xAF}), fakes::Latin1CodePage());
        FAIL() << "no error";
    } catch (const PlatformError& error) {
        EXPECT_EQ(
            error.Message(),
            u"Unicode 文字のマッピングがターゲットのマルチバイト コード ページに存在しません");
    }
}

// A UTF-16 file of odd length, cut short or with a byte too many, loses no byte at a save: the odd
// byte comes back where it stood, followed by the zero that completes its unit.
TEST(DecodeTextTest, OddUtf16ByteSurvivesWritingBack) {
    const fakes::Latin1CodePage latin1;
    for (const std::string& bytes : {Bytes({0xFF, 0xFE, 'a', 0, 0x8C}),
                                     Bytes({0xFE, 0xFF, 0, 'a', 0x8C}), Bytes({'a', 0, 0x8C})}) {
        const DecodedText decoded = DecodeText(bytes, latin1);
        const std::string written = EncodeText(decoded.text, decoded.encoding, latin1);
        // For big-endian the odd byte was taken as the high half, so its zero follows it in the
        // written bytes just as in the little-endian cases.
        EXPECT_EQ(written, bytes + '\0');
        EXPECT_EQ(DecodeText(written, latin1).text, decoded.text);
    }
}

// Same shape as DecodeCase, used with the settings file's rule for unmarked UTF-16.
struct SettingsDecodeCase {
    const char* name;
    std::string bytes;
    TextEncoding encoding;
    std::u16string text;
};

void PrintTo(const SettingsDecodeCase& c, std::ostream* os) { *os << c.name; }

class SettingsDecodeTest : public ::testing::TestWithParam<SettingsDecodeCase> {};

// The settings file's narrower reading of zero bytes; marks count as for any file.
TEST_P(SettingsDecodeTest, TakesUtf16OnlyByItsPattern) {
    const DecodedText decoded =
        DecodeText(GetParam().bytes, fakes::Latin1CodePage(), UnmarkedUtf16::kZeroHighBytes);
    EXPECT_EQ(decoded.encoding, GetParam().encoding);
    EXPECT_EQ(decoded.text, GetParam().text);
}

// A lone zero does not make a file UTF-16: the other bytes decide between ANSI and UTF-8. Zeros
// filling every high half do make it UTF-16, even when the bytes are also valid UTF-8, and a mark
// counts as for any file.
INSTANTIATE_TEST_SUITE_P(
    Settings, SettingsDecodeTest,
    ::testing::Values(
        SettingsDecodeCase{"StrayZeroInAnsiIsAnsi",
                           std::string("Left=\0"
                                       "200\r\n",
                                       10),
                           TextEncoding::Ansi,
                           std::u16string(u"Left=\0"
                                          u"200\r\n",
                                          10)},
        SettingsDecodeCase{"StrayZeroInUtf8IsUtf8", std::string("a=\xC3\xA9\0\r\n", 7),
                           TextEncoding::Utf8NoMark, std::u16string(u"a=\u00E9\0\r\n", 6)},
        // Also well-formed UTF-8: the zeros at every other byte decide.
        SettingsDecodeCase{"Utf16LeThatIsAlsoUtf8",
                           Bytes({'[', 0, 'W', 0, ']', 0, '\r', 0,    '\n', 0, 'N',  0, 'a', 0,
                                  'm', 0, 'e', 0, '=', 0, 0xC8, 0xB2, '\r', 0, '\n', 0}),
                           TextEncoding::Utf16LeNoMark, u"[W]\r\nName=\uB2C8\r\n"},
        SettingsDecodeCase{"Utf16Be", Bytes({0, 'T', 0, '=', 0, '1', 0x4E, 0}),
                           TextEncoding::Utf16BeNoMark, u"T=1\u4E00"},
        SettingsDecodeCase{"MarkedUtf16", Bytes({0xFF, 0xFE, 0x8C, 0x5B}), TextEncoding::Utf16Le,
                           u"\u5B8C"}),
    [](const auto& info) { return std::string(info.param.name); });

// With a UTF-8 code page, bytes that are not valid UTF-8 decode as ANSI, and the invalid one
// becomes U+FFFD instead of raising.
TEST(DecodeTextTest, AnsiStandInReplacesInvalidBytesInsteadOfFailing) {
    EXPECT_EQ(DecodeText(Bytes({'a', 0xC0, 'b'}), Utf8AnsiCodePage()).text, u"a\uFFFDb");
}

// The encoding to write, whether the ANSI code page is UTF-8, and the bytes expected for an a
// followed by é.
struct EncodeCase {
    const char* name;
    TextEncoding encoding;
    bool ansiIsUtf8;
    std::string bytes;
};

void PrintTo(const EncodeCase& c, std::ostream* os) { *os << c.name; }

class EncodeTextTest : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(EncodeTextTest, WritesTheMarkThenTheText) {
    const fakes::Latin1CodePage latin1;
    const Utf8AnsiCodePage utf8;
    // Both code pages live for the whole test, so the reference can point at either.
    const AnsiCodePage& ansi = GetParam().ansiIsUtf8 ? static_cast<const AnsiCodePage&>(utf8)
                                                     : static_cast<const AnsiCodePage&>(latin1);
    EXPECT_EQ(EncodeText(u"a\u00E9", GetParam().encoding, ansi), GetParam().bytes);
}

// Each marked encoding writes its mark and the NoMark variants write none; Ansi writes through the
// code page, except that a UTF-8 code page gives UTF-8 behind the UTF-8 mark.
INSTANTIATE_TEST_SUITE_P(
    Encodings, EncodeTextTest,
    ::testing::Values(
        EncodeCase{"Utf8", TextEncoding::Utf8, false, Bytes({0xEF, 0xBB, 0xBF, 'a', 0xC3, 0xA9})},
        EncodeCase{"Utf16Le", TextEncoding::Utf16Le, false, Bytes({0xFF, 0xFE, 'a', 0, 0xE9, 0})},
        EncodeCase{"Utf16Be", TextEncoding::Utf16Be, false, Bytes({0xFE, 0xFF, 0, 'a', 0, 0xE9})},
        EncodeCase{"AnsiWithoutMark", TextEncoding::Ansi, false, Bytes({'a', 0xE9})},
        EncodeCase{"Utf8WithoutMark", TextEncoding::Utf8NoMark, true, Bytes({'a', 0xC3, 0xA9})},
        EncodeCase{"Utf16LeWithoutMark", TextEncoding::Utf16LeNoMark, false,
                   Bytes({'a', 0, 0xE9, 0})},
        EncodeCase{"Utf16BeWithoutMark", TextEncoding::Utf16BeNoMark, false,
                   Bytes({0, 'a', 0, 0xE9})},
        EncodeCase{"AnsiThatIsUtf8GetsTheUtf8Mark", TextEncoding::Ansi, true,
                   Bytes({0xEF, 0xBB, 0xBF, 'a', 0xC3, 0xA9})}),
    [](const auto& info) { return std::string(info.param.name); });

// Text to split and the lines expected from it.
struct SplitCase {
    const char* name;
    std::u16string text;
    std::vector<std::u16string_view> lines;
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

class SplitLinesTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitLinesTest, BreaksAtCrLfOrCrLf) {
    EXPECT_EQ(SplitLines(GetParam().text), GetParam().lines);
}

// CR, LF and CRLF each end a line, and LF then CR counts as two breaks. A break at the very end
// starts no line, while a break at the start or two in a row give an empty line.
INSTANTIATE_TEST_SUITE_P(
    Breaks, SplitLinesTest,
    ::testing::Values(SplitCase{"Empty", u"", {}}, SplitCase{"NoBreak", u"a", {u"a"}},
                      SplitCase{"FinalBreakStartsNoLine", u"a\r\n", {u"a"}},
                      SplitCase{"EachBreakKind", u"a\rb\nc\r\nd", {u"a", u"b", u"c", u"d"}},
                      SplitCase{"BlankLineInTheMiddle", u"a\r\n\r\nb\r\n", {u"a", u"", u"b"}},
                      SplitCase{"LfCrIsTwoBreaks", u"a\n\rb", {u"a", u"", u"b"}},
                      SplitCase{"BreakOnly", u"\r\n", {u""}},
                      SplitCase{"TwoBreaks", u"\r\r", {u"", u""}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pomvane
