/*
 * Checks the two UTF-8 decoders on one table of byte sequences. On well-formed input the strict
 * decoder must give the same UTF-16 text as the lenient one, and it must refuse every malformed
 * sequence that the lenient one replaces with U+FFFD. A last test encodes text and decodes it
 * strictly to get it back unchanged.
 */
#include "base/utf8.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace pomvane {
namespace {

struct Utf8Case {
    const char* name;
    std::string bytes;
    std::optional<std::u16string> strict;  // nullopt: refused
    std::u16string lenient;
};

// gtest finds this to print a failing case by its name rather than its raw bytes.
void PrintTo(const Utf8Case& c, std::ostream* os) { *os << c.name; }

class Utf8DecodeTest : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8DecodeTest, StrictRefusesWhatLenientReplaces) {
    EXPECT_EQ(DecodeUtf8Strict(GetParam().bytes), GetParam().strict);
    EXPECT_EQ(DecodeUtf8Lenient(GetParam().bytes), GetParam().lenient);
}

// A cut-off but otherwise valid sequence becomes one U+FFFD, as "\xE5\xAE" does. Bytes that cannot
// continue a valid sequence give one U+FFFD each, so the encoded surrogate "\xED\xA0\x80" gives
// three.
INSTANTIATE_TEST_SUITE_P(
    Sequences, Utf8DecodeTest,
    ::testing::Values(
        Utf8Case{"Empty", "", u"", u""},
        Utf8Case{"AllLengths", "a\xC3\xA9\xE5\xAE\x8C\xF0\xA0\x80\x8B", u"a\u00E9\u5B8C\U0002000B",
                 u"a\u00E9\u5B8C\U0002000B"},
        Utf8Case{"Extremes", "\x7F\xC2\x80\xEF\xBF\xBF\xF4\x8F\xBF\xBF",
                 u"\u007F\u0080\uFFFF\U0010FFFF", u"\u007F\u0080\uFFFF\U0010FFFF"},
        Utf8Case{"NulIsText", std::string("a\0b", 3), std::u16string(u"a\0b", 3),
                 std::u16string(u"a\0b", 3)},
        Utf8Case{"StrayContinuation",
                 "a\x80"
                 "b",
                 std::nullopt, u"a\uFFFDb"},
        Utf8Case{"OverlongTwoBytes", "\xC0\xAF", std::nullopt, u"\uFFFD\uFFFD"},
        Utf8Case{"OverlongThreeBytes", "\xE0\x80\xAF", std::nullopt, u"\uFFFD\uFFFD\uFFFD"},
        Utf8Case{"EncodedSurrogate", "\xED\xA0\x80", std::nullopt, u"\uFFFD\uFFFD\uFFFD"},
        Utf8Case{"AboveUnicode", "\xF4\x90\x80\x80", std::nullopt, u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        Utf8Case{"TruncatedAtEnd", "ab\xE5\xAE", std::nullopt, u"ab\uFFFD"},
        Utf8Case{"TruncatedBeforeAscii",
                 "\xE5\xAE"
                 "c",
                 std::nullopt, u"\uFFFDc"},
        Utf8Case{"NeverUsedLeadBytes", "\xF5\xFF", std::nullopt, u"\uFFFD\uFFFD"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EncodeUtf8Test, RoundTripsThroughStrictDecoding) {
    // This text covers the one-, three- and four-byte forms, up to U+FFFF.
    const std::u16string text = u"abc 完全 \u3000 \U0002000B \uFFFF";
    EXPECT_EQ(DecodeUtf8Strict(EncodeUtf8(text)), text);
}

}  // namespace
}  // namespace pomvane
