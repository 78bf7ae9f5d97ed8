#include "rules/rule_texts.h"

#include <utility>

namespace pomvane {

namespace {
const std::u16string kEnabledText = u"有効";
const std::u16string kDisabledText = u"無効";

// A pattern rule's empty replacement, which deletes what matched, is stored as a template that
// writes nothing. The rule file reads an empty field back as one space, and a version that does
// not know patterns writes back what it read: an empty field would come back as a rule that puts
// a space in place of every match. "\E" is never empty, means nothing to the template, and
// leaves the three literal kinds' fields exactly as they always were.
const std::u16string kStoredEmptyTemplate = u"\\E";

std::u16string StoredReplacement(const Rule& rule) {
    if (rule.match == MatchKind::kPattern && rule.replacement.empty()) return kStoredEmptyTemplate;
    return rule.replacement;
}

}  // namespace

std::u16string ConditionText(const Rule& rule) {
    return rule.match ? LabelOf(*rule.match) : rule.kept.condition;
}

std::u16string StatusText(const Rule& rule) {
    return rule.enabled ? kEnabledText : rule.kept.status;
}

RuleFields FieldsOf(const Rule& rule) {
    return {rule.kept.lead, rule.find, StoredReplacement(rule), ConditionText(rule),
            StatusText(rule)};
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
    if (rule.match == MatchKind::kPattern && rule.replacement == kStoredEmptyTemplate) {
        rule.replacement.clear();
    }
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
