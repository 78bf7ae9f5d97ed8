#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace pomvane {

struct CompiledPattern;

// Why a pattern or a replacement cannot be used: PCRE2's message (or ours, for a replacement),
// and the UTF-16 offset in the text the user typed where it went wrong.
struct PatternError {
    std::u16string message;
    std::size_t offset = 0;
};

// A find pattern, compiled once when the rules change and used for every clip after.
//
// UTF and Unicode properties are on, so \w, \d, \b and case-insensitive matching know every
// script, and a character outside the BMP is one character. A clip may hold a lone surrogate
// (the clipboard does not check); it never matches anything, and the text around it still does.
// Lines end at CR, LF or CRLF, so `$` and `.` behave the same on a Windows clip as on a Linux one.
// JIT-compiled where the platform allows it, otherwise interpreted, with the same results.
class Pattern {
public:
    static std::optional<Pattern> Compile(std::u16string_view source, PatternError& error);

    int CaptureCount() const;
    // The number of the group with this name, if there is exactly one.
    std::optional<int> GroupNumber(std::u16string_view name) const;
    bool Jitted() const;

    const CompiledPattern& Compiled() const { return *compiled_; }

private:
    explicit Pattern(std::shared_ptr<const CompiledPattern> compiled);

    std::shared_ptr<const CompiledPattern> compiled_;
};

}  // namespace pomvane
