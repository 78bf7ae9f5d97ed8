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

// What a file's attributes may carry over to the file that replaces it.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN |
                                  FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// Wine's ReplaceFileW renames the old file aside and deletes it before the new one takes its
// name, so a crash between the two leaves no rule file at all, and the next start would remove
// the new one as a leftover. Wine's rename replaces the target in one step.
bool UnderWine() {
    static const bool wine =
        GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
    return wine;
}

// Writes all bytes at the file's position; ERROR_SUCCESS or the error.
DWORD WriteAll(HANDLE file, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 30));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr)) return GetLastError();
        done += written;
    }
    return ERROR_SUCCESS;
}

// The file a path leads to, through any links; the path itself when there is no file to open
// (a new file, or a link that leads nowhere yet).
std::u16string FinalPath(const std::u16string& path) {
    UniqueHandle file(CreateFileW(Wide(path), 0,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file) return path;
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetFinalPathNameByHandleW(file.Get(), name.data(), static_cast<DWORD>(name.size()), 0);
        if (length == 0) return path;
        if (length < name.size()) {
            name.resize(length);
            break;
        }
        name.resize(length);
    }
    // "\\?\C:\..." or "\\?\UNC\server\...": back to the form the program's paths have.
    std::u16string resolved = FromWide(name);
    if (resolved.starts_with(u"\\\\?\\UNC\\")) return u"\\" + resolved.substr(7);
    if (resolved.starts_with(u"\\\\?\\")) return resolved.substr(4);
    return resolved;
}

DWORD LinkCount(const std::u16string& path) {
    UniqueHandle file(CreateFileW(Wide(path), 0,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, 0, nullptr));
    BY_HANDLE_FILE_INFORMATION info;
    if (!file || !GetFileInformationByHandle(file.Get(), &info)) return 1;
    return info.nNumberOfLinks;
}

// For a file that more than one name leads to (a hard link): a new file would split the names,
// so the bytes are written into the file itself. The room the new content needs is taken first,
// so a full disk fails before a byte changes; should a write fail all the same, the old bytes
// are put back.
void WriteInPlace(const std::u16string& path, const std::u16string& target,
                  std::string_view bytes) {
    UniqueHandle file(CreateFileW(Wide(target), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) ThrowCreateError(path, GetLastError());
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file.Get(), &size)) ThrowCreateError(path, GetLastError());
    std::string old(static_cast<size_t>(size.QuadPart), '\0');
    DWORD read = 0;
    if (!old.empty() &&
        (!ReadFile(file.Get(), old.data(), static_cast<DWORD>(old.size()), &read, nullptr) ||
         read != old.size())) {
        ThrowCreateError(path, read != old.size() ? ERROR_HANDLE_EOF : GetLastError());
    }
    const auto setEnd = [&](size_t end) {
        LARGE_INTEGER at;
        at.QuadPart = static_cast<LONGLONG>(end);
        return SetFilePointerEx(file.Get(), at, nullptr, FILE_BEGIN) && SetEndOfFile(file.Get());
    };
    const auto rewind = [&] {
        LARGE_INTEGER zero{};
        return SetFilePointerEx(file.Get(), zero, nullptr, FILE_BEGIN) != FALSE;
    };
    if (bytes.size() > old.size() && !setEnd(bytes.size())) {
        const DWORD error = GetLastError();
        setEnd(old.size());
        ThrowCreateError(path, error);
    }
    DWORD error = rewind() ? WriteAll(file.Get(), bytes) : GetLastError();
    if (error == ERROR_SUCCESS && !setEnd(bytes.size())) error = GetLastError();
    if (error == ERROR_SUCCESS && !FlushFileBuffers(file.Get())) error = GetLastError();
    if (error != ERROR_SUCCESS) {
        if (rewind() && WriteAll(file.Get(), old) == ERROR_SUCCESS && setEnd(old.size())) {
            FlushFileBuffers(file.Get());
        }
        ThrowCreateError(path, error);
    }
    if (!CloseHandle(file.Release())) ThrowCreateError(path, GetLastError());
}

}  // namespace

