#include "rules/win32/clipboard_win32.h"

#include <cstring>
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

// Formats by which password managers and the like ask clipboard tools to keep their hands off a
// clip. The first two mean it by being there at all.
constexpr const wchar_t* kPrivateMarks[] = {L"ExcludeClipboardContentFromMonitorProcessing",
                                            L"Clipboard Viewer Ignore"};
// These two mean it only when they hold a zero DWORD ("may not go into the history / cloud").
constexpr const wchar_t* kPrivateWhenZero[] = {L"CanIncludeInClipboardHistory",
                                               L"CanUploadToCloudClipboard"};

// True when the registered format is on the open clipboard holding a DWORD of zero.
bool HoldsZeroDword(const wchar_t* name) {
    const UINT format = RegisterClipboardFormatW(name);
    if (!format || !IsClipboardFormatAvailable(format)) return false;
    HANDLE data = GetClipboardData(format);
    if (!data || GlobalSize(data) < sizeof(DWORD)) return false;
    GlobalLockGuard lock(data);
    if (!lock.Data()) return false;
    DWORD value;
    memcpy(&value, lock.Data(), sizeof value);
    return value == 0;
}

// How long a read waits for the clipboard's owner to show that it answers messages. A read of a
// format the owner renders late is a message to it that no API lets us bound; an owner that
// does not answer this check is not asked for the text at all.
constexpr UINT kOwnerAnswerMs = 200;

// False when another thread's window owns the clipboard and does not answer a message within
// kOwnerAnswerMs (at once when the system already deems it hung). Our own window never waits.
bool OwnerAnswers() {
    HWND owner = GetClipboardOwner();
    if (!owner || GetWindowThreadProcessId(owner, nullptr) == GetCurrentThreadId()) return true;
    DWORD_PTR ignored = 0;
    return SendMessageTimeoutW(owner, WM_NULL, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK, kOwnerAnswerMs,
                               &ignored) != 0;
}

}  // namespace

bool ClipboardWin32::Open() { return OpenClipboard(owner_) != 0; }

void ClipboardWin32::Close() { CloseClipboard(); }

// The system offers CF_TEXT for a clipboard that holds only Unicode text, so this one test
// covers every kind of text. A text whose owner does not answer counts as none for now: reading
// it would hold our only thread inside the owner's rendering for as long as the owner hangs,
// window, tray menu and closing included. The clip stays where it is, and a later tick reads it
// once the owner answers again.
bool ClipboardWin32::HasText() {
    ownerSilent_ = false;
    if (IsClipboardFormatAvailable(CF_TEXT) == 0) return false;
    ownerSilent_ = !OwnerAnswers();
    return !ownerSilent_;
}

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

bool ClipboardWin32::IsPrivate() {
    for (const wchar_t* name : kPrivateMarks) {
        // Registering a name that exists only looks it up; a name nobody registered yet cannot be
        // on the clipboard, and registering it here is harmless.
        const UINT format = RegisterClipboardFormatW(name);
        if (format && IsClipboardFormatAvailable(format)) return true;
    }
    for (const wchar_t* name : kPrivateWhenZero) {
        if (HoldsZeroDword(name)) return true;
    }
    return false;
}

std::uint32_t ClipboardWin32::ChangeCount() { return GetClipboardSequenceNumber(); }

}  // namespace pomvane
