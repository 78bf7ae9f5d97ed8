#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pomvane {

// The one-line form of a list of texts: items separated by commas, an item put in double quotes
// (its quotes doubled) when it holds a quote, a comma or a code unit up to U+0020. Blanks outside
// quotes also separate items, so hand-written lines like `a b` read as two items.

// The line for a list. One empty item gives `""`, which keeps it apart from the empty list.
std::u16string EncodeCommaText(std::span<const std::u16string> items);

// Appends the line for a list to `out`, for callers building many lines into one text.
void AppendCommaText(std::span<const std::u16string> items, std::u16string& out);

// Reads a line item by item, calling `append` once per item in order. Never fails: an unclosed
// quote takes the rest of the line, text after a closing quote is an item of its own. Reading
// stops at the end of the line or at a U+0000 in it.
void DecodeCommaText(std::u16string_view line,
                     const std::function<void(std::u16string&& item)>& append);

// The items of a line as a list.
std::vector<std::u16string> DecodeCommaText(std::u16string_view line);

}  // namespace pomvane
