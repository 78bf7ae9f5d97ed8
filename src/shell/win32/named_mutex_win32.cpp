#include "shell/win32/named_mutex_win32.h"

#include <windows.h>

#include <memory>
#include <utility>

#include "base/win32/unique_handle.h"
#include "base/win32/wide_text.h"

namespace pomvane {

namespace {

class MutexHoldWin32 : public NamedMutexHold {
public:
    explicit MutexHoldWin32(UniqueHandle handle) : handle_(std::move(handle)) {}

private:
    UniqueHandle handle_;
};

}  // namespace

bool NamedMutexWin32::OpenExisting(const std::u16string& name) {
    const UniqueHandle existing(OpenMutexW(MUTEX_ALL_ACCESS, FALSE, Wide(name)));
    return existing.Valid();
}

NamedMutexPort::Created NamedMutexWin32::Create(const std::u16string& name) {
    UniqueHandle handle(CreateMutexW(nullptr, FALSE, Wide(name)));
    // Read before anything else can overwrite it: a handle to an existing mutex comes back with
    // ERROR_ALREADY_EXISTS as the last error.
    const DWORD error = GetLastError();
    Created created;
    if (!handle) return created;
    created.alreadyExisted = error == ERROR_ALREADY_EXISTS;
    created.hold = std::make_unique<MutexHoldWin32>(std::move(handle));
    return created;
}

}  // namespace pomvane
