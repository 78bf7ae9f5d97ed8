#include "ui/win32/error_box_win32.h"

#include "shell/program_name.h"
#include "ui/win32/dispatch.h"

namespace pomvane {

namespace {
const wchar_t* Wide(const std::u16string& text) { return reinterpret_cast<const wchar_t*>(text.c_str()); }
}  // namespace

void ErrorBoxWin32::ShowErrorBox(const std::u16string& text, const std::u16string& caption) {
    MessageBoxW(owner_, Wide(text), Wide(caption), MB_ICONERROR | MB_OK);
}

void ShowErrorMessage(HWND owner, const std::u16string& message) {
    ErrorBoxWin32(owner).ShowErrorBox(ErrorBoxText(message), kProgramName);
}

}  // namespace pomvane
