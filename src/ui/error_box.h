#pragma once

#include <string>

#include "base/error_box_text.h"
#include "base/platform_error.h"

namespace pomvane {

// The platform's error box: an error icon and an OK button, owned by the main window.
class ErrorBoxPort {
public:
    virtual ~ErrorBoxPort() = default;
    virtual void ShowErrorBox(const std::u16string& text, const std::u16string& caption) = 0;
};

// Shows the error as the platform shows an error no handler caught, under the application title.
void ShowPlatformError(ErrorBoxPort& errorBox, const PlatformError& error);

}  // namespace pomvane
