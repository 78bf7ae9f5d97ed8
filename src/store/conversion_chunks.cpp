/*
 * Splits byte texts and UTF-16 texts into views of at most maxChunk units, cutting each so that no
 * character straddles two pieces. The views point into the caller's text, which must outlive them.
 */
#include "store/conversion_chunks.h"

namespace pomvane {

std::optional<std::vector<std::string_view>> SplitBytesForConversion(std::string_view bytes,
                                                                     size_t maxChunk) {
    std::vector<std::string_view> pieces;
    while (bytes.size() > maxChunk) {
        size_t end = maxChunk;
        while (end > 0 && static_cast<unsigned char>(bytes[end - 1]) >= 0x40) --end;
        // No byte below 0x40 occurs in this piece's window, for instance when all bytes are high,
        // so no cut is safe.
        if (end == 0) return std::nullopt;
        pieces.push_back(bytes.substr(0, end));
        bytes.remove_prefix(end);
    }
    if (!bytes.empty()) pieces.push_back(bytes);
    return pieces;
}

std::vector<std::u16string_view> SplitTextForConversion(std::u16string_view text, size_t maxChunk) {
    std::vector<std::u16string_view> pieces;
    while (text.size() > maxChunk) {
        size_t end = maxChunk;
        // A high surrogate at the cut would be parted from its low half, so the piece ends one
        // unit earlier; this is why maxChunk must be at least 2.
        if (text[end - 1] >= 0xD800 && text[end - 1] <= 0xDBFF) --end;
        pieces.push_back(text.substr(0, end));
        text.remove_prefix(end);
    }
    if (!text.empty()) pieces.push_back(text);
    return pieces;
}

}  // namespace pomvane
