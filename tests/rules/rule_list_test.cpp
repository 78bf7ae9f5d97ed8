/*
 * Tests for how a RuleList's editing operations reorder its rules and notify observers. Each case
 * starts from the four-rule list "abc_", applies one Insert, Erase, Move, Set or Assign, and then
 * checks the resulting order and that every observer was told exactly once with the old count.
 * Out-of-range calls leave the list untouched and tell nobody. EnableUnmarkedRules is checked on
 * rows built from text fields.
 */
#include "rules/rule_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/rule_texts.h"

namespace pomvane {
namespace {

// Rules named by their find texts; an empty name is an empty rule.
std::vector<Rule> Named(const std::u16string& names) {
    // Each character becomes an enabled whole-match rule whose find text is that character, and
    // '_' becomes a default Rule, so u"a_" yields two rules.
    std::vector<Rule> rules;
    for (char16_t c : names)
        rules.push_back(c == u'_' ? Rule{} : Rule{{c}, u"r", MatchKind::kWhole, true});
    return rules;
}

std::u16string Names(const RuleList& list) {
    std::u16string names;
    // Only the first find character is read back, so a list built by Named round-trips to the same
    // string.
    for (const Rule& rule : list.All()) names += rule.find.empty() ? u'_' : rule.find[0];
    return names;
}

struct Recorder : RuleListObserver {
    std::vector<int> told;
    void RulesChanged(int oldCount) override { told.push_back(oldCount); }
};

TEST(RuleList, EachOperationChangesTheOrderAsSaidAndTellsOnce) {
    struct Case {
        const char* name;
        void (*op)(RuleList&);
        std::u16string after;
    };
    // Move reads as first, last, target. Move(0, 1, 3) lifts a and b and puts them before the rule
    // at index 3, which gives cab_. Erase(2, 9) clips its count to the two remaining rules, and
    // emptying the list always leaves one empty rule.
    const Case cases[] = {
        {"insert in the middle", [](RuleList& l) { l.Insert(1, Named(u"xy")); }, u"axybc_"},
        {"insert at the end", [](RuleList& l) { l.Insert(4, Named(u"x")); }, u"abc_x"},
        {"erase in the middle", [](RuleList& l) { l.Erase(1, 2); }, u"a_"},
        {"erase past the end stops at it", [](RuleList& l) { l.Erase(2, 9); }, u"ab"},
        {"erase everything leaves one empty rule", [](RuleList& l) { l.Erase(0, 4); }, u"_"},
        {"move up", [](RuleList& l) { l.Move(1, 2, 0); }, u"bca_"},
        {"move down", [](RuleList& l) { l.Move(0, 1, 3); }, u"cab_"},
        {"set", [](RuleList& l) { l.Set(3, Named(u"z")[0]); }, u"abcz"},
        {"assign nothing leaves one empty rule", [](RuleList& l) { l.Assign({}); }, u"_"},
    };
    for (const Case& c : cases) {
        RuleList list;
        list.Assign(Named(u"abc_"));
        Recorder recorder;
        list.AddObserver(recorder);
        c.op(list);
        EXPECT_EQ(Names(list), c.after) << c.name;
        // The observer is told 4, the count before the change, even when the count stays the same,
        // as with set and move.
        EXPECT_EQ(recorder.told, std::vector<int>{4}) << c.name;
        list.RemoveObserver(recorder);
    }
}

TEST(RuleList, OperationsOutsideTheListChangeNothingAndTellNobody) {
    RuleList list;
    list.Assign(Named(u"abc_"));
    Recorder recorder;
    list.AddObserver(recorder);
    list.Insert(5, Named(u"x"));
    list.Erase(4, 1);
    list.Set(-1, Rule{});
    list.Move(1, 2, 2);  // onto itself
    // A first index after the last index is a no-op.
    list.Move(2, 1, 0);
    EXPECT_EQ(Names(list), u"abc_");
    EXPECT_TRUE(recorder.told.empty());
    list.RemoveObserver(recorder);
    list.Erase(0, 1);  // a removed observer is not told
    EXPECT_TRUE(recorder.told.empty());
}

TEST(EnableUnmarkedRules, EnablesOnlyRulesWithAConditionAndNoKnownStatus) {
    RuleList list;
    // The first row has a condition and no status, so it is enabled. The second keeps its explicit
    // status, and the all-empty row stays blank.
    list.Assign(RulesFrom(std::vector<RuleFields>{{u"", u"a", u"b", u"先頭", u""},
                                                  {u"", u"a", u"b", u"先頭", u"無効"},
                                                  {u"", u"", u"", u"", u""}}));
    EnableUnmarkedRules(list);
    EXPECT_EQ(StatusText(list[0]), u"有効");
    EXPECT_EQ(StatusText(list[1]), u"無効");
    EXPECT_EQ(StatusText(list[2]), u"");
}

}  // namespace
}  // namespace pomvane
