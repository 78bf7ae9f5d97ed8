/*
 * Keeps which toolbar button holds the mark, stepping in kToolBarLayout order, wrapping at the
 * ends and passing over buttons the caller reports as disabled. FocusIn and Disabled both fall
 * back on Move.
 */
#include "ui/toolbar_mark.h"

#include <algorithm>
#include <vector>

#include "ui/command_table.h"

namespace pomvane {

void ToolBarMark::FocusIn(const Enabled& enabled) {
    if (!marked_ || !enabled(*marked_)) {
        marked_.reset();
        Move(+1, enabled);
    }
}

void ToolBarMark::Move(int step, const Enabled& enabled) {
    const std::vector<Command> buttons = CommandsOf(kToolBarLayout);
    const int count = static_cast<int>(buttons.size());
    // Only the direction counts; larger steps act as one.
    step = step < 0 ? -1 : 1;
    const auto at = marked_ ? std::find(buttons.begin(), buttons.end(), *marked_) : buttons.end();
    // Without a mark, start just outside the row so the first step lands on an end.
    int index =
        at != buttons.end() ? static_cast<int>(at - buttons.begin()) : (step > 0 ? -1 : count);
    // Each button is tried once, and the marked one last, so a sole enabled button keeps the mark.
    for (int i = 0; i < count; ++i) {
        // The second modulo keeps -1 in range: from index 0 stepping left, (-1 % n + n) % n gives
        // n - 1.
        index = ((index + step) % count + count) % count;
        if (enabled(buttons[index])) {
            marked_ = buttons[index];
            return;
        }
    }
    // With no button enabled, or none at all, the mark is cleared.
    marked_.reset();
}

void ToolBarMark::Disabled(Command button, const Enabled& enabled) {
    if (marked_ == button) Move(+1, enabled);
}

}  // namespace pomvane
