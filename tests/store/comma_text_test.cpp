/*
 * Checks EncodeCommaText and DecodeCommaText with example tables and with a seeded round trip.
 * Encoding joins items with commas and quotes an item holding a blank, a comma, a quote or a
 * control character, doubling its quotes. A lone empty item is quoted so the line is not taken as
 * an empty list. Decoding drops blanks around items, splits at blanks outside quotes, takes an
 * unclosed quote to the end, and stops at a NUL. The round trip requires that decoding an encoded
 * list gives the list back.
 */
#include "store/comma_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace pomvane {
namespace {

using Items = std::vector<std::u16string>;

// One shape serves both directions: the items and the line they match.
struct CodecCase {
    const char* name;
    Items items;
    std::u16string line;
};

void PrintTo(const CodecCase& c, std::ostream* os) { *os << c.name; }

class EncodeCommaTextTest : public ::testing::TestWithParam<CodecCase> {};

TEST_P(EncodeCommaTextTest, GivesTheLine) {
    EXPECT_EQ(EncodeCommaText(GetParam().items), GetParam().line);
}

// Only ASCII blanks, commas, quotes and control characters cause quoting; a no-break space, an
// ideographic space, DEL, a combining mark, a character outside the BMP, an apostrophe and a
// semicolon stay bare.
INSTANTIATE_TEST_SUITE_P(
    Examples, EncodeCommaTextTest,
    ::testing::Values(
        CodecCase{"PlainItems", {u"apple", u"pear"}, u"apple,pear"},
        CodecCase{"SpaceQuotes", {u"green tea"}, u"\"green tea\""},
        CodecCase{"QuotesAreDoubled", {u"say \"hi\""}, u"\"say \"\"hi\"\"\""},
        CodecCase{"CommaQuotes", {u"one,two"}, u"\"one,two\""},
        CodecCase{"OneEmptyItem", {u""}, u"\"\""}, CodecCase{"NoItems", {}, u""},
        CodecCase{"FreshRule", {u"", u"abc", u"xyz", u"完全", u"有効"}, u",abc,xyz,完全,有効"},
        CodecCase{"FiveEmptyItems", {u"", u"", u"", u"", u""}, u",,,,"},
        CodecCase{"OneSpace", {u" "}, u"\" \""},
        CodecCase{"TrailingEmptyItem", {u"abc", u""}, u"abc,"},
        CodecCase{"JapaneseStaysBare", {u"置換後の文字列"}, u"置換後の文字列"},
        CodecCase{"ControlCharactersQuote",
                  {u"a\tb", u"c\rd", u"e\nf", u"\x01"},
                  u"\"a\tb\",\"c\rd\",\"e\nf\",\"\x01\""},
        CodecCase{"OnlyTheQuotingSetQuotes",
                  {u"\u00A0", u"\u3000", u"\u007F", u"\u3099abc", u"\U00020B9F", u"a'b;c"},
                  u"\u00A0,\u3000,\u007F,\u3099abc,\U00020B9F,a'b;c"}),
    [](const auto& info) { return std::string(info.param.name); });

class DecodeCommaTextTest : public ::testing::TestWithParam<CodecCase> {};

TEST_P(DecodeCommaTextTest, GivesTheItems) {
    EXPECT_EQ(DecodeCommaText(GetParam().line), GetParam().items);
}

// Tab and 0x01 count as blanks, since "BlanksOnly" gives no items, while the ideographic space
// does not. A trailing comma adds an empty item, but "abc, " with a blank after it does not.
INSTANTIATE_TEST_SUITE_P(
    Examples, DecodeCommaTextTest,
    ::testing::Values(
        CodecCase{"PlainItems", {u"apple", u"pear"}, u"apple,pear"},
        CodecCase{"BlanksAroundItemsDropped", {u"apple", u"pear"}, u"  apple ,  pear  "},
        CodecCase{"BlankSeparates", {u"green", u"tea"}, u"green tea"},
        CodecCase{"QuotedBlankStays", {u"green tea"}, u"\"green tea\""},
        CodecCase{"TextAfterClosingQuoteIsAnItem", {u"ab", u"cd"}, u"\"ab\"cd"},
        CodecCase{"BlanksAroundDelimiterAfterQuote", {u"ab", u"cd"}, u"\"ab\" , cd"},
        CodecCase{"QuoteInsidePlainItemIsOrdinary", {u"ab\"cd\""}, u"ab\"cd\""},
        CodecCase{"UnclosedQuoteTakesTheRest", {u"abc"}, u"\"abc"},
        CodecCase{"UnclosedQuoteReducesPairs", {u"ab\"c"}, u"\"ab\"\"c"},
        CodecCase{"UnclosedQuoteKeepsDelimiters", {u"a, b "}, u"\"a, b "},
        CodecCase{"TwoQuotesAreOneEmptyItem", {u""}, u"\"\""}, CodecCase{"EmptyLine", {}, u""},
        CodecCase{"BlanksOnly", {}, u" \t \x01 "}, CodecCase{"LoneDelimiter", {u"", u""}, u","},
        CodecCase{"TrailingDelimiter", {u"abc", u""}, u"abc,"},
        CodecCase{"TrailingDelimiterThenBlanks", {u"abc"}, u"abc, "},
        CodecCase{"DoubleDelimiter", {u"a", u"", u"b"}, u"a,,b"},
        CodecCase{"BlankBetweenDelimiters", {u"a", u"", u"b"}, u"a, ,b"},
        CodecCase{"LeadingDelimiter", {u"", u"abc", u"xyz"}, u",abc,xyz"},
        CodecCase{"QuotedAfterSkippedBlanks", {u"a", u" b "}, u"a, \" b \""},
        CodecCase{"CombiningMarkAfterDelimiterKept", {u"a", u"\u3099b"}, u"a,\u3099b"},
        CodecCase{"IdeographicSpaceIsNoBlank", {u"\u3000a\u3000"}, u"\u3000a\u3000"},
        CodecCase{"NulEndsTheLine", {u"ab", u""}, std::u16string(u"ab,\0cd", 6)},
        CodecCase{"NulEndsAQuotedItem", {u"ab"}, std::u16string(u"\"ab\0c\"", 6)},
        CodecCase{
            "LoadedRule", {u" ", u"abc", u"xyz", u"完全", u"有効"}, u"\" \",abc,xyz,完全,有効"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DecodeCommaTextTest, AppendsOncePerItemInOrder) {
    std::vector<std::u16string> seen;
    // The callback form gets each item once and in line order; "\"b c\"d" yields "b c" and then
    // "d" as separate items.
    DecodeCommaText(u"a,,\"b c\"d,", [&](std::u16string&& item) { seen.push_back(item); });
    EXPECT_EQ(seen, (Items{u"a", u"", u"b c", u"d", u""}));
}

// Items built from the pieces that stress quoting; every list must survive encoding and decoding.
TEST(CommaTextRoundTrip, GeneratedListsComeBackUnchanged) {
    const std::u16string pieces[] = {u"",     u" ",    u"\t",     u"\"",     u",",
                                     u"a",    u"日本", u"\u3099", u"\u3000", u"\u00A0",
                                     u"\r\n", u"x y",  u"\"\"",   u"\x1F",   u"\U0001F600"};
    // Fixed seed and a linear congruential step, so every run and platform sees the same 2000
    // lists.
    uint32_t state = 12345;
    const auto next = [&](uint32_t bound) {
        state = state * 1664525u + 1013904223u;  // fixed sequence on every platform
        // The low 8 bits are dropped because the low bits of such a generator repeat after short
        // cycles.
        return (state >> 8) % bound;
    };
    for (int round = 0; round < 2000; ++round) {
        // Zero to five items, each of zero to three pieces, so empty lists and empty items both
        // occur.
        Items items(next(6));
        for (std::u16string& item : items) {
            for (uint32_t n = next(4); n > 0; --n) item += pieces[next(std::size(pieces))];
        }
        const std::u16string line = EncodeCommaText(items);
        ASSERT_EQ(DecodeCommaText(line), items) << "round " << round;
    }
}

}  // namespace
}  // namespace pomvane
