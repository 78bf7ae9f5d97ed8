#include "store/win32/ansi_code_page_win32.h"

#include <windows.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "base/platform_error.h"
#include "store/conversion_chunks.h"
#include "store/text_file.h"

namespace pomvane {

namespace {

// A conversion that gave nothing for a non-empty piece failed (an unknown code page, no memory);
// an empty or shortened text must never stand in for the file.
[[noreturn]] void ThrowNoMapping() { throw PlatformError(kNoMappingErrorText); }

}  // namespace

AnsiCodePageWin32::AnsiCodePageWin32() : codePage_(GetACP()) {}

AnsiCodePageWin32::AnsiCodePageWin32(unsigned codePage, size_t maxChunk)
    : codePage_(codePage), maxChunk_(maxChunk) {}

bool AnsiCodePageWin32::IsUtf8() const { return codePage_ == CP_UTF8; }

std::u16string AnsiCodePageWin32::Decode(std::string_view bytes) const {
    const std::optional<std::vector<std::string_view>> pieces =
        SplitBytesForConversion(bytes, maxChunk_);
    if (!pieces) ThrowNoMapping();
    std::u16string text;
    for (std::string_view piece : *pieces) {
        // Without MB_ERR_INVALID_CHARS unmappable bytes become the code page's replacement
        // character rather than failing the conversion.
        const int size = static_cast<int>(piece.size());
        const int length = MultiByteToWideChar(codePage_, 0, piece.data(), size, nullptr, 0);
        if (length <= 0) ThrowNoMapping();
        const size_t start = text.size();
        text.resize(start + static_cast<size_t>(length));
        if (MultiByteToWideChar(codePage_, 0, piece.data(), size,
                                reinterpret_cast<wchar_t*>(text.data() + start),
                                length) != length) {
            ThrowNoMapping();
        }
    }
    return text;
}

std::string AnsiCodePageWin32::Encode(std::u16string_view text) const {
    std::string bytes;
    // A code unit takes up to three bytes, and the bytes of one call must fit in an int too.
    const size_t maxUnits = std::max<size_t>(maxChunk_ / 3, 2);
    for (std::u16string_view piece : SplitTextForConversion(text, maxUnits)) {
        const auto* wide = reinterpret_cast<const wchar_t*>(piece.data());
        const int size = static_cast<int>(piece.size());
        const int length =
            WideCharToMultiByte(codePage_, 0, wide, size, nullptr, 0, nullptr, nullptr);
        if (length <= 0) ThrowNoMapping();
        const size_t start = bytes.size();
        bytes.resize(start + static_cast<size_t>(length));
        if (WideCharToMultiByte(codePage_, 0, wide, size, bytes.data() + start, length, nullptr,
                                nullptr) != length) {
            ThrowNoMapping();
        }
    }
    return bytes;
}

}  // namespace pomvane
