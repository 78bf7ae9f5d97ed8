#pragma once

#include <string>
#include <string_view>

namespace pomvane {

// The core's UTF-16 text at Win32 calls: wchar_t is 16 bits wide on Windows, so this is a view
// change only.
static_assert(sizeof(wchar_t) == sizeof(char16_t));

inline const wchar_t* Wide(const std::u16string& text) {
    return reinterpret_cast<const wchar_t*>(text.c_str());
}

inline std::u16string FromWide(const wchar_t* text, std::size_t length) {
    return std::u16string(reinterpret_cast<const char16_t*>(text), length);
}

inline std::u16string FromWide(std::wstring_view text) {
    return FromWide(text.data(), text.size());
}

}  // namespace pomvane
