#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "rules/pattern.h"
#include "rules/replacement_template.h"
#include "rules/rule.h"

namespace pomvane {

// Why a pattern rule cannot fire: its pattern or its replacement does not compile.
struct PatternProblem {
    enum Where { kFind, kReplacement } where = kFind;
    PatternError error;
};

// A rule as a pass applies it: a pattern rule's pattern and replacement compiled, or the problem
// that keeps them from compiling.
struct PreparedRule {
    Rule rule;
    std::optional<Pattern> pattern;
    std::optional<ReplacementTemplate> replacement;
    std::optional<PatternProblem> problem;
};

// The rule with its pattern and replacement compiled when it is a pattern rule.
PreparedRule Prepare(const Rule& rule);

// The rules, in order, ready for every pass until they change: patterns are compiled here, once,
// never per clip.
class PreparedRules {
public:
    PreparedRules() = default;
    // `earlier`'s compiled patterns are taken over for rules whose texts did not change, so that
    // an edit of one rule compiles at most that one.
    explicit PreparedRules(std::span<const Rule> rules, const PreparedRules* earlier = nullptr);

    std::span<const PreparedRule> All() const { return rules_; }
    const PreparedRule& operator[](std::size_t index) const { return rules_[index]; }
    std::size_t Count() const { return rules_.size(); }
    // Whether any rule is on and has a condition a pass knows: without one, a pass changes
    // nothing.
    bool AnyCanFire() const;

private:
    std::vector<PreparedRule> rules_;
};

}  // namespace pomvane
