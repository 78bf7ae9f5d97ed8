#pragma once

#include <exception>
#include <functional>
#include <string>

#include "base/error_box_text.h"
#include "base/platform_error.h"
#include "base/utf8.h"

namespace pomvane {

// The one place where errors from event handlers are caught: no exception may unwind into Qt's
// event loop. The handler ends where the error was raised and `show` puts the text in the error
// box; an error of unknown kind still gets a box, so nothing fails unseen.
template <typename Handler>
void DispatchQt(const std::function<void(const std::u16string&)>& show,
                Handler&& handler) noexcept {
    try {
        handler();
    } catch (const PlatformError& error) {
        show(error.Message());
    } catch (const std::exception& error) {
        show(DecodeUtf8Lenient(error.what()));
    } catch (...) {
        show(kUnknownErrorText);
    }
}

}  // namespace pomvane
