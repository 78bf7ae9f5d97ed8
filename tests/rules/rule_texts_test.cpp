#include "rules/rule_texts.h"

#include <gtest/gtest.h>

#include <vector>

namespace pomvane {
namespace {

// A line becomes a rule by exact texts only: a status or condition with so much as a trailing
// space is not the one it looks like, as the pass has always read it.
TEST(RuleFrom, ReadsALineByExactTexts) {
    const std::vector<RuleFields> lines = {
        {u" ", u"a", u"1", u"完全", u"有効"},
        {u"", u"b", u"2", u"先頭", u"無効"},
        {u"", u"c", u"3", u"途中", u"有効 "},
        {u"", u"d", u"4", u"途中 ", u"有効"},
        {u"", u"", u"", u"", u""},
    };
    std::vector<Rule> rules = RulesFrom(lines);
    for (Rule& rule : rules) rule.kept = {};  // only what the pass sees
    EXPECT_EQ(rules, (std::vector<Rule>{
                         {u"a", u"1", MatchKind::kWhole, true},
                         {u"b", u"2", MatchKind::kHead, false},
                         {u"c", u"3", MatchKind::kMiddle, false},
                         {u"d", u"4", std::nullopt, true},
                         {u"", u"", std::nullopt, false},
                     }));
}

// Whatever a line holds comes back as it was: a blank line, single spaces for empty fields, a
// lead field, a condition from another version, a status that is neither 有効 nor 無効.
TEST(RuleFrom, EveryLineIsWrittenBackAsItWasRead) {
    const std::vector<RuleFields> lines = {
        {u"", u"", u"", u"", u""},
        {u" ", u" ", u" ", u" ", u" "},
        {u"x", u"a", u"b", u"完全", u"有効"},
        {u"", u"a", u"b", u"正規表現", u"有効"},
        {u"", u"a", u"b", u"先頭", u"無効"},
        {u"", u"a", u"b", u"途中", u"?"},
        {u"", u"a", u"", u"", u"有効"},
    };
    for (const RuleFields& line : lines) EXPECT_EQ(FieldsOf(RuleFrom(line)), line);
}

TEST(Toggled, SwitchesBetweenTheTwoStatusesFromAnyStatus) {
    const Rule blank = RuleFrom({u"", u"a", u"b", u"先頭", u"?"});
    const Rule on = Toggled(blank);
    EXPECT_EQ(StatusText(on), u"有効");
    EXPECT_EQ(StatusText(Toggled(on)), u"無効");
    EXPECT_EQ(FieldsOf(Toggled(Toggled(on))), FieldsOf(on));
}

TEST(IsUnmarkedRule, HoldsForAConditionOfTwoLettersOrMoreAndNoKnownStatus) {
    struct Case {
        std::u16string condition, status;
        bool unmarked;
    };
    const Case cases[] = {
        {u"先頭", u"", true},  {u"先頭", u"無効", false}, {u"完全", u"abc", true},
        {u"途中", u" ", true}, {u"xy", u"", true},        {u" ", u"", false},
        {u"x", u"abc", false}, {u"", u"", false},         {u"完全", u"有効", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsUnmarkedRule(RuleFrom({u"", u"a", u"b", c.condition, c.status})), c.unmarked)
            << testing::PrintToString(c.condition.size()) << " " << c.status.size();
    }
}

}  // namespace
}  // namespace pomvane
