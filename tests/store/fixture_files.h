#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace pomvane::fakes {

// The bytes of a file under tests/data.
inline std::string ReadFixture(const std::string& name) {
    std::ifstream in(std::string(POMVANE_TEST_DATA) + "/" + name, std::ios::binary);
    if (!in) throw std::runtime_error("missing fixture " + name);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// FF FE and each line in UTF-16LE followed by CR LF, built byte by byte so that expectations
// do not lean on the encoder under test.
inline std::string Utf16LeFile(const std::vector<std::u16string>& lines) {
    std::string bytes = "\xFF\xFE";
    for (const std::u16string& line : lines) {
        for (char16_t c : line + u"\r\n") {
            bytes += static_cast<char>(c & 0xFF);
            bytes += static_cast<char>(c >> 8);
        }
    }
    return bytes;
}

}  // namespace pomvane::fakes
