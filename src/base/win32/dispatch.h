#pragma once

#include <windows.h>

#include <exception>

#include "base/error_box_text.h"
#include "base/platform_error.h"
#include "base/utf8.h"
#include "base/win32/error_message_box.h"

namespace pomvane {

// The one place where errors from event handlers are caught: no exception may unwind through a
// window procedure into the system. The handler ends where the error was raised and the error box
// says why; an error of unknown kind still gets a box, so nothing fails unseen.
template <typename Handler>
LRESULT Dispatch(HWND owner, Handler&& handler) noexcept {
    try {
        return handler();
    } catch (const PlatformError& error) {
        ShowErrorMessage(owner, error.Message());
    } catch (const std::exception& error) {
        ShowErrorMessage(owner, DecodeUtf8Lenient(error.what()));
    } catch (...) {
        ShowErrorMessage(owner, kUnknownErrorText);
    }
    return 0;
}

}  // namespace pomvane
