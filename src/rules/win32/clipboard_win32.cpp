#include "rules/win32/clipboard_win32.h"

#include <cwchar>
#include <string>
#include <utility>

#include "base/platform_error.h"
#include "base/win32/global_memory.h"
#include "base/win32/system_message.h"
#include "base/win32/wide_text.h"

namespace pomvane {

namespace {

[[noreturn]] void ThrowLastError() { throw PlatformError(SystemMessage(GetLastError())); }

}  // namespace

bool ClipboardWin32::Open() { return OpenClipboard(owner_) != 0; }

void ClipboardWin32::Close() { CloseClipboard(); }

// The system offers CF_TEXT for a clipboard that holds only Unicode text, so this one test
// covers every kind of text.
bool ClipboardWin32::HasText() { return IsClipboardFormatAvailable(CF_TEXT) != 0; }

std::u16string ClipboardWin32::ReadText() {
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    if (!data) return {};
    GlobalLockGuard lock(data);
    if (!lock.Data()) return {};
    // Never read past the block, even when a careless writer left out the closing NUL.
    const size_t units = GlobalSize(data) / sizeof(wchar_t);
    const auto* text = static_cast<const wchar_t*>(lock.Data());
    const size_t length = wcsnlen(text, units);
    return FromWide(text, length);
}

void ClipboardWin32::Empty() {
    if (!EmptyClipboard()) ThrowLastError();
}

void ClipboardWin32::PutText(const std::u16string& text) {
    const size_t bytes = (text.size() + 1) * sizeof(char16_t);
    UniqueGlobal block(GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, bytes));
    if (!block.Get()) ThrowLastError();
    {
        GlobalLockGuard lock(block.Get());
        if (!lock.Data()) ThrowLastError();
        auto* out = static_cast<char16_t*>(lock.Data());
        text.copy(out, text.size());
        out[text.size()] = u'\0';
    }
    if (!SetClipboardData(CF_UNICODETEXT, block.Get())) ThrowLastError();
    block.Release();  // the clipboard owns the block now
}

}  // namespace pomvane
