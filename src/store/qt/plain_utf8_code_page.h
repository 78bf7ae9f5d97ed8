#pragma once

#include "store/ansi_code_page.h"

namespace pomvane {

// Linux has no ANSI code page; its files are UTF-8. A settings file of plain ASCII (all the
// program writes into it) then reads and writes byte for byte as the Windows program's does, with
// no byte order mark added.
class PlainUtf8CodePage : public Utf8AnsiCodePage {
public:
    bool IsUtf8() const override { return false; }
};

}  // namespace pomvane
