/*
 * Moves a contiguous run of selected rules within the list while the last row stays in place, then
 * shifts the selection by the same distance so it stays on the moved rules. The one-step move is
 * expressed as a move before a target rule.
 */
#include "ui/rule_moves.h"

#include <algorithm>

namespace pomvane {

// With one rule this gives -1, so no rule can move.
int LastMovableRule(const RuleList& rules) { return rules.Count() - 2; }

bool MoveSelectedRulesTo(RuleList& rules, GridSelection& selection, int before) {
    const int first = selection.FirstSelectedRule();
    const int last = selection.LastSelectedRule();
    const int lastMovable = LastMovableRule(rules);
    if (first < 0 || last > lastMovable) return false;
    before = std::clamp(before, 0, lastMovable + 1);
    // A target inside the run, or just after it, would leave the order unchanged.
    if (before >= first && before <= last + 1) return false;
    rules.Move(first, last, before);
    // Where the first selected rule now stands.
    const int newFirst = before < first ? before : before - (last - first + 1);
    selection.ShiftRows(newFirst - first);
    return true;
}

bool MoveSelectedRules(RuleList& rules, GridSelection& selection, int step) {
    const int first = selection.FirstSelectedRule();
    const int last = selection.LastSelectedRule();
    if (step < 0) {
        if (first <= 0) return false;
        // Up: before the rule just above.
        return MoveSelectedRulesTo(rules, selection, first - 1);
    }
    if (last >= LastMovableRule(rules)) return false;
    // Down: before the rule after the next one; rules 2 and 3 moved before 5 end at 3 and 4.
    return MoveSelectedRulesTo(rules, selection, last + 2);
}

}  // namespace pomvane
