#pragma once

#include <windows.h>

#include <string>

namespace pomvane {

// The error box every unhandled error ends in: the message (a full stop added as ErrorBoxText
// says), the program's name as caption, an error icon and an OK button.
void ShowErrorMessage(HWND owner, const std::u16string& message);

}  // namespace pomvane
