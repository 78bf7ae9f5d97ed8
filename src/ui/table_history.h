#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <vector>

#include "rules/rule.h"
#include "ui/editor_commands.h"
#include "ui/grid_selection.h"

namespace pomvane {

// The rule list as one change left it, and the selection on it; and, for a change that also
// filled the editor (修正), what the editor held.
struct TableState {
    std::vector<Rule> rules;
    GridRect selection;
    int currentRow = 1;
    std::optional<EditorContents> editor;

    bool operator==(const TableState&) const = default;
};

// The memory a state takes, the texts of its rules included.
std::size_t BytesOf(const TableState& state);

// How much memory the states kept for undoing and redoing may take together. A change to a
// 100,000-row table keeps about 20 MB, so such a table keeps its last three steps; a table of a
// few hundred rules keeps thousands.
inline constexpr std::size_t kHistoryBytes = 64u << 20;

// The changes to the rule table that can be taken back and done again, for as long as the
// program runs, as far as the memory bound allows: when the states kept would take more, the
// oldest steps go first. The last step each way is always kept, however large.
class TableHistory {
public:
    explicit TableHistory(std::size_t maxBytes = kHistoryBytes) : maxBytes_(maxBytes) {}

    // A change has turned `before` into what the table holds now; a new change ends what could
    // be redone.
    void Changed(TableState before);
    // The state to go back to, given the state now (which the next Redo returns to); none when
    // there is nothing to undo. The editor's part of `now` is kept only when the step taken back
    // had one.
    std::optional<TableState> Undo(TableState now);
    std::optional<TableState> Redo(TableState now);
    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    // The memory the kept states take.
    std::size_t Bytes() const { return bytes_; }

private:
    std::optional<TableState> Step(std::deque<TableState>& from, std::deque<TableState>& to,
                                   TableState now);
    void Push(std::deque<TableState>& stack, TableState state);
    void Trim();

    std::size_t maxBytes_;
    std::size_t bytes_ = 0;
    // Oldest first.
    std::deque<TableState> undo_;
    std::deque<TableState> redo_;
};

}  // namespace pomvane
