#include "ui/rule_moves.h"

#include <algorithm>

namespace pomvane {

int LastMovableRow(const RuleTable& table) { return table.RowCount() - 2; }

bool MoveSelectedRulesTo(RuleTable& table, GridSelection& selection, int before) {
    const GridRect rect = selection.Selection();
    const int lastMovable = LastMovableRow(table);
    if (rect.top < kFixedRows || rect.bottom > lastMovable) return false;
    before = std::clamp(before, kFixedRows, lastMovable + 1);
    if (before >= rect.top && before <= rect.bottom + 1) return false;
    table.MoveRows(rect.top, rect.bottom, before);
    // Where the first selected row now stands.
    const int newTop = before < rect.top ? before : before - (rect.bottom - rect.top + 1);
    selection.ShiftRows(newTop - rect.top);
    return true;
}

bool MoveSelectedRules(RuleTable& table, GridSelection& selection, int step) {
    const GridRect rect = selection.Selection();
    if (step < 0) {
        if (rect.top <= kFixedRows) return false;
        return MoveSelectedRulesTo(table, selection, rect.top - 1);
    }
    if (rect.bottom >= LastMovableRow(table)) return false;
    return MoveSelectedRulesTo(table, selection, rect.bottom + 2);
}

}  // namespace pomvane
