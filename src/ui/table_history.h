#pragma once

#include <optional>
#include <vector>

#include "base/rule_row.h"
#include "ui/grid_selection.h"

namespace pomvane {

// The rule table as one change left it: its rows below the header and the selection on them.
struct TableState {
    std::vector<RuleRow> rows;
    GridRect selection;
    int currentRow = 1;

    bool operator==(const TableState&) const = default;
};

// The changes to the rule table that can be taken back and done again, for as long as the
// program runs.
class TableHistory {
public:
    // A change has turned `before` into what the table holds now; a new change ends what could
    // be redone.
    void Changed(TableState before);
    // The state to go back to, given the state now (which the next Redo returns to); none when
    // there is nothing to undo.
    std::optional<TableState> Undo(TableState now);
    std::optional<TableState> Redo(TableState now);
    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }

private:
    std::vector<TableState> undo_;
    std::vector<TableState> redo_;
};

}  // namespace pomvane
