#include "rules/match_kind.h"

#include <gtest/gtest.h>

#include <set>

namespace pomvane {
namespace {

// The labels are the rule file's own texts: each kind has exactly one, and a label names its
// kind back; anything else, even a label with a space, names none.
TEST(MatchKinds, EachKindHasOneRowWhoseLabelNamesItBack) {
    std::set<std::u16string_view> labels;
    for (const MatchKindRow& row : kMatchKinds) {
        EXPECT_EQ(&RowOf(row.kind), &row);
        EXPECT_EQ(MatchKindOf(row.label), row.kind);
        labels.insert(row.label);
    }
    EXPECT_EQ(labels.size(), kMatchKinds.size());
    EXPECT_EQ(LabelOf(MatchKind::kWhole), u"完全");
    EXPECT_EQ(LabelOf(MatchKind::kHead), u"先頭");
    EXPECT_EQ(LabelOf(MatchKind::kMiddle), u"途中");
    EXPECT_EQ(LabelOf(MatchKind::kPattern), u"正規表現");
    EXPECT_EQ(MatchKindOf(u"先頭 "), std::nullopt);
    EXPECT_EQ(MatchKindOf(u""), std::nullopt);
}

}  // namespace
}  // namespace pomvane
