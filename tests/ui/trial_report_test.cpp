#include "ui/trial_report.h"

#include <gtest/gtest.h>

#include <vector>

namespace pomvane {
namespace {

// The trial box names the rules by their row numbers: each pattern rule with the matches it
// replaced, and the rules that gave up after those that fired.
TEST(TrialReport, NamesFiredRulesTheirMatchesAndThoseThatGaveUp) {
    const std::vector<Rule> rules = {
        {u"a", u"b", MatchKind::kMiddle, true},
        {u"\\d", u"", MatchKind::kPattern, true},
        {u"(a+)+$", u"", MatchKind::kPattern, true},
        {u"x", u"y", MatchKind::kWhole, true},
    };
    struct Case {
        Trial trial;
        std::u16string report;
    };
    const Case cases[] = {
        {{u"", {}, {}}, u"適用なし"},
        {{u"", {{0}, {3}}, {}}, u"適用: 1 → 4"},
        {{u"", {{0}, {1, 12}}, {2}}, u"適用: 1 → 2（12件）／打ち切り: 3"},
        {{u"", {}, {1, 2}}, u"適用なし／打ち切り: 2, 3"},
    };
    for (const Case& c : cases) EXPECT_EQ(TrialReport(c.trial, rules), c.report);
}

}  // namespace
}  // namespace pomvane
