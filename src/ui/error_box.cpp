/*
 * Both paths end in one error box captioned with the program name; a platform error contributes
 * its message text.
 */
#include "ui/error_box.h"

#include "base/program_name.h"

namespace pomvane {

void ShowPlatformError(ErrorBoxPort& errorBox, const PlatformError& error) {
    ShowErrorText(errorBox, error.Message());
}

void ShowErrorText(ErrorBoxPort& errorBox, const std::u16string& message) {
    errorBox.ShowErrorBox(ErrorBoxText(message), kProgramName);
}

}  // namespace pomvane
