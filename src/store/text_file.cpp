#include "store/text_file.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>
#include <utility>

#include "base/platform_error.h"
#include "base/utf8.h"

namespace pomvane {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
constexpr std::string_view kUtf16BeBom = "\xFE\xFF";

std::u16string DecodeUtf16(std::string_view bytes, bool bigEndian) {
    const size_t units = bytes.size() / 2;
    std::u16string text(units, u'\0');
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    if (bigEndian == (std::endian::native == std::endian::big)) {
        std::memcpy(text.data(), bytes.data(), units * 2);
    } else {
        for (size_t i = 0; i < units; ++i) {
            const unsigned char first = data[2 * i];
            const unsigned char second = data[2 * i + 1];
            text[i] = bigEndian ? static_cast<char16_t>(first << 8 | second)
                                : static_cast<char16_t>(second << 8 | first);
        }
    }
    // The odd byte's unit is written back as that byte and a zero, so a save loses nothing.
    if (bytes.size() % 2 != 0) {
        const unsigned char last = data[bytes.size() - 1];
        text += bigEndian ? static_cast<char16_t>(last << 8) : static_cast<char16_t>(last);
    }
    return text;
}

void AppendUtf16(std::u16string_view text, bool bigEndian, std::string& bytes) {
    const size_t start = bytes.size();
    bytes.resize(start + text.size() * 2);
    char* out = bytes.data() + start;
    for (char16_t c : text) {
        const char high = static_cast<char>(c >> 8);
        const char low = static_cast<char>(c & 0xFF);
        *out++ = bigEndian ? high : low;
        *out++ = bigEndian ? low : high;
    }
}

// Where a text without a mark shows itself as UTF-16: any zero byte, since no text these files
// hold has U+0000. ASCII characters put their zero in the high byte, so the side with more zeros
// is the high side; a tie (say, only characters like U+4E00) counts as little-endian, Windows'
// own order.
std::optional<TextEncoding> Utf16ByZeros(std::string_view bytes) {
    size_t evenZeros = 0;
    size_t oddZeros = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\0') ++(i % 2 == 0 ? evenZeros : oddZeros);
    }
    if (evenZeros == 0 && oddZeros == 0) return std::nullopt;
    return evenZeros > oddZeros ? TextEncoding::Utf16BeNoMark : TextEncoding::Utf16LeNoMark;
}

// The settings file's stricter form: in one byte order, at least half of the code units have a
// zero high byte, as a text of ASCII keys and numbers has in UTF-16; the order with more wins.
std::optional<TextEncoding> Utf16ByZeroHighBytes(std::string_view bytes) {
    const size_t units = bytes.size() / 2;
    size_t evenZeros = 0;
    size_t oddZeros = 0;
    for (size_t i = 0; i < units * 2; ++i) {
        if (bytes[i] == '\0') ++(i % 2 == 0 ? evenZeros : oddZeros);
    }
    const size_t most = std::max(evenZeros, oddZeros);
    if (most == 0 || most * 2 < units) return std::nullopt;
    return evenZeros > oddZeros ? TextEncoding::Utf16BeNoMark : TextEncoding::Utf16LeNoMark;
}

bool IsAscii(std::string_view bytes) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char b) { return static_cast<unsigned char>(b) < 0x80; });
}

}  // namespace

DecodedText DecodeText(std::string_view bytes, const AnsiCodePage& ansi, UnmarkedUtf16 unmarked) {
    if (bytes.starts_with(kUtf8Bom)) {
        std::optional<std::u16string> text = DecodeUtf8Strict(bytes.substr(kUtf8Bom.size()));
        if (!text) throw PlatformError(kNoMappingErrorText);
        return {std::move(*text), TextEncoding::Utf8};
    }
    if (bytes.starts_with(kUtf16LeBom)) {
        return {DecodeUtf16(bytes.substr(kUtf16LeBom.size()), false), TextEncoding::Utf16Le};
    }
    if (bytes.starts_with(kUtf16BeBom)) {
        return {DecodeUtf16(bytes.substr(kUtf16BeBom.size()), true), TextEncoding::Utf16Be};
    }
    const std::optional<TextEncoding> utf16 =
        unmarked == UnmarkedUtf16::kAnyZeroByte ? Utf16ByZeros(bytes) : Utf16ByZeroHighBytes(bytes);
    if (utf16) {
        return {DecodeUtf16(bytes, *utf16 == TextEncoding::Utf16BeNoMark), *utf16};
    }
    // Pure ASCII reads the same in every code page the program meets and stays ANSI, so such a
    // file is written back as it always was.
    if (!IsAscii(bytes)) {
        if (std::optional<std::u16string> text = DecodeUtf8Strict(bytes)) {
            return {std::move(*text), TextEncoding::Utf8NoMark};
        }
    }
    return {ansi.Decode(bytes), TextEncoding::Ansi};
}

std::string EncodeText(std::u16string_view text, TextEncoding encoding, const AnsiCodePage& ansi) {
    std::string bytes;
    switch (encoding) {
        case TextEncoding::Utf8:
            bytes = kUtf8Bom;
            bytes += EncodeUtf8(text);
            break;
        case TextEncoding::Utf16Le: bytes = EncodeUtf16LeText(text); break;
        case TextEncoding::Utf16Be:
            bytes = kUtf16BeBom;
            AppendUtf16(text, true, bytes);
            break;
        case TextEncoding::Ansi:
            if (ansi.IsUtf8()) bytes = kUtf8Bom;
            bytes += ansi.Encode(text);
            break;
        case TextEncoding::Utf8NoMark: bytes = EncodeUtf8(text); break;
        case TextEncoding::Utf16LeNoMark: AppendUtf16(text, false, bytes); break;
        case TextEncoding::Utf16BeNoMark: AppendUtf16(text, true, bytes); break;
    }
    return bytes;
}

std::string EncodeUtf16LeText(std::u16string_view text) {
    std::string bytes(kUtf16LeBom);
    AppendUtf16(text, false, bytes);
    return bytes;
}

std::vector<std::u16string_view> SplitLines(std::u16string_view text) {
    std::vector<std::u16string_view> lines;
    size_t p = 0;
    while (p < text.size()) {
        const size_t start = p;
        while (p < text.size() && text[p] != u'\r' && text[p] != u'\n') ++p;
        lines.push_back(text.substr(start, p - start));
        if (p < text.size() && text[p] == u'\r') ++p;
        if (p < text.size() && text[p] == u'\n') ++p;
    }
    return lines;
}

}  // namespace pomvane
