/*
 * Tests the INI layer: the number forms ParseIniInteger accepts, how IniFile::Parse and Text
 * normalise a file, lookup of sections and keys in any case where the last duplicate wins, and
 * where writes land. The integer and boolean checks run as named tables of parameters. Each
 * PrintTo gives its case a label in failure output.
 */
#include "store/ini_file.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

namespace pomvane {
namespace {

// One row of the integer table: a label that also names the generated test, the input text, and
// the expected result.
struct IntegerCase {
    const char* name;
    std::u16string text;
    std::optional<int32_t> value;  // nullopt: the default applies
};

// Makes gtest print a failing case by its label instead of dumping the struct's bytes.
void PrintTo(const IntegerCase& c, std::ostream* os) { *os << c.name; }

class ParseIniIntegerTest : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(ParseIniIntegerTest, ReadsOnlyWhatIsAnInteger) {
    EXPECT_EQ(ParseIniInteger(GetParam().text), GetParam().value);
}

// A decimal value must fit int32 exactly: 2147483647 parses, but 2147483648 gives nullopt. Hex can
// be written with $, x, X, 0x or 0X. It is read as 32 bits, so the top bit makes it negative
// ($FFFFFFFF is -1), while a 33rd bit fails. Leading zeros do not count toward that limit. Any
// stray character, blank, second sign or non-ASCII digit rejects the whole text.
INSTANTIATE_TEST_SUITE_P(
    Values, ParseIniIntegerTest,
    ::testing::Values(
        IntegerCase{"Decimal", u"300", 300}, IntegerCase{"Negative", u"-5", -5},
        IntegerCase{"Plus", u"+7", 7}, IntegerCase{"LeadingZeros", u"007", 7},
        IntegerCase{"MinusZero", u"-0", 0}, IntegerCase{"Largest", u"2147483647", INT32_MAX},
        IntegerCase{"Smallest", u"-2147483648", INT32_MIN},
        IntegerCase{"AboveLargest", u"2147483648", std::nullopt},
        IntegerCase{"BelowSmallest", u"-2147483649", std::nullopt},
        IntegerCase{"Beyond32Bits", u"4294967296", std::nullopt},
        IntegerCase{"DollarHex", u"$64", 100}, IntegerCase{"XHex", u"x64", 100},
        IntegerCase{"UpperXHex", u"X6a", 106}, IntegerCase{"ZeroXHex", u"0x64", 100},
        IntegerCase{"ZeroUpperXHex", u"0XfF", 255},
        IntegerCase{"HexTopBitIsNegative", u"$FFFFFFFF", -1},
        IntegerCase{"HexSmallest", u"0x80000000", INT32_MIN},
        IntegerCase{"MinusHex", u"-$64", -100},
        IntegerCase{"HexLeadingZerosStillFit", u"0x000000064", 100},
        IntegerCase{"HexBeyond32Bits", u"$100000000", std::nullopt},
        IntegerCase{"PrefixWithoutDigits", u"0x", std::nullopt},
        IntegerCase{"DollarOnly", u"$", std::nullopt}, IntegerCase{"SignOnly", u"-", std::nullopt},
        IntegerCase{"TwoSigns", u"+-5", std::nullopt}, IntegerCase{"Empty", u"", std::nullopt},
        IntegerCase{"Suffix", u"100px", std::nullopt},
        IntegerCase{"Exponent", u"1e2", std::nullopt}, IntegerCase{"Word", u"true", std::nullopt},
        IntegerCase{"InnerBlank", u"1 0", std::nullopt},
        IntegerCase{"TrailingBlank", u"10 ", std::nullopt},
        IntegerCase{"BadHexDigit", u"$6G", std::nullopt},
        IntegerCase{"FullWidthDigits", u"\uFF11", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Parse drops the line before the first section, comments and blank lines. It trims blanks around
// section names, keys and values, splits a=1=2 at its first =, accepts LF and lone CR breaks, and
// merges [FIRST] into the earlier [First]. Text writes CR LF breaks and puts a blank line after
// each section. The bare line and the [] and [ lines come through as written.
TEST(IniFileTest, ParsingAndWritingNormaliseTheText) {
    const IniFile ini = IniFile::Parse(
        u"before=dropped\r\n"
        u"  [ First ]  \r\n"
        u"\tkey  =  spaced value \r\n"
        u"; comment\r\n"
        u"\r\n"
        u"bare words\n"
        u"empty=\r"
        u"[Second]\r\n"
        u"a=1=2\r\n"
        u"[FIRST]\r\n"
        u"merged=yes\r\n"
        u"[]\r\n"
        u"[\r\n");
    EXPECT_EQ(ini.Text(),
              u"[First]\r\n"
              u"key=spaced value\r\n"
              u"bare words\r\n"
              u"empty=\r\n"
              u"merged=yes\r\n"
              u"\r\n"
              u"[Second]\r\n"
              u"a=1=2\r\n"
              u"\r\n"
              u"[]\r\n"
              u"[\r\n"
              u"\r\n");
}

// Section and key names match in any case. Among duplicates only lines with an = count, so TOP=2
// beats top=1 and the bare Top after it is ignored. A same-named key in another section does not
// leak in, and a bare line is never a key.
TEST(IniFileTest, ReadsTheLastOfDuplicateKeysWithoutRegardToCase) {
    const IniFile ini =
        IniFile::Parse(u"[window]\r\ntop=1\r\nTOP=2\r\nTop\r\n[Other]\r\nTop=3\r\n");
    EXPECT_EQ(ini.ReadString(u"Window", u"Top"), u"2");
    EXPECT_EQ(ini.ReadString(u"Window", u"Left"), std::nullopt);
    EXPECT_EQ(ini.ReadString(u"Missing", u"Top"), std::nullopt);
    EXPECT_EQ(IniFile::Parse(u"[W]\r\nbare\r\n").ReadString(u"W", u"bare"), std::nullopt);
}

// A write replaces the value of the last matching key and keeps that line's own casing, so TOP=2
// becomes TOP=-30 while top=1 stays. A new key is appended to its section, and a new section goes
// at the end. Booleans are written as 1 and 0.
TEST(IniFileTest, WritingUpdatesTheLastKeyInItsCaseOrAppends) {
    IniFile ini = IniFile::Parse(u"[window]\r\ntop=1\r\nTOP=2\r\n[Other]\r\nx=1\r\n");
    ini.WriteInteger(u"Window", u"Top", -30);
    ini.WriteBool(u"Window", u"Normal", true);
    ini.WriteBool(u"Col", u"Flag", false);
    EXPECT_EQ(ini.Text(),
              u"[window]\r\ntop=1\r\nTOP=-30\r\nNormal=1\r\n\r\n"
              u"[Other]\r\nx=1\r\n\r\n"
              u"[Col]\r\nFlag=0\r\n\r\n");
}

struct BoolCase {
    const char* name;
    std::u16string value;
    bool result;
};

void PrintTo(const BoolCase& c, std::ostream* os) { *os << c.name; }

class IniBoolTest : public ::testing::TestWithParam<BoolCase> {};

// ReadBool parses the value as an integer and gives true for any non-zero number. Text that is not
// an integer, and an empty value, leave the given default, here true.
TEST_P(IniBoolTest, IsAnIntegerThatIsNotZero) {
    const IniFile ini = IniFile::Parse(u"[W]\r\nNormal=" + GetParam().value + u"\r\n");
    EXPECT_EQ(ini.ReadBool(u"W", u"Normal", true), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(
    Values, IniBoolTest,
    ::testing::Values(BoolCase{"One", u"1", true}, BoolCase{"Five", u"5", true},
                      BoolCase{"MinusOne", u"-1", true}, BoolCase{"Zero", u"0", false},
                      BoolCase{"HexZero", u"$0", false}, BoolCase{"WordKeepsDefault", u"yes", true},
                      BoolCase{"EmptyKeepsDefault", u"", true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pomvane
