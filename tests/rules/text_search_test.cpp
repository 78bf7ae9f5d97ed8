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

// Texts of a few units to tens of thousands, searched and edited in turn the way a pass does it:
// every answer must be the standard search's, whether it came from a scan or the index, before
// and after edits of every size, at the start, inside, across blocks and at the end.
TEST(TextSearch, SearchesBetweenEditsAgreeWithTheStandardSearch) {
    std::mt19937 rng(11);
    // Shared low bytes, kana and a surrogate pair: near-misses and half-characters are likely.
    const std::u16string pieces[] = {u"a",      u"b",      u"c",      u"d",          u"\u0161",
                                     u"\u0261", u"\u3061", u"\u5b57", u"\U0001F600", u"\U0001F601"};
    auto pick = [&](std::size_t count) {
        std::u16string s;
        for (std::size_t i = 0; i < count; ++i) s += pieces[rng() % std::size(pieces)];
        return s;
    };
    auto below = [&](std::size_t n) { return n == 0 ? 0 : rng() % n; };
    auto expected = [](const std::u16string& text, const std::u16string& pattern) {
        return pattern.empty() ? std::u16string::npos : text.find(pattern);
    };

    int indexedAnswers = 0;
    int scannedAnswers = 0;
    for (int t = 0; t < 60; ++t) {
        const std::size_t sizes[] = {below(40), 1000 + below(3000), 20000 + below(20000)};
        std::u16string text = pick(sizes[t % 3]);
        const int edits = t % 10 == 9 ? 400 : 30;  // some texts run out of room for new blocks
        FirstOccurrenceFinder finder;
        finder.Reset(text);
        for (int step = 0; step < 240 + edits * 2; ++step) {
            if (step % 4 == 3 && edits > 0 && step / 4 < edits * 2) {
                const std::size_t at = below(text.size() + 1);
                const std::size_t kinds[] = {below(4), below(3000), text.size() - at};
                const std::size_t removed = std::min(kinds[rng() % 3], text.size() - at);
                const std::u16string inserted = pick(rng() % 5 == 0 ? below(2000) : below(6));
                text.replace(at, removed, inserted);
                finder.Replaced(text, at, removed, inserted.size());
                continue;
            }
            std::u16string pattern;
            switch (rng() % 4) {
                case 0: pattern = pick(1 + below(5)); break;
                case 1:
                case 2: {
                    // A stretch of the text, up to longer than the windows the index checks.
                    const std::size_t from = below(text.size());
                    pattern = text.substr(from, 1 + below(50));
                    if (rng() % 2 == 0 && !pattern.empty()) pattern.back() ^= 1;
                    break;
                }
                default: pattern = pick(6 + below(30)); break;
            }
            (finder.Indexed() ? indexedAnswers : scannedAnswers)++;
            ASSERT_EQ(finder.Find(pattern), expected(text, pattern))
                << "text " << t << " step " << step << " length " << text.size();
        }
    }
    // Both ways of answering were exercised.
    EXPECT_GT(indexedAnswers, 1000);
    EXPECT_GT(scannedAnswers, 1000);
}

// An edit at every position of an indexed text, each followed by searches for stretches around
// it: the windows that straddle an edit's edges, wherever blocks begin and end, must be found.
TEST(TextSearch, AnEditAtEveryPositionKeepsItsSurroundingsFindable) {
    std::mt19937 rng(5);
    // Thousands of distinct units make every stretch of a few units occur once.
    auto unit = [&] { return static_cast<char16_t>(0x4E00 + rng() % 4000); };
    std::u16string text;
    for (int i = 0; i < 3000; ++i) text += unit();
    FirstOccurrenceFinder finder;
    finder.Reset(text);
    while (!finder.Indexed()) ASSERT_EQ(finder.Find(u"abc"), std::u16string::npos);

    for (std::size_t at = 0; at < text.size(); ++at) {
        const std::size_t removed = std::min<std::size_t>(at % 3, text.size() - at);
        const std::u16string inserted(at % 4, unit());
        text.replace(at, removed, inserted);
        finder.Replaced(text, at, removed, inserted.size());
        // Long stretches that start a little or a good way before the edit reach it with their
        // first windows or their last checked ones.
        for (std::size_t back : {1, 2, 3, 4, 29, 30, 31, 32, 33}) {
            const std::u16string around = text.substr(at >= back ? at - back : 0, back + 6);
            ASSERT_EQ(finder.Find(around), text.find(around)) << "edit at " << at << " " << back;
        }
        ASSERT_TRUE(finder.Indexed());
    }
}

}  // namespace
}  // namespace pomvane
