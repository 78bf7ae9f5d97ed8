#pragma once

#include <string>

namespace pomvane {

// The text an error box shows for an error message: the message with a full stop added when its
// last code unit sorts above "." (so a message ending in ".", "!" or a space is left alone). An
// empty message stays empty.
std::u16string ErrorBoxText(const std::u16string& message);

// Shown for an error that carries no text of its own.
inline const std::u16string kUnknownErrorText = u"予期しないエラーが発生しました";

}  // namespace pomvane
