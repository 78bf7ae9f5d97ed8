#include "ui/error_box.h"

#include "shell/program_name.h"

namespace pomvane {

std::u16string ErrorBoxText(const std::u16string& message) {
    if (!message.empty() && message.back() > u'.') return message + u".";
    return message;
}

void ShowPlatformError(ErrorBoxPort& errorBox, const PlatformError& error) {
    errorBox.ShowErrorBox(ErrorBoxText(error.Message()), kProgramName);
}

}  // namespace pomvane
