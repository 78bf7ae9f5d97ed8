#include "ui/error_box.h"

#include "base/program_name.h"

namespace pomvane {

void ShowPlatformError(ErrorBoxPort& errorBox, const PlatformError& error) {
    errorBox.ShowErrorBox(ErrorBoxText(error.Message()), kProgramName);
}

}  // namespace pomvane
