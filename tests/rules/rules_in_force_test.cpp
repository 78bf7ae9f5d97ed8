#include "rules/rules_in_force.h"

#include <gtest/gtest.h>

namespace pomvane {

// A compiled pattern, told apart by where it lives.
const void* CompiledAt(const PreparedRule& rule) {
    return rule.pattern ? &rule.pattern->Compiled() : nullptr;
}

namespace {

// The rules are prepared when the list changes, not when a pass asks; a pattern whose texts did
// not change is not compiled again, and one that did is.
TEST(RulesInForce, CompilesAPatternOnlyWhenItsTextsChange) {
    RuleList list;
    list.Assign({{u"\\d+", u"#", MatchKind::kPattern, true}, {u"a", u"b", MatchKind::kHead, true}});
    RulesInForce inForce(list);
    const auto first = inForce.Prepared();
    EXPECT_EQ(inForce.Prepared(), first);
    ASSERT_NE(CompiledAt((*first)[0]), nullptr);

    list.Set(1, {u"a", u"c", MatchKind::kHead, true});
    const auto second = inForce.Prepared();
    ASSERT_NE(second, first);
    EXPECT_EQ(CompiledAt((*second)[0]), CompiledAt((*first)[0]));
    EXPECT_EQ((*second)[1].rule.replacement, u"c");

    list.Set(0, {u"\\d+", u"$0", MatchKind::kPattern, true});
    const auto third = inForce.Prepared();
    EXPECT_NE(CompiledAt((*third)[0]), CompiledAt((*second)[0]));
    EXPECT_TRUE((*third)[0].replacement);
    // The pass that began with the earlier rules keeps them whole.
    EXPECT_EQ((*first)[1].rule.replacement, u"b");
}

}  // namespace
}  // namespace pomvane
