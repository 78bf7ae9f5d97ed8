#include "rules/text_search.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace pomvane {

std::size_t FindFirst(std::u16string_view text, std::u16string_view pattern) {
    const std::size_t m = pattern.size();
    const std::size_t n = text.size();
    if (m == 0 || m > n) return std::u16string_view::npos;
    if (m == 1) return text.find(pattern[0]);

    // Horspool over the low byte of each code unit: code units that share a low byte share a
    // shift, which only makes a shift shorter, never wrong. A 256-entry table stays in L1 and
    // costs nothing to build per rule, where a table per code unit would not.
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

}  // namespace pomvane
