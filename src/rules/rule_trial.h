#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "rules/rule.h"

namespace pomvane {

// What the rules make of a text, as a copy of it would end up on the clipboard, and which rules
// fired, in the order they fired (by their place in the rules).
struct Trial {
    std::u16string result;
    std::vector<std::size_t> fired;

    bool operator==(const Trial&) const = default;
};

// Runs the very pass the clipboard gets over `text`, on a clipboard of its own: the system's is
// never touched. The rules run whether or not rewriting is stopped.
Trial TryRules(std::vector<Rule> rules, const std::u16string& text);

}  // namespace pomvane
