#pragma once

#include <span>
#include <string>
#include <vector>

#include "base/rule_fields.h"
#include "rules/rule.h"

namespace pomvane {

// The texts a rule is shown in the grid and stored in the rule file as. The labels are what the
// rule file holds, so they never change.

// The condition's label: its match kind's, or the text kept for a kind this program does not
// know; empty for a row that holds no rule.
std::u16string ConditionText(const Rule& rule);

// "有効" for an enabled rule; else the status it was read with, "無効" once the user has
// switched it off, or nothing for a row that holds no rule.
std::u16string StatusText(const Rule& rule);

// The rule's line in the rule file, field by field.
RuleFields FieldsOf(const Rule& rule);
std::vector<RuleFields> FieldsOf(std::span<const Rule> rules);

// The rule a line of the rule file holds: enabled only by the exact status "有効", its match kind
// the one its condition names exactly. FieldsOf(RuleFrom(f)) == f for every line.
Rule RuleFrom(const RuleFields& fields);
std::vector<Rule> RulesFrom(std::span<const RuleFields> lines);

// The rule switched on or off, as the user switches it: off shows "無効".
Rule Toggled(Rule rule);

// Whether a rule read with a condition of two or more letters but a status that is neither
// "有効" nor "無効" is taken as enabled, as a line written by hand or by an older version means.
bool IsUnmarkedRule(const Rule& rule);

}  // namespace pomvane
