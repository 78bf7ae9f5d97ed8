/*
 * Shows a modal error box, with an OK button, over the owner window.
 */
#include "ui/win32/error_box_win32.h"

#include "base/win32/wide_text.h"

namespace pomvane {

void ErrorBoxWin32::ShowErrorBox(const std::u16string& text, const std::u16string& caption) {
    MessageBoxW(owner_, Wide(text), Wide(caption), MB_ICONERROR | MB_OK);
}

}  // namespace pomvane
