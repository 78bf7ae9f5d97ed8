#pragma once

#include <array>
#include <string>

#include "ui/editor_keys.h"
#include "ui/window_texts.h"

namespace pomvane {

// The rule grid's context menu, in order: each item runs the same command as its button or key,
// and is enabled exactly when that command may run.
struct GridMenuItem {
    KeyCommand command;
    std::u16string caption;
};

inline const std::array<GridMenuItem, 6> kGridMenu = {{
    {KeyCommand::kAdd, kAddCaption},
    {KeyCommand::kEdit, kEditCaption},
    {KeyCommand::kDel, kDeleteCaption},
    {KeyCommand::kMoveUp, u"上へ"},
    {KeyCommand::kMoveDown, u"下へ"},
    {KeyCommand::kToggleStatus, u"有効/無効"},
}};

}  // namespace pomvane
