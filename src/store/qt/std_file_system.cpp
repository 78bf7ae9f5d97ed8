#include "store/qt/std_file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <filesystem>
#include <system_error>

#include "base/platform_error.h"
#include "base/std_path.h"
#include "base/utf8.h"

namespace pomvane {

namespace fs = std::filesystem;

namespace {

// Leftovers a next start removes are few; past this many names something else is wrong.
constexpr int kTempAttempts = 100;
// As many links in a row as the kernel follows before it gives up with ELOOP.
constexpr int kLinkHops = 40;

std::u16string SystemText(int code) {
    std::u16string text = DecodeUtf8Lenient(std::generic_category().message(code));
    while (!text.empty() && text.back() <= u' ') text.pop_back();
    return text;
}

[[noreturn]] void ThrowOpenError(const std::u16string& path, int code) {
    throw PlatformError(FileOpenErrorText(path, SystemText(code)));
}

[[noreturn]] void ThrowCreateError(const std::u16string& path, int code) {
    throw PlatformError(FileCreateErrorText(path, SystemText(code)));
}

// The file name's bytes, which on Linux are UTF-8.
std::string Native(const std::u16string& path) { return EncodeUtf8(path); }

class UniqueFd {
public:
    explicit UniqueFd(int fd) : fd_(fd) {}
    ~UniqueFd() {
        if (fd_ >= 0) ::close(fd_);
    }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    int Get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    // Closes now, since closing is where some file systems report a failed write; the error.
    int Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0 ? 0 : errno;
    }

private:
    int fd_;
};

// Removes the temporary file unless it has taken the target's place (or a new file unless it was
// filled).
class TempFile {
public:
    explicit TempFile(std::string path) : path_(std::move(path)) {}
    ~TempFile() {
        if (!path_.empty()) ::unlink(path_.c_str());
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    void Keep() { path_.clear(); }

private:
    std::string path_;
};

// Writes all bytes from `offset` on; 0 or the error.
int WriteAll(int fd, std::string_view bytes, off_t offset) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::pwrite(fd, bytes.data() + done, bytes.size() - done,
                                         offset + static_cast<off_t>(done));
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        done += static_cast<size_t>(written);
    }
    return 0;
}

