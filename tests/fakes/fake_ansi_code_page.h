#pragma once

#include <string>

#include "store/ansi_code_page.h"

namespace pomvane::fakes {

// A single-byte code page that is not UTF-8 (Latin-1), so a test sees which bytes went through
// the ANSI code page and that no byte order mark is added for it.
class Latin1CodePage : public AnsiCodePage {
public:
    std::u16string Decode(std::string_view bytes) const override {
        std::u16string text;
        for (char b : bytes) text += static_cast<char16_t>(static_cast<unsigned char>(b));
        return text;
    }
    std::string Encode(std::u16string_view text) const override {
        std::string bytes;
        for (char16_t c : text) bytes += c <= 0xFF ? static_cast<char>(c) : '?';
        return bytes;
    }
    bool IsUtf8() const override { return false; }
};

}  // namespace pomvane::fakes
