#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pomvane {

// UTF-16 to UTF-8, for Linux edges and exception texts. A lone surrogate becomes U+FFFD.
std::string EncodeUtf8(std::u16string_view text);

// UTF-8 to UTF-16, refusing anything that is not well-formed UTF-8: stray or missing
// continuation bytes, overlong forms, encoded surrogates and values above U+10FFFF.
std::optional<std::u16string> DecodeUtf8Strict(std::string_view bytes);

// UTF-8 to UTF-16 that never fails: each maximal ill-formed part becomes one U+FFFD.
std::u16string DecodeUtf8Lenient(std::string_view bytes);

}  // namespace pomvane
