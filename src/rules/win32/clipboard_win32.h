#pragma once

#include <windows.h>

#include "rules/clipboard_port.h"

namespace pomvane {

// The system clipboard, opened on behalf of one window (the same window for reads and writes,
// since EmptyClipboard makes the opener the owner and SetClipboardData needs an owner).
class ClipboardWin32 : public ClipboardPort {
public:
    explicit ClipboardWin32(HWND owner) : owner_(owner) {}

    bool Open() override;
    void Close() override;
    bool HasText() override;
    bool HoldsNoText() override { return !ownerSilent_; }
    std::u16string ReadText() override;
    void Empty() override;
    void PutText(const std::u16string& text) override;
    bool IsPrivate() override;
    std::uint32_t ChangeCount() override;

private:
    HWND owner_;
    // The last look found a text whose owner did not answer.
    bool ownerSilent_ = false;
};

}  // namespace pomvane
