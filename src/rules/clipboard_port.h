#pragma once

#include <cstdint>
#include <string>

namespace pomvane {

// What the clipboard routines need from the system clipboard. Any of these may throw when the
// platform's clipboard layer fails; the routines still close the clipboard and let it pass.
class ClipboardPort {
public:
    virtual ~ClipboardPort() = default;
    virtual bool Open() = 0;
    virtual void Close() = 0;
    // True when the clipboard holds text in any form the system can hand out as text, and its
    // owner can hand it out now: a text whose owner does not answer counts as none until it does.
    virtual bool HasText() = 0;
    // After HasText said no: true when the clip holds no text, false when its owner has not
    // handed a text over yet and a later look may still get it.
    virtual bool HoldsNoText() { return true; }
    // The Unicode text up to its first NUL; empty when no data comes back.
    virtual std::u16string ReadText() = 0;
    // Removes every format.
    virtual void Empty() = 0;
    // Places the text as Unicode text only.
    virtual void PutText(const std::u16string& text) = 0;
    // Asked while open: true when the program that placed the clip marked it as not for
    // clipboard tools (a password manager's secret, say), so it must be neither rewritten nor kept.
    virtual bool IsPrivate() = 0;
    // A number that changes whenever anyone changes the clipboard's content; asked while the
    // clipboard is open or closed. While we hold it open only our own changes can move it.
    virtual std::uint32_t ChangeCount() = 0;
};

}  // namespace pomvane
