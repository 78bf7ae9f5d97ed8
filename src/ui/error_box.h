#pragma once

#include <string>

#include "shell/platform_error.h"

namespace pomvane {

// The platform's error box: an error icon and an OK button, owned by the main window.
class ErrorBoxPort {
public:
    virtual ~ErrorBoxPort() = default;
    virtual void ShowErrorBox(const std::u16string& text, const std::u16string& caption) = 0;
};

// The text an error box shows for an error message: the message with a full stop added when its
// last code unit sorts above "." (so a message ending in ".", "!" or a space is left alone). An
// empty message stays empty.
std::u16string ErrorBoxText(const std::u16string& message);

// Shows the error as the platform shows an error no handler caught, under the application title.
void ShowPlatformError(ErrorBoxPort& errorBox, const PlatformError& error);

}  // namespace pomvane
