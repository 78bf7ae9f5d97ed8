#include "rules/rule_texts.h"

#include <utility>

namespace pomvane {

namespace {
const std::u16string kEnabledText = u"有効";
const std::u16string kDisabledText = u"無効";
}  // namespace

std::u16string ConditionText(const Rule& rule) {
    return rule.match ? LabelOf(*rule.match) : rule.kept.condition;
}

std::u16string StatusText(const Rule& rule) {
    return rule.enabled ? kEnabledText : rule.kept.status;
}

RuleFields FieldsOf(const Rule& rule) {
    return {rule.kept.lead, rule.find, rule.replacement, ConditionText(rule), StatusText(rule)};
}

std::vector<RuleFields> FieldsOf(std::span<const Rule> rules) {
    std::vector<RuleFields> lines;
    lines.reserve(rules.size());
    for (const Rule& rule : rules) lines.push_back(FieldsOf(rule));
    return lines;
}

Rule RuleFrom(const RuleFields& fields) {
    Rule rule;
    rule.kept.lead = fields[0];
    rule.find = fields[1];
    rule.replacement = fields[2];
    rule.match = MatchKindOf(fields[3]);
    if (!rule.match) rule.kept.condition = fields[3];
    rule.enabled = fields[4] == kEnabledText;
    if (!rule.enabled) rule.kept.status = fields[4];
    return rule;
}

std::vector<Rule> RulesFrom(std::span<const RuleFields> lines) {
    std::vector<Rule> rules;
    rules.reserve(lines.size());
    for (const RuleFields& line : lines) rules.push_back(RuleFrom(line));
    return rules;
}

Rule Toggled(Rule rule) {
    rule.enabled = !rule.enabled;
    rule.kept.status = rule.enabled ? std::u16string() : kDisabledText;
    return rule;
}

bool IsUnmarkedRule(const Rule& rule) {
    return !rule.enabled && ConditionText(rule).size() >= 2 && rule.kept.status != kDisabledText;
}

}  // namespace pomvane
