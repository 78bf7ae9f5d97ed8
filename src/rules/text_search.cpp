#include "rules/text_search.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace pomvane {

namespace {

constexpr std::size_t kWindow = 3;
// A block also records the windows that start up to this far past its end, so that the windows
// of a pattern up to this offset all lie in the block where an occurrence starts.
constexpr std::size_t kReach = 29;
// The text is cut into about this many blocks, each at least kMinBlock units long.
constexpr std::size_t kBlocksPerText = 512;
constexpr std::size_t kMinBlock = 256;
// Shorter texts are only scanned: a block or two would have to be scanned anyway.
constexpr std::size_t kMinIndexedLength = 4 * kMinBlock;
// Building the index costs a few plain scans of the whole text (about seven, measured on a
// 1 MiB clip), so it is built once the plain scans have looked at this many texts' worth: a pass
// with few searches never pays for it, and one with many wastes at most these scans.
constexpr std::size_t kIndexAfterScans = 4;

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
    plainCost_ = 0;
    indexed_ = false;
}

std::uint32_t FirstOccurrenceFinder::HashOf(const char16_t* p) const {
    const std::uint32_t mixed = p[0] * 0x9E3779B1u + p[1] * 0x85EBCA77u + p[2] * 0xC2B2AE3Du;
    return (mixed * 0x27D4EB2Fu) >> (32 - hashBits_);
}

std::size_t FirstOccurrenceFinder::ScanPlain(std::u16string_view pattern) {
    const std::size_t at = FindFirst(text_, pattern);
    plainCost_ += at == std::u16string_view::npos ? text_.size() : at + pattern.size();
    return at;
}

void FirstOccurrenceFinder::BuildIndex() {
    const std::size_t n = text_.size();
    blockLength_ = std::max(kMinBlock, n / kBlocksPerText);
    // About eight rows per window a block holds keeps most rows' bits clear for most blocks.
    hashBits_ = std::clamp(static_cast<int>(std::bit_width(blockLength_)) + 3, 10, 16);
    const std::size_t blockCount = (n + blockLength_ - 1) / blockLength_;
    // Edits mostly keep their blocks; the spare slots take the ones cut afresh until the whole
    // index is built again.
    words_ = (blockCount + 63) / 64 + 1;
    rows_.assign((std::size_t{1} << hashBits_) * words_, 0);
    live_.assign(words_, 0);
    slotRange_.resize(words_ * 64);
    marked_.resize(words_ * 64);
    nextSlot_ = 0;
    blocks_.clear();
    AddBlocks(0, n, blocks_);
    indexed_ = true;
}

bool FirstOccurrenceFinder::AddBlocks(std::size_t from, std::size_t to,
                                      std::vector<std::uint32_t>& slots) {
    const std::size_t length = to - from;
    const std::size_t count = (length + blockLength_ - 1) / blockLength_;
    if (nextSlot_ + count > words_ * 64) return false;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t slot = nextSlot_++;
        const Range range{from + length * i / count, from + length * (i + 1) / count};
        slotRange_[slot] = range;
        marked_[slot] = 0;
        live_[slot / 64] |= std::uint64_t{1} << (slot % 64);
        MarkWindows(slot, range.start, range.end + kReach);
        slots.push_back(slot);
    }
    return true;
}

void FirstOccurrenceFinder::MarkWindows(std::uint32_t slot, std::size_t from, std::size_t to) {
    const std::size_t n = text_.size();
    if (n < kWindow) return;
    to = std::min(to, n - kWindow + 1);
    if (from >= to) return;
    marked_[slot] += to - from;
    const std::uint64_t bit = std::uint64_t{1} << (slot % 64);
    std::uint64_t* column = rows_.data() + slot / 64;
    const char16_t* t = text_.data();
    for (std::size_t w = from; w < to; ++w) column[HashOf(t + w) * words_] |= bit;
}

void FirstOccurrenceFinder::Drop(std::uint32_t slot) {
    live_[slot / 64] &= ~(std::uint64_t{1} << (slot % 64));
}

