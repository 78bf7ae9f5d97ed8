#pragma once

#include <functional>
#include <optional>

#include "ui/command.h"

namespace pomvane {

// Which toolbar button shows the focus mark while the toolbar has the focus: the one Space and
// Enter press. The mark passes over buttons that cannot be pressed and wraps round the toolbar.
class ToolBarMark {
public:
    using Enabled = std::function<bool(Command)>;

    std::optional<Command> Marked() const { return marked_; }
    // The toolbar took the focus: a mark that can still be pressed stays, else the first enabled
    // button takes it.
    void FocusIn(const Enabled& enabled);
    // The mark moves `step` enabled buttons to the right (-1: to the left). Without a mark, +1
    // gives the first enabled button and -1 the last; none when no button is enabled.
    void Move(int step, const Enabled& enabled);
    // A button can no longer be pressed: the mark does not rest on it.
    void Disabled(Command button, const Enabled& enabled);

private:
    std::optional<Command> marked_;
};

}  // namespace pomvane
