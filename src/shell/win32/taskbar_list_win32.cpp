#include "shell/win32/taskbar_list_win32.h"

#include <windows.h>
#include <shobjidl.h>

#include <cstdio>
#include <string>
#include <utility>

#include "base/platform_error.h"
#include "base/win32/com_ptr.h"
#include "base/win32/system_message.h"

namespace pomvane {

namespace {

HWND Native(WindowHandle window) { return static_cast<HWND>(window); }

// Result codes are deliberately dropped: a failed call leaves the button as it was and nothing
// better can be done about it.
class TaskbarListWin32 : public ShellTaskbarList {
public:
    explicit TaskbarListWin32(ComPtr<ITaskbarList> list) : list_(std::move(list)) {}

    void Initialise() override { list_->HrInit(); }
    void AddTab(WindowHandle window) override { list_->AddTab(Native(window)); }
    void DeleteTab(WindowHandle window) override { list_->DeleteTab(Native(window)); }
    void ActivateTab(WindowHandle window) override { list_->ActivateTab(Native(window)); }

private:
    ComPtr<ITaskbarList> list_;
};

// The system's text for a COM result. Many HRESULTs have none (Wine knows few of them); those
// show in the hexadecimal form people search for, not as a decimal number.
std::u16string ResultMessage(HRESULT result) {
    const DWORD code = static_cast<DWORD>(result);
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    const bool hasText = length != 0 && buffer != nullptr;
    if (buffer) LocalFree(buffer);
    if (hasText) return SystemMessage(code);
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08lX", static_cast<unsigned long>(code));
    std::u16string message = u"OLE error ";
    for (const char* c = hex; *c; ++c) message += static_cast<char16_t>(*c);
    return message;
}

void ThrowIfFailed(HRESULT result) {
    if (FAILED(result)) throw PlatformError(ResultMessage(result));
}

}  // namespace

std::unique_ptr<ShellTaskbarList> ShellTaskbarListFactoryWin32::Create() {
    // Asked for IUnknown first, then for the interface, so an object without ITaskbarList fails
    // with the system's "no such interface" text rather than a creation error.
    ComPtr<IUnknown> object;
    ThrowIfFailed(CoCreateInstance(CLSID_TaskbarList, nullptr,
                                   CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, IID_IUnknown,
                                   object.PutVoid()));
    ComPtr<ITaskbarList> list;
    ThrowIfFailed(object->QueryInterface(IID_ITaskbarList, list.PutVoid()));
    return std::make_unique<TaskbarListWin32>(std::move(list));
}

}  // namespace pomvane
