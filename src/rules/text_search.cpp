#include "rules/text_search.h"

#include <array>
#include <cstring>

namespace pomvane {

namespace {

constexpr int kWindow = 3;
constexpr int kHashBits = 16;
// Below this many searches on one text, scanning is cheaper than building the index.
constexpr int kScansBeforeIndexing = 8;

std::uint32_t WindowHash(const char16_t* p) {
    const std::uint32_t mixed = p[0] * 0x9E3779B1u + p[1] * 0x85EBCA77u + p[2] * 0xC2B2AE3Du;
    return (mixed * 0x27D4EB2Fu) >> (32 - kHashBits);
}

}  // namespace

std::size_t FindFirst(std::u16string_view text, std::u16string_view pattern) {
    const std::size_t m = pattern.size();
    const std::size_t n = text.size();
    if (m == 0 || m > n) return std::u16string_view::npos;
    if (m == 1) return text.find(pattern[0]);

    // Horspool over the low byte of each code unit: code units that share a low byte share a
    // shift, which only makes a shift shorter, never wrong. A 256-entry table stays in L1 and
    // costs nothing to build per search, where a table per code unit would not.
    std::array<std::uint32_t, 256> shift;
    shift.fill(static_cast<std::uint32_t>(m));
    for (std::size_t i = 0; i + 1 < m; ++i) {
        shift[pattern[i] & 0xFF] = static_cast<std::uint32_t>(m - 1 - i);
    }
    const char16_t last = pattern[m - 1];
    const char16_t* t = text.data();
    const char16_t* p = pattern.data();
    for (std::size_t pos = 0; pos <= n - m;) {
        const char16_t c = t[pos + m - 1];
        if (c == last && std::memcmp(t + pos, p, (m - 1) * sizeof(char16_t)) == 0) return pos;
        pos += shift[c & 0xFF];
    }
    return std::u16string_view::npos;
}

void FirstOccurrenceFinder::Reset(std::u16string_view text) {
    text_ = text;
    scansSinceReset_ = 0;
    indexed_ = false;
}

void FirstOccurrenceFinder::BuildIndex() {
    const std::size_t windows = text_.size() - kWindow + 1;
    bucketStart_.assign((1u << kHashBits) + 1, 0);
    positions_.resize(windows);
    const char16_t* t = text_.data();
    for (std::size_t i = 0; i < windows; ++i) ++bucketStart_[WindowHash(t + i) + 1];
    for (std::size_t h = 1; h < bucketStart_.size(); ++h) bucketStart_[h] += bucketStart_[h - 1];
    // Filling in text order keeps each bucket's positions ascending, so the first verified
    // candidate is the first occurrence.
    std::vector<std::uint32_t> next(bucketStart_.begin(), bucketStart_.end() - 1);
    for (std::size_t i = 0; i < windows; ++i) {
        positions_[next[WindowHash(t + i)]++] = static_cast<std::uint32_t>(i);
    }
    indexed_ = true;
}

std::size_t FirstOccurrenceFinder::Find(std::u16string_view pattern) {
    const std::size_t m = pattern.size();
    if (m < static_cast<std::size_t>(kWindow) || m > text_.size() ||
        (!indexed_ && ++scansSinceReset_ <= kScansBeforeIndexing)) {
        return FindFirst(text_, pattern);
    }
    if (!indexed_) BuildIndex();

    // The pattern's window whose hash is rarest in the text gives the fewest candidates.
    std::size_t bestOffset = 0;
    std::uint32_t bestHash = 0;
    std::uint32_t bestCount = UINT32_MAX;
    for (std::size_t k = 0; k + kWindow <= m; ++k) {
        const std::uint32_t h = WindowHash(pattern.data() + k);
        const std::uint32_t count = bucketStart_[h + 1] - bucketStart_[h];
        if (count < bestCount) {
            bestCount = count;
            bestHash = h;
            bestOffset = k;
            if (count == 0) return std::u16string_view::npos;
        }
    }
    const std::size_t lastStart = text_.size() - m;
    for (std::uint32_t i = bucketStart_[bestHash]; i < bucketStart_[bestHash + 1]; ++i) {
        const std::size_t at = positions_[i];
        if (at < bestOffset) continue;
        const std::size_t start = at - bestOffset;
        if (start > lastStart) break;
        if (std::memcmp(text_.data() + start, pattern.data(), m * sizeof(char16_t)) == 0) {
            return start;
        }
    }
    return std::u16string_view::npos;
}

}  // namespace pomvane
