/*
 * Prepares each rule once for every pass: pattern rules get their pattern and replacement
 * compiled, or the problem that stopped them, and other rules are kept as they are. The
 * constructor takes over an earlier set's compiled results when both texts of a pattern rule are
 * unchanged, and compiles the rest.
 */
#include "rules/prepared_rules.h"

#include <algorithm>
#include <unordered_map>

namespace pomvane {

namespace {

void CompilePattern(PreparedRule& prepared) {
    PatternError error;
    prepared.pattern = Pattern::Compile(prepared.rule.find, error);
    if (!prepared.pattern) {
        prepared.problem = PatternProblem{PatternProblem::kFind, error};
        return;
    }
    prepared.replacement =
        ReplacementTemplate::Parse(prepared.rule.replacement, *prepared.pattern, error);
    if (!prepared.replacement) {
        // A rule with a problem therefore holds neither pattern nor replacement, only the problem.
        prepared.pattern.reset();
        prepared.problem = PatternProblem{PatternProblem::kReplacement, error};
    }
}

}  // namespace

PreparedRule Prepare(const Rule& rule) {
    PreparedRule prepared{rule, std::nullopt, std::nullopt, std::nullopt};
    if (rule.match == MatchKind::kPattern) CompilePattern(prepared);
    return prepared;
}

PreparedRules::PreparedRules(std::span<const Rule> rules, const PreparedRules* earlier) {
    // The keys view find texts inside `earlier`, which must stay alive until this constructor
    // returns.
    std::unordered_map<std::u16string_view, const PreparedRule*> compiled;
    if (earlier) {
        for (const PreparedRule& old : earlier->rules_) {
            // With duplicate find texts, emplace keeps the first.
            if (old.rule.match == MatchKind::kPattern) compiled.emplace(old.rule.find, &old);
        }
    }
    rules_.reserve(rules.size());
    for (const Rule& rule : rules) {
        PreparedRule& prepared = rules_.emplace_back();
        prepared.rule = rule;
        if (rule.match != MatchKind::kPattern) continue;
        const auto old = compiled.find(rule.find);
        // The find text alone is not enough, because the template was parsed against the pattern.
        // A changed replacement compiles both again.
        if (old != compiled.end() && old->second->rule.replacement == rule.replacement) {
            // A compiled pattern is shared, never changed: taking it over is a copy of a pointer.
            prepared.pattern = old->second->pattern;
            prepared.replacement = old->second->replacement;
            prepared.problem = old->second->problem;
        } else {
            CompilePattern(prepared);
        }
    }
}

bool PreparedRules::AnyCanFire() const {
    return std::any_of(rules_.begin(), rules_.end(),
                       [](const PreparedRule& r) { return r.rule.enabled && r.rule.match; });
}

}  // namespace pomvane
