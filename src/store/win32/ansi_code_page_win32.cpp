#include "store/win32/ansi_code_page_win32.h"

#include <windows.h>

#include <climits>

namespace pomvane {

AnsiCodePageWin32::AnsiCodePageWin32() : codePage_(GetACP()) {}

bool AnsiCodePageWin32::IsUtf8() const { return codePage_ == CP_UTF8; }

std::u16string AnsiCodePageWin32::Decode(std::string_view bytes) const {
    if (bytes.empty() || bytes.size() > INT_MAX) return std::u16string();
    // Without MB_ERR_INVALID_CHARS the conversion never fails; unmappable bytes become the
    // code page's replacement character.
    const int size = static_cast<int>(bytes.size());
    const int length = MultiByteToWideChar(codePage_, 0, bytes.data(), size, nullptr, 0);
    std::u16string text(static_cast<size_t>(length), u'\0');
    if (length > 0) {
        MultiByteToWideChar(codePage_, 0, bytes.data(), size,
                            reinterpret_cast<wchar_t*>(text.data()), length);
    }
    return text;
}

std::string AnsiCodePageWin32::Encode(std::u16string_view text) const {
    if (text.empty() || text.size() > INT_MAX) return std::string();
    const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
    const int size = static_cast<int>(text.size());
    const int length = WideCharToMultiByte(codePage_, 0, wide, size, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(length), '\0');
    if (length > 0) {
        WideCharToMultiByte(codePage_, 0, wide, size, bytes.data(), length, nullptr, nullptr);
    }
    return bytes;
}

}  // namespace pomvane
