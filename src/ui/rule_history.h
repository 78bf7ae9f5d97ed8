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
struct RulesSnapshot {
    std::vector<Rule> rules;
    GridRect selection;
    int currentRow = 1;
    std::optional<EditorContents> editor;

    bool operator==(const RulesSnapshot&) const = default;
};

// The memory a state takes, the texts of its rules included.
std::size_t BytesOf(const RulesSnapshot& state);

// How much memory the states kept for undoing and redoing may take together. A change to a
// 100,000-row table keeps about 20 MB, so such a table keeps its last three steps; a table of a
// few hundred rules keeps thousands.
inline constexpr std::size_t kHistoryBytes = 64u << 20;

// The changes to the rule table that can be taken back and done again, for as long as the
// program runs, as far as the memory bound allows: when the states kept would take more, the
// oldest steps go first. The last step each way is always kept, however large.
class RuleHistory {
public:
    explicit RuleHistory(std::size_t maxBytes = kHistoryBytes) : maxBytes_(maxBytes) {}

    // A change has turned `before` into what the table holds now; a new change ends what could
    // be redone.
    void Changed(RulesSnapshot before);
    // The state to go back to, given the state now (which the next Redo returns to); none when
    // there is nothing to undo. The editor's part of `now` is kept only when the step taken back
    // had one.
    std::optional<RulesSnapshot> Undo(RulesSnapshot now);
    std::optional<RulesSnapshot> Redo(RulesSnapshot now);
    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    // The memory the kept states take.
    std::size_t Bytes() const { return bytes_; }

private:
    std::optional<RulesSnapshot> Step(std::deque<RulesSnapshot>& from,
                                      std::deque<RulesSnapshot>& to, RulesSnapshot now);
    void Push(std::deque<RulesSnapshot>& stack, RulesSnapshot state);
    void Trim();

    std::size_t maxBytes_;
    std::size_t bytes_ = 0;
    // Oldest first.
    std::deque<RulesSnapshot> undo_;
    std::deque<RulesSnapshot> redo_;
};

}  // namespace pomvane
