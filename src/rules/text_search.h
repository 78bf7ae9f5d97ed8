#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace pomvane {

// Index of the first occurrence of `pattern` in `text`, code unit by code unit, or npos when the
// pattern is empty or absent.
std::size_t FindFirst(std::u16string_view text, std::u16string_view pattern);

// Answers many first-occurrence searches over one text. A pass runs every middle-match rule over
// the same working text, so after a few plain scans it indexes the text's three-unit windows
// once; each later search then looks only where the pattern's rarest window occurs.
class FirstOccurrenceFinder {
public:
    // Starts over with a new text; the view must stay valid until the next Reset.
    void Reset(std::u16string_view text);
    std::size_t Find(std::u16string_view pattern);

private:
    void BuildIndex();

    std::u16string_view text_;
    int scansSinceReset_ = 0;
    bool indexed_ = false;
    std::vector<std::uint32_t> bucketStart_;  // per window hash: where its positions begin
    std::vector<std::uint32_t> positions_;    // window positions, grouped by hash, ascending
};

}  // namespace pomvane
