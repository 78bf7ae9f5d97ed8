#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "rules/prepared_rules.h"

namespace pomvane {

// A rule that fired, by its place in the rules, and how many matches it replaced.
struct FiredRule {
    std::size_t rule;
    std::size_t count = 1;

    bool operator==(const FiredRule&) const = default;
};

// What the rules make of a text, as a copy of it would end up on the clipboard; which rules
// fired, in the order they fired; and which gave up at their limits.
struct Trial {
    std::u16string result;
    std::vector<FiredRule> fired;
    std::vector<std::size_t> gaveUp;

    bool operator==(const Trial&) const = default;
};

// Runs the very pass the clipboard gets over `text`, on a clipboard of its own: the system's is
// never touched. The rules run whether or not rewriting is stopped.
Trial TryRules(std::shared_ptr<const PreparedRules> rules, const std::u16string& text);
Trial TryRules(std::span<const Rule> rules, const std::u16string& text);

}  // namespace pomvane
