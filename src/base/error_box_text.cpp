/*
 * Compares the last code unit as a number: "!" (0x21) stays as it is, "た" gains a full stop.
 */
#include "base/error_box_text.h"

namespace pomvane {

std::u16string ErrorBoxText(const std::u16string& message) {
    if (!message.empty() && message.back() > u'.') return message + u".";
    return message;
}

}  // namespace pomvane
