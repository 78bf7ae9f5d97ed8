#pragma once

#include <exception>
#include <string>

#include "base/error_box_text.h"
#include "base/platform_error.h"
#include "base/utf8.h"

namespace pomvane {

// The platform's error box: an error icon and an OK button, owned by the main window.
class ErrorBoxPort {
public:
    virtual ~ErrorBoxPort() = default;
    virtual void ShowErrorBox(const std::u16string& text, const std::u16string& caption) = 0;
};

// Shows the error as the platform shows an error no handler caught, under the application title.
void ShowPlatformError(ErrorBoxPort& errorBox, const PlatformError& error);
void ShowErrorText(ErrorBoxPort& errorBox, const std::u16string& message);

// The one place where the main window's work meets its errors: the work ends where an error was
// raised and the box says why. An error of unknown kind still gets a box, so nothing fails
// unseen. Returns whether the work ran to its end.
template <typename Work>
bool ReportErrors(ErrorBoxPort& errorBox, Work&& work) {
    try {
        work();
        return true;
    } catch (const PlatformError& error) {
        ShowPlatformError(errorBox, error);
    } catch (const std::exception& error) {
        ShowErrorText(errorBox, DecodeUtf8Lenient(error.what()));
    } catch (...) {
        ShowErrorText(errorBox, kUnknownErrorText);
    }
    return false;
}

}  // namespace pomvane
