#pragma once

#include <string>
#include <string_view>

namespace pomvane {

// The system's narrow (ANSI) code page, for text files that carry no byte order mark.
class AnsiCodePage {
public:
    virtual ~AnsiCodePage() = default;
    // Never fails: bytes the code page cannot map become a replacement character.
    virtual std::u16string Decode(std::string_view bytes) const = 0;
    // Characters the code page lacks become its default character.
    virtual std::string Encode(std::u16string_view text) const = 0;
    // True when the code page is UTF-8 itself; such files are written with the UTF-8 byte order
    // mark so that they read back as UTF-8 whatever the reading system's code page is.
    virtual bool IsUtf8() const = 0;
};

// The stand-in where the system has no ANSI code page: UTF-8, read leniently.
class Utf8AnsiCodePage : public AnsiCodePage {
public:
    std::u16string Decode(std::string_view bytes) const override;
    std::string Encode(std::u16string_view text) const override;
    bool IsUtf8() const override { return true; }
};

}  // namespace pomvane
