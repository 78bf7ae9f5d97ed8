#pragma once

#include <array>
#include <string>

namespace pomvane {

inline constexpr int kColCount = 5;

// One row of rules as the grid shows it and the rule file stores it: a fixed column that holds no
// rule data, the text looked for, its replacement, the match condition and the status.
using RuleRow = std::array<std::u16string, kColCount>;

}  // namespace pomvane
