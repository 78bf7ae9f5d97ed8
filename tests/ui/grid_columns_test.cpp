#include "ui/grid_columns.h"

#include <gtest/gtest.h>

#include <vector>

#include "rules/rule_texts.h"

namespace pomvane {
namespace {

// A pattern rule that cannot fire, typed or read from a hand-made file, is marked where its
// condition shows; a pattern rule's empty replacement shows empty, as it was typed.
TEST(CellText, MarksAPatternRuleThatCannotFire) {
    const std::vector<RuleFields> lines = {
        {u"", u"(a", u"x", u"正規表現", u"有効"},
        {u"", u"a", u"$3", u"正規表現", u"無効"},
        {u"", u"\\s+", u"\\E", u"正規表現", u"有効"},
        {u"", u"(a", u"x", u"途中", u"有効"},
    };
    const PreparedRules rules(RulesFrom(lines));
    const std::u16string conditions[] = {u"正規表現（エラー）", u"正規表現（エラー）", u"正規表現",
                                         u"途中"};
    const std::u16string replacements[] = {u"x", u"$3", u"", u"x"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(CellText(rules, i, kConditionColumn), conditions[i]) << i;
        EXPECT_EQ(CellText(rules, i, kReplaceColumn), replacements[i]) << i;
        EXPECT_EQ(CellText(rules, i, kFindColumn), lines[i][1]) << i;
    }
    EXPECT_EQ(CellText(rules, 4, kFindColumn), u"");
}

}  // namespace
}  // namespace pomvane
