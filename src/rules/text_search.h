#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace pomvane {

// Index of the first occurrence of `pattern` in `text`, code unit by code unit, or npos when the
// pattern is empty or absent.
std::size_t FindFirst(std::u16string_view text, std::u16string_view pattern);

// Answers many first-occurrence searches over one text that is edited between them. A pass runs
// every middle-match rule over the same working text, and the few rules that fire each replace a
// short stretch of it.
//
// While plain scans are cheap (a short text, or few searches so far) it only scans. Once the
// scans have read a few texts' worth, it cuts the text into blocks and records, per
// block, which three-unit windows occur in it, as one bit per block in a row per window hash. A
// search then scans only the blocks that hold all of the pattern's windows. An edit records the
// windows it creates in its block and shifts the blocks after it, so keeping the index costs
// about the edit's length, not the text's; a block is recorded afresh only when it has grown long
// or most of what it records is gone. Patterns of one or two units are always scanned.
class FirstOccurrenceFinder {
public:
    // Starts over with a new text; the view must stay valid until the next Reset or Replaced.
    void Reset(std::u16string_view text);

    // The text was edited: its `removed` units from `at` on were replaced by `inserted` units, and
    // `text` is the result. Everything outside the edit must be as before, shifted.
    void Replaced(std::u16string_view text, std::size_t at, std::size_t removed,
                  std::size_t inserted);

    std::size_t Find(std::u16string_view pattern);

    // Whether searches currently go through the index (for tests that must cover both ways).
    bool Indexed() const { return indexed_; }

private:
    struct Range {
        std::size_t start, end;
    };

    std::size_t ScanPlain(std::u16string_view pattern);
    void BuildIndex();
    bool AddBlocks(std::size_t from, std::size_t to, std::vector<std::uint32_t>& slots);
    void MarkWindows(std::uint32_t slot, std::size_t from, std::size_t to);
    void Drop(std::uint32_t slot);
    std::uint32_t HashOf(const char16_t* window) const;

    std::u16string_view text_;
    std::size_t plainCost_ = 0;  // code units the plain scans have looked at since Reset
    bool indexed_ = false;

    std::size_t blockLength_ = 0;
    int hashBits_ = 0;
    std::size_t words_ = 0;  // 64-bit words per row: room for words_ * 64 block slots
    std::uint32_t nextSlot_ = 0;
    std::vector<std::uint64_t> rows_;        // row per window hash, bit per block slot
    std::vector<std::uint64_t> live_;        // slots of blocks that are part of the text now
    std::vector<Range> slotRange_;           // text range of the block in each slot
    std::vector<std::size_t> marked_;        // windows recorded in each slot, gone ones too
    std::vector<std::uint32_t> blocks_;      // slots in text order; their ranges tile the text
    std::vector<std::uint64_t> candidates_;  // scratch for one search
    std::vector<Range> candidateRanges_;     // scratch for one search
    std::vector<std::uint32_t> freshSlots_;  // scratch for one edit
};

}  // namespace pomvane