// Reads the whole file from the start; 0 or the error.
int ReadAll(int fd, std::string& bytes) {
    bytes.clear();
    char buffer[1 << 16];
    for (off_t offset = 0;;) {
        const ssize_t got = ::pread(fd, buffer, sizeof buffer, offset);
        if (got < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (got == 0) return 0;
        bytes.append(buffer, static_cast<size_t>(got));
        offset += got;
    }
}

// The file a path leads to through any symbolic links, so that a save replaces the file the user
// linked to and the link stays a link. A link that leads nowhere (yet) gives the path it names.
std::string FollowLinks(const std::u16string& path) {
    std::string current = Native(path);
    for (int hop = 0; hop < kLinkHops; ++hop) {
        struct stat status;
        if (::lstat(current.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return current;
        std::string target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(current.c_str(), target.data(), target.size());
        if (length < 0) ThrowCreateError(path, errno);
        target.resize(static_cast<size_t>(length));
        // A relative link counts from the folder the link is in.
        if (target.empty() || target[0] != '/') {
            const size_t slash = current.rfind('/');
            target.insert(0, slash == std::string::npos ? "" : current.substr(0, slash + 1));
        }
        current = target;
    }
    ThrowCreateError(path, ELOOP);
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Makes the rename itself durable. A file system that cannot sync a folder (it says so with
// EINVAL) keeps its own order, and there is nothing more to do.
int SyncFolder(const std::string& folder) {
    UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd) return errno;
    if (::fsync(fd.Get()) != 0 && errno != EINVAL) return errno;
    return 0;
}

// For a file that more than one name leads to (a hard link), or that another user owns: a
// new file would split the names or change the owner, so the bytes are written into the file
// itself. The room the new content needs is taken first, so a full disk fails before a byte
// changes; should a write fail all the same, the old bytes are put back.
void WriteInPlace(const std::u16string& path, const std::string& target, std::string_view bytes) {
    UniqueFd fd(::open(target.c_str(), O_RDWR | O_CLOEXEC));
    if (!fd) ThrowCreateError(path, errno);
    std::string old;
    if (const int error = ReadAll(fd.Get(), old)) ThrowCreateError(path, error);
    if (bytes.size() > old.size()) {
        const int error = ::posix_fallocate(fd.Get(), 0, static_cast<off_t>(bytes.size()));
        if (error != 0) {
            if (::ftruncate(fd.Get(), static_cast<off_t>(old.size())) != 0) {
                // The old bytes are all there; only zeros past them may remain.
            }
            ThrowCreateError(path, error);
        }
    }
    int error = WriteAll(fd.Get(), bytes, 0);
    if (error == 0 && ::ftruncate(fd.Get(), static_cast<off_t>(bytes.size())) != 0) error = errno;
    if (error == 0 && ::fsync(fd.Get()) != 0) error = errno;
    if (error != 0) {
        if (WriteAll(fd.Get(), old, 0) == 0 &&
            ::ftruncate(fd.Get(), static_cast<off_t>(old.size())) == 0) {
            ::fsync(fd.Get());
        }
        ThrowCreateError(path, error);
    }
    if (const int closeError = fd.Close()) ThrowCreateError(path, closeError);
}

}  // namespace

bool StdFileSystem::FileExists(const std::u16string& path) const {
    struct stat status;
    return ::stat(Native(path).c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

bool StdFileSystem::PathExists(const std::u16string& path) const {
    struct stat status;
    return ::stat(Native(path).c_str(), &status) == 0;
}

std::string StdFileSystem::ReadWholeFile(const std::u16string& path) const {
    // Without waiting: a named pipe would hold the start until something wrote into it.
    UniqueFd fd(::open(Native(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd) ThrowOpenError(path, errno);
    // Only a file is read. A folder opens for reading and only its reads fail, which would look
    // like an empty file; a pipe or a device would never end, or end anywhere.
    struct stat status;
    if (::fstat(fd.Get(), &status) != 0) ThrowOpenError(path, errno);
    if (S_ISDIR(status.st_mode)) ThrowOpenError(path, EISDIR);
    if (!S_ISREG(status.st_mode)) ThrowOpenError(path, EINVAL);
    std::string bytes;
    bytes.reserve(static_cast<size_t>(status.st_size));
    if (const int error = ReadAll(fd.Get(), bytes)) ThrowOpenError(path, error);
    return bytes;
}

void StdFileSystem::WriteWholeFile(const std::u16string& path, std::string_view bytes) {
    const std::string target = FollowLinks(path);
    struct stat old;
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode)) ThrowCreateError(path, EISDIR);
    if (exists && !S_ISREG(old.st_mode)) ThrowCreateError(path, EINVAL);
    // A rename would replace a read-only file; truncating it in place would be refused, and
    // that refusal is what a read-only rule file has to give.
    if (exists && (old.st_mode & S_IWUSR) == 0) ThrowCreateError(path, EACCES);
    if (exists && old.st_nlink > 1) return WriteInPlace(path, target, bytes);

    // The temporary file's name comes from the target's, so that a crash's leftover is known for
    // the program's own at the next start; a name still taken by one goes to the next attempt.
    // It starts private, so the rules are never readable by others on the way to the old mode.
    std::string tempPath;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt) {
        tempPath = target + Native(TempFilePath(u"", attempt));
        fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                    exists ? S_IRUSR | S_IWUSR : 0666);
        if (fd < 0 && (errno != EEXIST || attempt + 1 >= kTempAttempts)) {
            ThrowCreateError(path, errno);
        }
    }
    UniqueFd file(fd);
    TempFile temp(tempPath);

    if (const int error = WriteAll(file.Get(), bytes, 0)) ThrowCreateError(path, error);
    if (exists) {
        if (::fchmod(file.Get(), old.st_mode & 07777) != 0) ThrowCreateError(path, errno);
        struct stat made;
        if (::fstat(file.Get(), &made) != 0) ThrowCreateError(path, errno);
        // Only the owner's own or a privileged process may give the file to someone else; when
        // that is refused, the file stays the other user's by being written in place.
        if ((made.st_uid != old.st_uid || made.st_gid != old.st_gid) &&
            ::fchown(file.Get(), old.st_uid, old.st_gid) != 0) {
            return WriteInPlace(path, target, bytes);
        }
    }
    // The data must be on disk before the rename is, or a power cut could leave an empty file
    // where the old one was.
    if (::fsync(file.Get()) != 0) ThrowCreateError(path, errno);
    if (const int error = file.Close()) ThrowCreateError(path, error);
    if (::rename(tempPath.c_str(), target.c_str()) != 0) ThrowCreateError(path, errno);
    temp.Keep();
    if (const int error = SyncFolder(FolderOf(target))) ThrowCreateError(path, error);
}

bool StdFileSystem::CreateNewFile(const std::u16string& path, std::string_view bytes) {
    // O_EXCL takes the name in the same step as it finds it free, and a link of that name, even
    // one leading nowhere, counts as taken.
    const std::string native = Native(path);
    UniqueFd file(::open(native.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (!file) {
        if (errno == EEXIST) return false;
        ThrowCreateError(path, errno);
    }
    TempFile made(native);  // goes again unless it is filled
    if (const int error = WriteAll(file.Get(), bytes, 0)) ThrowCreateError(path, error);
    if (::fsync(file.Get()) != 0) ThrowCreateError(path, errno);
    if (const int error = file.Close()) ThrowCreateError(path, error);
    made.Keep();
    return true;
}

std::vector<std::u16string> StdFileSystem::FileNames(const std::u16string& folder) const {
    std::vector<std::u16string> names;
    std::error_code error;
    for (fs::directory_iterator it(ToPath(folder), error), end; !error && it != end;
         it.increment(error)) {
        std::error_code ignored;
        if (it->is_regular_file(ignored)) {
            const std::u8string name = it->path().filename().u8string();
            names.push_back(DecodeUtf8Lenient(std::string(name.begin(), name.end())));
        }
    }
    return names;
}

bool StdFileSystem::RemoveFile(const std::u16string& path) {
    std::error_code error;
    return fs::remove(ToPath(path), error);
}

}  // namespace pomvane
