#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace pomvane {

// The system's code page conversions take at most INT_MAX units in one call, so a longer text is
// converted in pieces. A piece must not end inside a character, or both pieces would convert it
// wrong.

// Pieces of at most `maxChunk` bytes, each but the last ending just after a byte below 0x40. No
// lead or trail byte of a Windows ANSI code page (single-byte, the double-byte East Asian ones,
// UTF-8) is below 0x40, so such a byte always ends a character. Nothing when a piece would hold no
// such byte: the text cannot then be split safely.
std::optional<std::vector<std::string_view>> SplitBytesForConversion(std::string_view bytes,
                                                                     size_t maxChunk);

// Pieces of at most `maxChunk` code units (at least 2), none ending between the two halves of a
// surrogate pair.
std::vector<std::u16string_view> SplitTextForConversion(std::u16string_view text, size_t maxChunk);

}  // namespace pomvane