void FirstOccurrenceFinder::Replaced(std::u16string_view text, std::size_t at, std::size_t removed,
                                     std::size_t inserted) {
    text_ = text;
    if (!indexed_) return;
    if (blocks_.empty()) {
        BuildIndex();
        return;
    }
    const std::size_t oldLength = text.size() - inserted + removed;
    auto blockHolding = [this](std::size_t unit) {
        return std::partition_point(blocks_.begin(), blocks_.end(),
                                    [&](std::uint32_t s) { return slotRange_[s].end <= unit; }) -
               blocks_.begin();
    };
    // The block where the edit starts, and the one holding its last removed unit; an insertion at
    // the old end goes to the last block.
    const std::size_t firstUnit = std::min(at, oldLength - 1);
    const std::size_t i = blockHolding(firstUnit);
    const std::size_t j = blockHolding(removed > 0 ? at + removed - 1 : firstUnit);
    // Windows that start up to two units before the edit now hold edited units too, and blocks
    // before it record some of them as the windows reaching past their end.
    const std::size_t firstChanged = at >= kWindow - 1 ? at - (kWindow - 1) : 0;
    const std::size_t reaching =
        std::partition_point(
            blocks_.begin(), blocks_.begin() + i,
            [&](std::uint32_t s) { return slotRange_[s].end + kReach <= firstChanged; }) -
        blocks_.begin();

    // The block where the edit starts takes in the ones the removal reached into; those after it
    // keep their windows, shifted.
    const std::uint32_t slot = blocks_[i];
    const std::size_t start = slotRange_[slot].start;
    const std::size_t end = slotRange_[blocks_[j]].end - removed + inserted;
    slotRange_[slot].end = end;
    for (std::size_t k = j + 1; k < blocks_.size(); ++k) {
        Range& range = slotRange_[blocks_[k]];
        range.start = range.start - removed + inserted;
        range.end = range.end - removed + inserted;
    }
    for (std::size_t k = i + 1; k <= j; ++k) Drop(blocks_[k]);
    blocks_.erase(blocks_.begin() + i + 1, blocks_.begin() + j + 1);

    // Only windows are added: the ones the edit removed stay recorded, which can cost a block
    // scan but never a missed occurrence.
    for (std::size_t k = reaching; k < i; ++k) {
        const Range range = slotRange_[blocks_[k]];
        MarkWindows(blocks_[k], std::max(firstChanged, range.start), range.end + kReach);
    }
    // With blocks taken in, the windows after the edit were recorded by them, not by this block.
    MarkWindows(slot, std::max(firstChanged, start), j > i ? end + kReach : at + inserted);

    if (end == start) {
        Drop(slot);
        blocks_.erase(blocks_.begin() + i);
    } else if (end - start > 2 * blockLength_ || marked_[slot] > 2 * (end - start + kReach)) {
        // Grown long, or mostly recording windows that are gone: cut it and record it afresh.
        freshSlots_.clear();
        if (!AddBlocks(start, end, freshSlots_)) {
            BuildIndex();
            return;
        }
        Drop(slot);
        blocks_.erase(blocks_.begin() + i);
        blocks_.insert(blocks_.begin() + i, freshSlots_.begin(), freshSlots_.end());
    }
}

std::size_t FirstOccurrenceFinder::Find(std::u16string_view pattern) {
    const std::size_t m = pattern.size();
    const std::size_t n = text_.size();
    if (m == 0 || m > n) return std::u16string_view::npos;
    if (!indexed_) {
        if (m < kWindow || n < kMinIndexedLength || plainCost_ < kIndexAfterScans * n) {
            return ScanPlain(pattern);
        }
        BuildIndex();
    }
    if (m < kWindow) return FindFirst(text_, pattern);

    // A block where an occurrence starts holds each of the pattern's windows up to kReach.
    candidates_.assign(live_.begin(), live_.end());
    const std::size_t lastOffset = std::min(m - kWindow, kReach);
    for (std::size_t k = 0; k <= lastOffset; ++k) {
        const std::uint64_t* row = rows_.data() + HashOf(pattern.data() + k) * words_;
        std::uint64_t any = 0;
        for (std::size_t w = 0; w < words_; ++w) any |= candidates_[w] &= row[w];
        if (any == 0) return std::u16string_view::npos;
    }
    candidateRanges_.clear();
    for (std::size_t w = 0; w < words_; ++w) {
        for (std::uint64_t bits = candidates_[w]; bits != 0; bits &= bits - 1) {
            candidateRanges_.push_back(slotRange_[w * 64 + std::countr_zero(bits)]);
        }
    }
    std::sort(candidateRanges_.begin(), candidateRanges_.end(),
              [](const Range& a, const Range& b) { return a.start < b.start; });
    // Blocks in text order: the first one with an occurrence starting in it holds the first one.
    for (const Range& range : candidateRanges_) {
        const std::size_t scanEnd = std::min(range.end + m - 1, n);
        const std::size_t at = FindFirst(text_.substr(range.start, scanEnd - range.start), pattern);
        if (at != std::u16string_view::npos) return range.start + at;
    }
    return std::u16string_view::npos;
}

}  // namespace pomvane
