#include "shell/win32/folders_win32.h"

#include <windows.h>

#include "base/win32/unique_handle.h"
#include "base/win32/wide_text.h"

namespace pomvane {

bool FoldersWin32::DirectoryExists(const std::u16string& path) {
    const DWORD attributes = GetFileAttributesW(Wide(path));
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        return false;
    }
    if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return true;
    // The attributes are the link's own; a link counts only when its target opens as a folder.
    // FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFileW open a folder at all.
    UniqueHandle target(CreateFileW(Wide(path), 0,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!target) return false;
    BY_HANDLE_FILE_INFORMATION info;
    return GetFileInformationByHandle(target.Get(), &info) &&
           (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

void FoldersWin32::CreateDir(const std::u16string& path) {
    // A failure (parent missing, name taken, no right) shows in the caller's existence test.
    CreateDirectoryW(Wide(path), nullptr);
}

}  // namespace pomvane
