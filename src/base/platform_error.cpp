/*
 * Keeps the UTF-16 text for the error box and a UTF-8 copy for what().
 */
#include "base/platform_error.h"

#include <utility>

#include "base/utf8.h"

namespace pomvane {

PlatformError::PlatformError(std::u16string message)
    : std::runtime_error(EncodeUtf8(message)), message_(std::move(message)) {}

}  // namespace pomvane
