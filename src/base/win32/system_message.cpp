/*
 * Asks the system for an error code's text, trims trailing line breaks and spaces, and falls back
 * to the bare number.
 */
#include "base/win32/system_message.h"

#include "base/win32/wide_text.h"

namespace pomvane {

std::u16string SystemMessage(DWORD error) {
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::u16string message;
    if (length && buffer) message = FromWide(buffer, length);
    if (buffer) LocalFree(buffer);
    while (!message.empty() &&
           (message.back() == u'\r' || message.back() == u'\n' || message.back() == u' ')) {
        message.pop_back();
    }
    // A code the system has no text for yields, say, "Error 12345"; each ASCII character widens
    // one to one.
    if (message.empty()) {
        for (char c : "Error " + std::to_string(error)) message += static_cast<char16_t>(c);
    }
    return message;
}

}  // namespace pomvane
