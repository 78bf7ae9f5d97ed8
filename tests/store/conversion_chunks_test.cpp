/*
 * Checks that SplitBytesForConversion and SplitTextForConversion cut input into pieces of at most
 * the given length without splitting a character. In bytes, a seam moves back to just after the
 * last single-byte character, such as ',' or '\n', and a piece with no such byte makes the whole
 * split fail with nullopt. In UTF-16 text, a surrogate pair is never separated, so a piece may
 * come out shorter than the limit.
 */
#include "store/conversion_chunks.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace pomvane {
namespace {

struct ByteCase {
    const char* name;
    std::string bytes;
    size_t maxChunk;
    // nullopt means the bytes cannot be split within maxChunk.
    std::optional<std::vector<std::string_view>> pieces;
};

void PrintTo(const ByteCase& c, std::ostream* os) { *os << c.name; }

class SplitBytesTest : public ::testing::TestWithParam<ByteCase> {};

// Shift-JIS "あい" is 82 A0 82 A2: a seam after 82 would turn both characters into others.
TEST_P(SplitBytesTest, EndsEveryPieceAfterAByteThatEndsACharacter) {
    EXPECT_EQ(SplitBytesForConversion(GetParam().bytes, GetParam().maxChunk), GetParam().pieces);
}

INSTANTIATE_TEST_SUITE_P(
    Seams, SplitBytesTest,
    ::testing::Values(
        ByteCase{"Empty", "", 4, std::vector<std::string_view>{}},
        ByteCase{"ShortTextIsOnePiece", "ab,\x82\xA0", 5,
                 std::vector<std::string_view>{"ab,\x82\xA0"}},
        ByteCase{"SeamMovesBackToTheLastLowByte", "ab,\x82\xA0\x82\xA2", 5,
                 std::vector<std::string_view>{"ab,", "\x82\xA0\x82\xA2"}},
        ByteCase{"LineBreaksAreSeams", "\x82\xA0\r\n\x82\xA2\r\n\x82\xA0", 4,
                 std::vector<std::string_view>{"\x82\xA0\r\n", "\x82\xA2\r\n", "\x82\xA0"}},
        ByteCase{"NoLowByteInAPieceCannotBeSplit", "\x82\xA0\x82\xA2\x82\xA0", 4, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SplitTextTest, KeepsSurrogatePairsWhole) {
    const std::u16string text = u"ab\U0001F600cd";  // a b D83D DE00 c d
    // With a limit of 3, "ab" plus the high surrogate would split the pair, so the first piece is
    // "ab" and the pair goes with "c". With 2, the pair stands alone, and with 10 the whole text
    // is one piece.
    EXPECT_EQ(SplitTextForConversion(text, 3),
              (std::vector<std::u16string_view>{u"ab", u"\U0001F600c", u"d"}));
    EXPECT_EQ(SplitTextForConversion(text, 2),
              (std::vector<std::u16string_view>{u"ab", u"\U0001F600", u"cd"}));
    EXPECT_EQ(SplitTextForConversion(text, 10), (std::vector<std::u16string_view>{text}));
}

}  // namespace
}  // namespace pomvane
