#pragma once

#include <string>
#include <string_view>

namespace pomvane {

// UTF-16 to UTF-8, for Linux edges and exception texts. A lone surrogate becomes U+FFFD.
std::string EncodeUtf8(std::u16string_view text);

}  // namespace pomvane