bool FileSystemWin32::FileExists(const std::u16string& path) const {
    const DWORD attributes = GetFileAttributesW(Wide(path));
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool FileSystemWin32::PathExists(const std::u16string& path) const {
    return GetFileAttributesW(Wide(path)) != INVALID_FILE_ATTRIBUTES;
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
    // A link (a symbolic link, or a Unix one under Wine) is followed to the file it leads to,
    // which is what gets replaced: the link stays a link.
    const std::u16string target = FinalPath(path);
    // Opening a read-only file for writing is refused with access denied, and so is this.
    // Windows refuses to replace a read-only file by itself; Wine does not.
    const DWORD attributes = GetFileAttributesW(Wide(target));
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (exists && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        ThrowCreateError(path, ERROR_ACCESS_DENIED);
    }
    if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        ThrowCreateError(path, ERROR_ACCESS_DENIED);
    }
    if (exists && LinkCount(target) > 1) return WriteInPlace(path, target, bytes);

    // The temporary file's name comes from the target's, so that a crash's leftover is known for
    // the program's own at the next start; a name still taken by one goes to the next attempt.
    std::u16string tempPath;
    UniqueHandle created;
    for (int attempt = 0; !created; ++attempt) {
        tempPath = TempFilePath(target, attempt);
        created.Reset(CreateFileW(Wide(tempPath), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
        const DWORD error = created ? ERROR_SUCCESS : GetLastError();
        // A folder of that name gives access denied rather than file exists, so does a folder
        // we may not write in; the latter fails every attempt and ends with that error.
        const bool taken = error == ERROR_FILE_EXISTS || error == ERROR_ACCESS_DENIED;
        if (!created && (!taken || attempt + 1 >= kTempAttempts)) {
            ThrowCreateError(path, error);
        }
    }
    TempFile temp(tempPath);

    {
        // Closed before the temporary file's owner may delete it.
        UniqueHandle file = std::move(created);
        if (const DWORD error = WriteAll(file.Get(), bytes)) ThrowCreateError(path, error);
        // The data must be on disk before the rename is, or a crash could leave an empty file
        // where the old one was.
        if (!FlushFileBuffers(file.Get())) ThrowCreateError(path, GetLastError());
        // Closing can be the moment a delayed write fails, so its result counts.
        if (!CloseHandle(file.Release())) ThrowCreateError(path, GetLastError());
    }

    // Another program holding the target open without letting it go is what stops the
    // replacement; asked first, before anything is moved.
    if (exists) {
        UniqueHandle probe(CreateFileW(Wide(target), DELETE,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                       nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!probe) ThrowCreateError(path, GetLastError());
    }

    if (exists && !UnderWine()) {
        // ReplaceFileW gives the new file the old one's attributes, security descriptor,
        // creation time and streams, where a move would leave the temporary file's.
        // Refused when the target is open elsewhere without delete sharing; the target then
        // keeps its old content.
        if (!ReplaceFileW(Wide(target), Wide(tempPath), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                          nullptr, nullptr)) {
            ThrowCreateError(path, GetLastError());
        }
    } else {
        // A new file, or under Wine a rename. The old file's attributes go to the new one first;
        // under Wine its security descriptor, which Wine rarely holds, does not.
        if (exists) SetFileAttributesW(Wide(tempPath), attributes & kKeptAttributes);
        if (!MoveFileExW(Wide(tempPath), Wide(target),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            ThrowCreateError(path, GetLastError());
        }
    }
    temp.Keep();
}

bool FileSystemWin32::CreateNewFile(const std::u16string& path, std::string_view bytes) {
    // CREATE_NEW takes the name in the same step as it finds it free.
    UniqueHandle created(CreateFileW(Wide(path), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!created) {
        const DWORD error = GetLastError();
        // A folder of that name gives access denied rather than file exists.
        if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ||
            (error == ERROR_ACCESS_DENIED && PathExists(path))) {
            return false;
        }
        ThrowCreateError(path, error);
    }
    TempFile made(path);  // goes again unless it is filled
    {
        // Closed before the file may be deleted.
        UniqueHandle file = std::move(created);
        if (const DWORD error = WriteAll(file.Get(), bytes)) ThrowCreateError(path, error);
        if (!FlushFileBuffers(file.Get())) ThrowCreateError(path, GetLastError());
        if (!CloseHandle(file.Release())) ThrowCreateError(path, GetLastError());
    }
    made.Keep();
    return true;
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
