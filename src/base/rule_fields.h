#pragma once

#include <array>
#include <string>

namespace pomvane {

inline constexpr int kRuleFieldCount = 5;

// The fields of one line of the rule file, in order: a lead field that holds no rule data, the
// text looked for, its replacement, the match condition and the status. The file's codec and the
// rules' texts both speak it, so neither needs the other.
using RuleFields = std::array<std::u16string, kRuleFieldCount>;

}  // namespace pomvane
