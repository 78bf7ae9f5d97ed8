#pragma once

#include <windows.h>

#include <exception>
#include <string>

#include "shell/platform_error.h"
#include "store/utf8.h"

namespace pomvane {

// The standard error box: the message (with the platform's full stop rule), the application
// title as caption, an error icon and an OK button.
void ShowErrorMessage(HWND owner, const std::u16string& message);

// The one place where errors from event handlers are caught: no exception may unwind through a
// window procedure. The handler ends where the error was raised, as the error box tells.
template <typename Handler>
LRESULT Dispatch(HWND owner, Handler&& handler) noexcept {
    try {
        return handler();
    } catch (const PlatformError& error) {
        ShowErrorMessage(owner, error.Message());
    } catch (const std::exception& error) {
        ShowErrorMessage(owner, DecodeUtf8Lenient(error.what()));
    } catch (...) {
    }
    return 0;
}

}  // namespace pomvane
