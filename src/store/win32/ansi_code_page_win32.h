#pragma once

#include <climits>
#include <cstddef>

#include "store/ansi_code_page.h"

namespace pomvane {

// The system's ANSI code page (GetACP), as text files without a byte order mark use it. A text
// longer than one conversion call takes is converted in pieces of at most `maxChunk` units; tests
// make the pieces small to see the seams without gigabytes of text.
class AnsiCodePageWin32 : public AnsiCodePage {
public:
    AnsiCodePageWin32();
    AnsiCodePageWin32(unsigned codePage, size_t maxChunk);
    // Throws PlatformError with kNoMappingErrorText when the bytes cannot be converted whole.
    std::u16string Decode(std::string_view bytes) const override;
    // Throws the same when the text cannot be converted whole.
    std::string Encode(std::u16string_view text) const override;
    bool IsUtf8() const override;

private:
    unsigned codePage_;
    size_t maxChunk_ = INT_MAX;
};

}  // namespace pomvane
