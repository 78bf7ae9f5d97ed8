#include "ui/rule_history.h"

#include <string>
#include <utility>

namespace pomvane {

namespace {

// What a text takes beyond its own object: nothing while it fits the object itself.
std::size_t HeapBytes(const std::u16string& text) {
    static const std::size_t inPlace = std::u16string().capacity();
    return text.capacity() > inPlace ? (text.capacity() + 1) * sizeof(char16_t) : 0;
}

}  // namespace

std::size_t BytesOf(const RulesSnapshot& state) {
    std::size_t bytes = sizeof(RulesSnapshot) + state.rules.capacity() * sizeof(Rule);
    for (const Rule& rule : state.rules) {
        for (const std::u16string* text : {&rule.find, &rule.replacement, &rule.kept.lead,
                                           &rule.kept.condition, &rule.kept.status}) {
            bytes += HeapBytes(*text);
        }
    }
    if (state.editor) bytes += HeapBytes(state.editor->find) + HeapBytes(state.editor->replacement);
    return bytes;
}

void RuleHistory::Changed(RulesSnapshot before) {
    for (const RulesSnapshot& state : redo_) bytes_ -= BytesOf(state);
    redo_.clear();
    Push(undo_, std::move(before));
}

std::optional<RulesSnapshot> RuleHistory::Undo(RulesSnapshot now) {
    return Step(undo_, redo_, std::move(now));
}

std::optional<RulesSnapshot> RuleHistory::Redo(RulesSnapshot now) {
    return Step(redo_, undo_, std::move(now));
}

std::optional<RulesSnapshot> RuleHistory::Step(std::deque<RulesSnapshot>& from,
                                               std::deque<RulesSnapshot>& to, RulesSnapshot now) {
    if (from.empty()) return std::nullopt;
    RulesSnapshot back = std::move(from.back());
    from.pop_back();
    bytes_ -= BytesOf(back);
    // A step that left the editor alone leaves it alone done again, too.
    if (!back.editor) now.editor.reset();
    Push(to, std::move(now));
    return back;
}

void RuleHistory::Push(std::deque<RulesSnapshot>& stack, RulesSnapshot state) {
    bytes_ += BytesOf(state);
    stack.push_back(std::move(state));
    Trim();
}

void RuleHistory::Trim() {
    // The steps furthest from now go first: the oldest to undo, then the last to redo.
    while (bytes_ > maxBytes_) {
        std::deque<RulesSnapshot>& stack = undo_.size() > 1 ? undo_ : redo_;
        if (stack.size() <= 1) return;
        bytes_ -= BytesOf(stack.front());
        stack.pop_front();
    }
}

}  // namespace pomvane
