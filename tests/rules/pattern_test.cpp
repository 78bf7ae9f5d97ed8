/*
 * Tests the pattern rule from both ends: Pattern::Compile turns a pattern's text into a pattern,
 * ReplacementTemplate::Parse checks a replacement against that pattern's groups, and
 * PatternMatcher::ReplaceAll applies both to a text under PatternLimits. The call order is fixed,
 * because Parse needs the compiled pattern to resolve $n and ${name}. Failures carry a message and
 * an offset in UTF-16 code units. The limits tests expect kGaveUp or kTooLarge in place of
 * kReplaced, and a gave-up search reports no replacements and an empty result text.
 */
#include "rules/pattern.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <ostream>
#include <string>

#include "base/utf8.h"
#include "rules/pattern_matcher.h"
#include "rules/replacement_template.h"

namespace pomvane {
namespace {

// One table row: a pattern, its replacement template, the input text, what the text must become
// and how many matches must be replaced.
struct ReplaceCase {
    const char* name;
    std::u16string pattern, replacement, text;
    std::u16string expected;  // the text after the rule; the same text when nothing matched
    // Zero makes the test expect kNoMatch and leave `expected` uncompared.
    std::size_t replaced;
};

// Strips utm_*, fbclid, gclid and si from links and keeps them links: a query left with nothing
// loses its "?", one whose first parameters go keeps its "?" for the rest.
const std::u16string kStripTracking =
    u"\\?(?:(?:utm_\\w+|fbclid|gclid|si)=[^&#\\s]*&?)+(?=[#\\s]|$)"
    u"|(?<=\\?)(?:(?:utm_\\w+|fbclid|gclid|si)=[^&#\\s]*&)+"
    u"|&(?:utm_\\w+|fbclid|gclid|si)=[^&#\\s]*";

// Lets gtest show a failing case by its name rather than dumping the struct's bytes.
void PrintTo(const ReplaceCase& c, std::ostream* os) { *os << c.name; }

class PatternReplaces : public testing::TestWithParam<ReplaceCase> {};

// The program's limits without its time budget: what a rule makes of a text must not depend on
// how busy the machine running the test is. The budget has a test of its own.
PatternLimits Untimed() {
    PatternLimits limits;
    // An hour keeps the time budget out of these small cases; every other limit keeps its default
    // value.
    limits.timeBudget = std::chrono::hours(1);
    return limits;
}

TEST_P(PatternReplaces, EveryMatchByItsTemplate) {
    const ReplaceCase& c = GetParam();
    PatternError error;
    const auto pattern = Pattern::Compile(c.pattern, error);
    // gtest streams narrow strings, so the UTF-16 message is encoded as UTF-8 to be readable.
    ASSERT_TRUE(pattern) << EncodeUtf8(error.message);
    const auto replacement = ReplacementTemplate::Parse(c.replacement, *pattern, error);
    ASSERT_TRUE(replacement) << EncodeUtf8(error.message);

    PatternMatcher matcher(Untimed());
    const PatternReplacement result = matcher.ReplaceAll(*pattern, *replacement, c.text);
    EXPECT_EQ(result.replaced, c.replaced);
    // With no match only the outcome is checked; the result's text is not compared.
    if (c.replaced == 0) {
        EXPECT_EQ(result.outcome, PatternOutcome::kNoMatch);
    } else {
        EXPECT_EQ(result.outcome, PatternOutcome::kReplaced);
        EXPECT_EQ(result.text, c.expected);
    }
}

// Worked cases: with one group, "$10" reads as $1 followed by a literal "0", so "a" gives "a0".
// The pattern "x*" on "ab" matches empty at 0, 1 and 2, which gives three dashes. The empty
// pattern on "a" plus U+1F600 matches at 0, 1 and 3 but not at 2, inside the pair, so it also
// gives 3.
const ReplaceCase kReplaceCases[] = {
    {"every match, not the first", u"cat", u"dog", u"cat, cat and cat", u"dog, dog and dog", 3},
    {"numbered groups", u"(\\w+)@(\\w+)", u"$2 at $1", u"me@home you@work",
     u"home at me work at you", 2},
    {"named groups", u"(?<key>\\w+)=(?<value>\\w+)", u"${value}:${key}", u"a=1;b=2", u"1:a;2:b", 2},
    {"whole match by $0 and $&", u"\\d+", u"[$0|$&]", u"x1y22", u"x[1|1]y[22|22]", 2},
    {"a dollar and a lone dollar", u"\\d+", u"$$$0 $x", u"7", u"$7 $x", 1},
    {"group 10 when there are ten", u"(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)", u"$10$1", u"abcdefghij",
     u"ja", 1},
    {"$10 is group 1 and a 0 when there are fewer", u"(a)", u"$10", u"a", u"a0", 1},
    {"an unset group gives nothing", u"(a)|(b)", u"[$1$2]", u"ab", u"[a][b]", 2},
    {"escapes", u",", u"\\n\\t\\\\\\q", u"a,b", u"a\n\t\\\\qb", 1},
    {"upper case to \\E", u"(\\w+) (\\w+)", u"\\U$1\\E $2", u"hello world", u"HELLO world", 1},
    {"lower case to the end, literals too", u"\\w+", u"\\LX$0", u"ÀÉÎ", u"xàéî", 1},
    {"case of Greek, Cyrillic and outside the BMP", u".+", u"\\U$0", u"αβγ жзи \U00010428",
     u"ΑΒΓ ЖЗИ \U00010400", 1},
    {"case leaves kana alone and ß becomes ẞ", u".+", u"\\U$0", u"かなß", u"かなẞ", 1},
    {"an empty replacement deletes", u"\\s+", u"", u" a  b ", u"ab", 3},
    {"\\E alone writes nothing, as an empty replacement", u"\\s+", u"\\E", u" a b", u"ab", 2},
    {"no match leaves the text", u"z", u"y", u"abc", u"abc", 0},
    {"an empty match advances one character", u"x*", u"-", u"ab", u"-a-b-", 3},
    {"an empty match never splits a surrogate pair", u"", u"|", u"a\U0001F600", u"|a|\U0001F600|",
     3},
    {"a character outside the BMP is one character", u"^.$", u"one", u"\U0001F600", u"one", 1},
    {"a lone surrogate never matches, the text around it does", u"a.", u"X", u"a\xD800 ab",
     u"a\xD800 X", 1},
    {"Unicode classes", u"\\d+", u"#", u"12 ٣٤ ４５", u"# # #", 3},
    {"CRLF ends a line", u"(?m)x$", u"y", u"x\r\nx\r\n", u"y\r\ny\r\n", 2},
    // The rules a reader is shown first.
    {"strip tracking parameters after others", kStripTracking, u"",
     u"https://example.com/a?id=3&utm_source=news&fbclid=Ab_1 and https://x.jp/?q=1&gclid=z#top",
     u"https://example.com/a?id=3 and https://x.jp/?q=1#top", 3},
    {"strip tracking parameters before others", kStripTracking, u"",
     u"https://example.com/a?utm_source=news&utm_medium=mail&id=3", u"https://example.com/a?id=3",
     1},
    {"strip a link's only tracking parameters", kStripTracking, u"",
     u"https://youtu.be/xyz?si=Q1w2 https://example.com/?utm_a=1&gclid=2#s",
     u"https://youtu.be/xyz https://example.com/#s", 2},
    {"strip tracking parameters keeps lookalikes", kStripTracking, u"",
     u"https://example.com/?basis=1&xsi=2", u"https://example.com/?basis=1&xsi=2", 0},
    {"join wrapped lines", u"(?<=\\S)[ \\t]*\\r?\\n(?=[ \\t]*\\S)", u" ",
     u"copied from a\r\nPDF page\r\n\r\nnext paragraph\nends",
     u"copied from a PDF page\r\n\r\nnext paragraph ends", 2},
    {"trim surrounding spaces", u"^\\s+|\\s+$", u"", u" \t some text  \r\n", u"some text", 2},
    {"upper-case a code", u"\\b[a-z]{3}-\\d{4}\\b", u"\\U$0", u"order abc-1234, not abcd-1234",
     u"order ABC-1234, not abcd-1234", 1},
    {"dates with slashes to dashes", u"\\b(\\d{4})/(\\d{2})/(\\d{2})\\b", u"$1-$2-$3",
     u"due 2026/12/17 or 2027/01/05", u"due 2026-12-17 or 2027-01-05", 2},
};

// gtest accepts only letters, digits and underscores in parameter names, so every other character
// of the case name is dropped. The cast avoids passing a negative char to isalnum.
INSTANTIATE_TEST_SUITE_P(Cases, PatternReplaces, testing::ValuesIn(kReplaceCases),
                         [](const auto& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p) {
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             }
                             return name;
                         });

// Offsets count UTF-16 units: U+1F600 takes two, so the unclosed "[a" after it is reported at 4,
// the end of the pattern, while "日本)" reports its paren at 2.
TEST(Pattern, ThatDoesNotCompileSaysWhyAndWhere) {
    struct Case {
        std::u16string pattern;
        std::string message;
        std::size_t offset;  // UTF-16 code units
    } const cases[] = {
        {u"(abc", "missing closing parenthesis", 4},
        {u"a{2,1}", "numbers out of order in {} quantifier", 5},
        {u"日本)", "unmatched closing parenthesis", 2},
        {u"\U0001F600[a", "missing terminating ] for character class", 4},
        {u"a\\", "\\ at end of pattern", 2},
    };
    for (const Case& c : cases) {
        PatternError error;
        EXPECT_FALSE(Pattern::Compile(c.pattern, error)) << EncodeUtf8(c.pattern);
        EXPECT_EQ(EncodeUtf8(error.message), c.message) << EncodeUtf8(c.pattern);
        EXPECT_EQ(error.offset, c.offset) << EncodeUtf8(c.pattern);
    }
}

// The pattern has one group, named "word". Each offset is where the offending piece starts: "$2"
// at 3, "${" at 1 and the lone low surrogate at 1.
TEST(ReplacementTemplate, ThatNamesWhatThePatternLacksSaysWhere) {
    struct Case {
        std::u16string replacement;
        std::string message;
        std::size_t offset;
    } const cases[] = {
        {u"ok $2", "the pattern has no group 2", 3},
        {u"${year}", "the pattern has no group named \"year\"", 0},
        {u"x${1", "\"${\" has no closing \"}\"", 1},
        {u"a\xDC00", "the replacement has half of a surrogate pair", 1},
    };
    PatternError error;
    const auto pattern = Pattern::Compile(u"(?<word>\\w+)", error);
    ASSERT_TRUE(pattern);
    for (const Case& c : cases) {
        EXPECT_FALSE(ReplacementTemplate::Parse(c.replacement, *pattern, error));
        EXPECT_EQ(EncodeUtf8(error.message), c.message);
        EXPECT_EQ(error.offset, c.offset);
    }
}

// Replaces every match of `source` with "-". The compile and parse results go unchecked, so
// callers pass only patterns that compile.
PatternReplacement ReplaceByDash(std::u16string_view source, std::u16string_view text,
                                 const PatternLimits& limits = Untimed()) {
    PatternError error;
    const auto pattern = Pattern::Compile(source, error);
    const auto replacement = ReplacementTemplate::Parse(u"-", *pattern, error);
    PatternMatcher matcher(limits);
    return matcher.ReplaceAll(*pattern, *replacement, text);
}

// Backtracking that would take longer than the universe ends at the match limit, JIT or not.
TEST(PatternMatcher, GivesUpAtItsLimitsAndLeavesTheText) {
    // The final "c" is there so that no shortcut sees at once that a match is impossible.
    const std::u16string runaway = std::u16string(40, u'a') + u"bc";
    // Each pattern nests or overlaps repetition; on forty 'a's followed by "bc" it must report
    // kGaveUp, with zero replacements and an empty result text.
    for (const char16_t* source : {u"(a+)+$", u"(a|aa)*c", u"(?:(?=a+)a+)+c"}) {
        const PatternReplacement result = ReplaceByDash(source, runaway);
        EXPECT_EQ(result.outcome, PatternOutcome::kGaveUp) << EncodeUtf8(source);
        EXPECT_EQ(result.replaced, 0u);
        EXPECT_EQ(result.text, u"");
    }
    // The same search well within a higher limit finishes.
    PatternLimits generous = Untimed();
    // With the match limit raised, the same kind of pattern on twelve 'a's runs to its end and
    // reports kNoMatch. So the kGaveUp above comes from the limit, not from the pattern.
    generous.matchLimit = 100'000'000;
    EXPECT_EQ(ReplaceByDash(u"(a+)+$", std::u16string(12, u'a') + u"b", generous).outcome,
              PatternOutcome::kNoMatch);
}

// Many cheap matches are bounded by the rule's time budget, checked after each replacement.
TEST(PatternMatcher, GivesUpWhenItsTimeBudgetIsSpent) {
    PatternLimits noTime;
    // With a zero budget the first replacement already overruns it, while a pattern that never
    // matches never reaches that check.
    noTime.timeBudget = std::chrono::nanoseconds(0);
    EXPECT_EQ(ReplaceByDash(u"a", u"aaa", noTime).outcome, PatternOutcome::kGaveUp);
    EXPECT_EQ(ReplaceByDash(u"z", u"aaa", noTime).outcome, PatternOutcome::kNoMatch);
}

TEST(PatternMatcher, LeavesClipsAboveTheSizeLimitAlone) {
    // One unit over kPatternTextLimit is refused as kTooLarge. Exactly at the limit is accepted,
    // and replacing "b" with "-" keeps the size at the limit.
    EXPECT_EQ(ReplaceByDash(u"a", std::u16string(kPatternTextLimit + 1, u'a')).outcome,
              PatternOutcome::kTooLarge);
    const PatternReplacement atLimit =
        ReplaceByDash(u"b", std::u16string(kPatternTextLimit - 1, u'a') + u"b");
    EXPECT_EQ(atLimit.outcome, PatternOutcome::kReplaced);
    EXPECT_EQ(atLimit.text.size(), kPatternTextLimit);
}

// A template that grows the text past the first guess of the result's room still comes whole.
TEST(PatternMatcher, ResultLongerThanTheTextComesWhole) {
    PatternError error;
    const auto pattern = Pattern::Compile(u".", error);
    // Each of the 1000 characters becomes five copies of itself, so the result holds 5000 units.
    const auto replacement = ReplacementTemplate::Parse(u"$0$0$0$0$0", *pattern, error);
    PatternMatcher matcher(Untimed());
    const std::u16string text(1000, u'x');
    const PatternReplacement result = matcher.ReplaceAll(*pattern, *replacement, text);
    EXPECT_EQ(result.replaced, 1000u);
    EXPECT_EQ(result.text, std::u16string(5000, u'x'));
}

}  // namespace
}  // namespace pomvane
