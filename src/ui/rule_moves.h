#pragma once

#include "rules/rule_table.h"
#include "ui/grid_selection.h"

namespace pomvane {

// The rows a move may take or pass: below the header, and above the last row, which is kept as the
// row new rules are added at (it is never deleted or taken back either, even holding a rule).
int LastMovableRow(const RuleTable& table);

// Moves the selected rows one row up (step -1) or down (+1), the selection with them. Nothing
// moves when the selection reaches outside the movable rows or the move would leave them. True
// when the rows moved.
bool MoveSelectedRules(RuleTable& table, GridSelection& selection, int step);

// Moves the selected rows to stand before row `before` (one past the last movable row: to the end),
// the selection with them. True when the rows moved.
bool MoveSelectedRulesTo(RuleTable& table, GridSelection& selection, int before);

}  // namespace pomvane
