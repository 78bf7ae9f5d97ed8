/*
 * Shows the message, completed by ErrorBoxText, in a modal box titled with the program's name.
 */
#include "base/win32/error_message_box.h"

#include "base/error_box_text.h"
#include "base/program_name.h"
#include "base/win32/wide_text.h"

namespace pomvane {

void ShowErrorMessage(HWND owner, const std::u16string& message) {
    MessageBoxW(owner, Wide(ErrorBoxText(message)), Wide(kProgramName), MB_ICONERROR | MB_OK);
}

}  // namespace pomvane
