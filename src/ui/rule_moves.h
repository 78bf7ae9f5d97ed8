#pragma once

#include "rules/rule_list.h"
#include "ui/grid_selection.h"

namespace pomvane {

// The rules a move may take or pass: every one but the last, which is kept as the row new rules
// are added at (it is never deleted or taken back either, even holding a rule).
int LastMovableRule(const RuleList& rules);

// Moves the selected rules one up (step -1) or down (+1), the selection with them. Nothing moves
// when the selection reaches outside the movable rules or the move would leave them. True when
// the rules moved.
bool MoveSelectedRules(RuleList& rules, GridSelection& selection, int step);

// Moves the selected rules to stand before rule `before` (one past the last movable rule: to the
// end), the selection with them. True when the rules moved.
bool MoveSelectedRulesTo(RuleList& rules, GridSelection& selection, int before);

}  // namespace pomvane
