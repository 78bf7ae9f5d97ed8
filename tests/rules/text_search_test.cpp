#include "rules/text_search.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace pomvane {
namespace {

TEST(TextSearch, FindsTheFirstOccurrenceOrNothing) {
    struct Case {
        std::u16string text, pattern;
        size_t expected;
    } const cases[] = {
        {u"abab", u"ab", 0},
        {u"cab", u"ab", 1},
        {u"abc", u"", std::u16string::npos},
        {u"", u"a", std::u16string::npos},
        {u"ab", u"abc", std::u16string::npos},
        {u"xxabcabc", u"abc", 2},
        {u"aaab", u"aab", 1},
        {u"ĀāĀb", u"āĀ", 1},
        // U+0161 and U+0261 share a low byte: the shared shift must not skip a match.
        {u"\u0261\u0161x\u0161", u"\u0161x", 1},
        {u"テキストの中の株式会社", u"株式会社", 7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindFirst(c.text, c.pattern), c.expected);
    }
}

TEST(TextSearch, AgreesWithTheStandardSearchOnRandomTexts) {
    std::mt19937 rng(7);
    // A small alphabet with shared low bytes makes near-misses and false shifts likely.
    const char16_t alphabet[] = {u'a', u'b', u'\u0161', u'\u0261', u'\u3061'};
    auto pick = [&](size_t n) {
        std::u16string s;
        for (size_t i = 0; i < n; ++i) s += alphabet[rng() % std::size(alphabet)];
        return s;
    };
    for (int i = 0; i < 20000; ++i) {
        const std::u16string text = pick(rng() % 40);
        const std::u16string pattern = pick(1 + rng() % 5);
        ASSERT_EQ(FindFirst(text, pattern), text.find(pattern));
    }
}

TEST(TextSearch, IndexedSearchAgreesWithTheStandardSearch) {
    std::mt19937 rng(11);
    const char16_t alphabet[] = {u'a', u'b', u'c', u'\u0161', u'\u3061'};
    auto pick = [&](size_t n) {
        std::u16string s;
        for (size_t i = 0; i < n; ++i) s += alphabet[rng() % std::size(alphabet)];
        return s;
    };
    FirstOccurrenceFinder finder;
    for (int t = 0; t < 200; ++t) {
        const std::u16string text = pick(rng() % 300);
        finder.Reset(text);
        // Enough searches on one text that most of them go through the index.
        for (int i = 0; i < 60; ++i) {
            const std::u16string pattern =
                i % 3 == 0 && text.size() > 8
                    ? text.substr(rng() % (text.size() - 8), 3 + rng() % 6)
                    : pick(1 + rng() % 7);
            ASSERT_EQ(finder.Find(pattern), text.find(pattern)) << "text " << t << " search " << i;
        }
    }
    finder.Reset(u"");
    EXPECT_EQ(finder.Find(u"abc"), std::u16string::npos);
}

}  // namespace
}  // namespace pomvane
