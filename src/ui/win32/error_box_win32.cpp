#include "ui/win32/error_box_win32.h"

#include "shell/program_name.h"
#include "shell/win32/wide_text.h"
#include "ui/win32/dispatch.h"

namespace pomvane {

void ErrorBoxWin32::ShowErrorBox(const std::u16string& text, const std::u16string& caption) {
    MessageBoxW(owner_, Wide(text), Wide(caption), MB_ICONERROR | MB_OK);
}

void ShowErrorMessage(HWND owner, const std::u16string& message) {
    ErrorBoxWin32(owner).ShowErrorBox(ErrorBoxText(message), kProgramName);
}

}  // namespace pomvane
