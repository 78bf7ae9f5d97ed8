#pragma once

#include "store/ansi_code_page.h"

namespace pomvane {

// The system's ANSI code page (GetACP), as text files without a byte order mark use it.
class AnsiCodePageWin32 : public AnsiCodePage {
public:
    AnsiCodePageWin32();
    std::u16string Decode(std::string_view bytes) const override;
    std::string Encode(std::u16string_view text) const override;
    bool IsUtf8() const override;

private:
    unsigned codePage_;
};

}  // namespace pomvane
