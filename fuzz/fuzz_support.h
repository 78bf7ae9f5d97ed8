#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace pomvane::fuzz {

// A broken promise of the code under test. Aborting makes libFuzzer keep the input as a crash.
inline void Require(bool holds, const char* promise) {
    if (holds) return;
    std::fprintf(stderr, "broken: %s\n", promise);
    std::abort();
}

// The input read as UTF-16LE code units; an odd last byte is no code unit and is dropped.
inline std::u16string Utf16FromBytes(const uint8_t* data, size_t size) {
    std::u16string text(size / 2, u'\0');
    for (size_t i = 0; i < text.size(); ++i) {
        text[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);
    }
    return text;
}

}  // namespace pomvane::fuzz
