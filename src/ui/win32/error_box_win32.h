#pragma once

#include <windows.h>

#include "ui/error_box.h"

namespace pomvane {

// Error boxes owned by one window.
class ErrorBoxWin32 : public ErrorBoxPort {
public:
    explicit ErrorBoxWin32(HWND owner) : owner_(owner) {}
    void SetOwner(HWND owner) { owner_ = owner; }
    void ShowErrorBox(const std::u16string& text, const std::u16string& caption) override;

private:
    HWND owner_;
};

}  // namespace pomvane
