#pragma once

#include <memory>
#include <vector>

#include "rules/prepared_rules.h"
#include "rules/rewrite_engine.h"

namespace pomvane::fakes {

// The engine's rules from a vector the test may change between ticks, prepared for each pass.
inline RewriteEngine::RuleSource PreparedEachPass(const std::vector<Rule>& rules) {
    return [&rules] { return std::make_shared<const PreparedRules>(rules); };
}

}  // namespace pomvane::fakes
