#pragma once

#include <cstddef>
#include <string_view>

namespace pomvane {

// Index of the first occurrence of `pattern` in `text`, code unit by code unit, or npos when the
// pattern is empty or absent. Every middle-match rule scans the whole clipboard text on each pass,
// so this skips ahead rather than comparing at every position.
std::size_t FindFirst(std::u16string_view text, std::u16string_view pattern);

}  // namespace pomvane
