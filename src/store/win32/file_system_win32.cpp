#include "store/win32/file_system_win32.h"

#include <windows.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "base/platform_error.h"
#include "base/win32/system_message.h"
#include "base/win32/unique_handle.h"
#include "base/win32/wide_text.h"

namespace pomvane {

namespace {

[[noreturn]] void ThrowOpenError(const std::u16string& path, DWORD error) {
    throw PlatformError(FileOpenErrorText(path, SystemMessage(error)));
}

[[noreturn]] void ThrowCreateError(const std::u16string& path, DWORD error) {
    throw PlatformError(FileCreateErrorText(path, SystemMessage(error)));
}

// Leftovers a next start removes are few; past this many names something else is wrong.
constexpr int kTempAttempts = 100;

// Deletes the temporary file unless it has taken the target's place.
class TempFile {
public:
    explicit TempFile(std::u16string path) : path_(std::move(path)) {}
    ~TempFile() {
        if (!path_.empty()) DeleteFileW(Wide(path_));
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    void Keep() { path_.clear(); }

private:
    std::u16string path_;
};

}  // namespace

bool FileSystemWin32::FileExists(const std::u16string& path) const {
    const DWORD attributes = GetFileAttributesW(Wide(path));
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::string FileSystemWin32::ReadWholeFile(const std::u16string& path) const {
    // Readers may share; a writer at the same time would hand us half a file.
    UniqueHandle file(CreateFileW(Wide(path), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) ThrowOpenError(path, GetLastError());

    LARGE_INTEGER size;
    if (!GetFileSizeEx(file.Get(), &size)) ThrowOpenError(path, GetLastError());
    std::string bytes(static_cast<size_t>(size.QuadPart), '\0');
    size_t done = 0;
    while (done < bytes.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 30));
        DWORD read = 0;
        if (!ReadFile(file.Get(), bytes.data() + done, chunk, &read, nullptr)) {
            ThrowOpenError(path, GetLastError());
        }
        // Nobody may write meanwhile, so the file cannot shrink; should it end early all the same,
        // a shortened text must not pass for the whole file.
        if (read == 0) ThrowOpenError(path, ERROR_HANDLE_EOF);
        done += read;
    }
    return bytes;
}

void FileSystemWin32::WriteWholeFile(const std::u16string& path, std::string_view bytes) {
    // Opening a read-only file for writing is refused with access denied, and so is this.
    // Windows' MoveFileExW refuses to replace a read-only file by itself; Wine's does not.
    const DWORD attributes = GetFileAttributesW(Wide(path));
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        ThrowCreateError(path, ERROR_ACCESS_DENIED);
    }

    // The temporary file's name comes from the target's, so that a crash's leftover is known for
    // the program's own at the next start; a name still taken by one goes to the next attempt.
    std::u16string tempPath;
    UniqueHandle created;
    for (int attempt = 0; !created; ++attempt) {
        tempPath = TempFilePath(path, attempt);
        created.Reset(CreateFileW(Wide(tempPath), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
        const DWORD error = created ? ERROR_SUCCESS : GetLastError();
        // A folder of that name gives access denied rather than file exists, so does a folder
        // we may not write in; the latter fails every attempt and ends with that error.
        const bool taken = error == ERROR_FILE_EXISTS || error == ERROR_ACCESS_DENIED;
        if (!created && (!taken || attempt >= kTempAttempts)) {
            ThrowCreateError(path, error);
        }
    }
    TempFile temp(tempPath);

    {
        // Closed before the temporary file's owner may delete it.
        UniqueHandle file = std::move(created);
        size_t done = 0;
        while (done < bytes.size()) {
            const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 30));
            DWORD written = 0;
            if (!WriteFile(file.Get(), bytes.data() + done, chunk, &written, nullptr)) {
                ThrowCreateError(path, GetLastError());
            }
            done += written;
        }
        // The data must be on disk before the rename is, or a crash could leave an empty file
        // where the old one was.
        if (!FlushFileBuffers(file.Get())) ThrowCreateError(path, GetLastError());
        // Closing can be the moment a delayed write fails, so its result counts.
        if (!CloseHandle(file.Release())) ThrowCreateError(path, GetLastError());
    }

    // Refused when the target is open elsewhere without delete sharing; the target then keeps
    // its old content.
    if (!MoveFileExW(Wide(tempPath), Wide(path),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        ThrowCreateError(path, GetLastError());
    }
    temp.Keep();
}

std::vector<std::u16string> FileSystemWin32::FileNames(const std::u16string& folder) const {
    std::vector<std::u16string> names;
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(Wide(folder + u"*"), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            names.push_back(FromWide(found.cFileName));
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

bool FileSystemWin32::RemoveFile(const std::u16string& path) {
    return DeleteFileW(Wide(path)) != FALSE;
}

}  // namespace pomvane
