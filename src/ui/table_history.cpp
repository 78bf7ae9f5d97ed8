/*
 * Keeps undo and redo stacks of whole table states. Changed pushes onto the undo stack and clears
 * the redo stack; Undo and Redo each move the present state onto the opposite stack and return
 * their own top, or none when it is empty.
 */
#include "ui/table_history.h"

#include <utility>

namespace pomvane {

void TableHistory::Changed(TableState before) {
    undo_.push_back(std::move(before));
    redo_.clear();
}

std::optional<TableState> TableHistory::Undo(TableState now) {
    if (undo_.empty()) return std::nullopt;
    TableState back = std::move(undo_.back());
    undo_.pop_back();
    redo_.push_back(std::move(now));
    return back;
}

std::optional<TableState> TableHistory::Redo(TableState now) {
    if (redo_.empty()) return std::nullopt;
    TableState again = std::move(redo_.back());
    redo_.pop_back();
    undo_.push_back(std::move(now));
    return again;
}

}  // namespace pomvane
