#include "store/std_file_system.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "base/platform_error.h"
#include "base/std_path.h"
#include "base/utf8.h"

namespace pomvane {

namespace fs = std::filesystem;

namespace {

std::u16string SystemText(std::error_code error) {
    std::u16string text = DecodeUtf8Lenient(error.message());
    while (!text.empty() && text.back() <= u' ') text.pop_back();
    return text;
}

// The error the last failed stream operation left in errno; streams give nothing better.
std::error_code LastStreamError() {
    const int code = errno != 0 ? errno : EIO;
    return std::error_code(code, std::generic_category());
}

[[noreturn]] void ThrowOpenError(const std::u16string& path, std::error_code error) {
    throw PlatformError(FileOpenErrorText(path, SystemText(error)));
}

[[noreturn]] void ThrowCreateError(const std::u16string& path, std::error_code error) {
    throw PlatformError(FileCreateErrorText(path, SystemText(error)));
}

// A name beside the target that no file has yet.
fs::path FreeTempPath(const std::u16string& target) {
    for (int attempt = 0;; ++attempt) {
        fs::path temp = ToPath(TempFilePath(target, attempt));
        std::error_code ignored;
        if (!fs::exists(fs::symlink_status(temp, ignored))) return temp;
    }
}

}  // namespace

bool StdFileSystem::FileExists(const std::u16string& path) const {
    std::error_code ignored;
    return fs::is_regular_file(ToPath(path), ignored);
}

std::string StdFileSystem::ReadWholeFile(const std::u16string& path) const {
    errno = 0;
    std::ifstream in(ToPath(path), std::ios::binary);
    if (!in) ThrowOpenError(path, LastStreamError());
    // One read of the size the file has now; a file that grows meanwhile is read on to its end.
    std::error_code ignored;
    const std::uintmax_t size = fs::file_size(ToPath(path), ignored);
    std::string bytes(ignored ? 0 : static_cast<size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(in.gcount()));
    if (in) {
        char buffer[1 << 16];
        while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
            bytes.append(buffer, static_cast<size_t>(in.gcount()));
        }
    }
    if (in.bad()) ThrowOpenError(path, LastStreamError());
    return bytes;
}

void StdFileSystem::WriteWholeFile(const std::u16string& path, std::string_view bytes) {
    const fs::path target = ToPath(path);
    std::error_code error;
    const fs::file_status status = fs::status(target, error);
    if (fs::is_directory(status)) {
        ThrowCreateError(path, std::make_error_code(std::errc::is_a_directory));
    }
    // A rename would replace a read-only file; truncating it in place would be refused, and
    // that refusal is what a read-only rule file has to give.
    if (fs::exists(status) && (status.permissions() & fs::perms::owner_write) == fs::perms::none) {
        ThrowCreateError(path, std::make_error_code(std::errc::permission_denied));
    }

    const fs::path temp = FreeTempPath(path);
    {
        errno = 0;
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (out) out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing writes what is still buffered; a full disk shows there.
        if (out) out.close();
        if (!out) {
            const std::error_code writeError = LastStreamError();
            if (out.is_open()) out.close();
            fs::remove(temp, error);
            ThrowCreateError(path, writeError);
        }
    }
    fs::rename(temp, target, error);
    if (error) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        ThrowCreateError(path, error);
    }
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
