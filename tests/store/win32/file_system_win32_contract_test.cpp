// The Windows adapter keeps the promises every adapter makes, on real files (under Wine in this
// project's Windows lane).

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/win32/wide_text.h"
#include "store/file_system_contract.h"
#include "store/win32/file_system_win32.h"

namespace pomvane {
namespace {

namespace fs = std::filesystem;

class Win32Harness {
public:
    Win32Harness() {
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        folder_ = fs::temp_directory_path() /
                  (u"pomvane 契約 " + std::u16string(name.begin(), name.end()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    ~Win32Harness() {
        // Wine cannot delete a Unix link whose file is gone: the Unix rm can.
        if (UnixName() != nullptr) {
            RunUnix(L"/bin/rm -rf \"" + UnixPath(Native(folder_)) + L"\"");
            return;
        }
        std::error_code ignored;
        for (const auto& entry : fs::recursive_directory_iterator(folder_, ignored)) {
            SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
        }
        fs::remove_all(folder_, ignored);
    }

    FileSystem& Files() { return files_; }
    std::u16string PathOf(const std::string& name) const { return Native(folder_ / name); }

    void Put(const std::string& name, const std::string& bytes) const {
        fs::create_directories((folder_ / name).parent_path());
        std::ofstream(folder_ / name, std::ios::binary) << bytes;
    }
    std::string Get(const std::string& name) const {
        std::ifstream in(folder_ / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void MakeFolder(const std::string& name) const { fs::create_directories(folder_ / name); }

    // Under Wine, a Unix link in the prefix, as a user's dotfiles make them (Wine 8's
    // CreateSymbolicLinkW makes nothing); Wine runs the Unix ln for a Unix path. On Windows, a
    // symbolic link of its own.
    void SymbolicLink(const std::string& link, const std::string& target) const {
        if (UnixName() == nullptr) {
            std::string relative = target;
            std::replace(relative.begin(), relative.end(), '/', '\\');
            EXPECT_TRUE(CreateSymbolicLinkW(Wide(PathOf(link)),
                                            Wide(std::u16string(relative.begin(), relative.end())),
                                            SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE));
            return;
        }
        RunUnix(L"/bin/ln -s \"" + std::wstring(target.begin(), target.end()) + L"\" \"" +
                UnixPath(PathOf(link)) + L"\"");
        // Wine's handle of a Unix process does not wait for its end: wait for the link.
        const ULONGLONG deadline = GetTickCount64() + 10000;
        while (!IsSymbolicLink(link) && GetTickCount64() < deadline) Sleep(10);
        ASSERT_TRUE(IsSymbolicLink(link)) << "ln made no link";
    }
    // A link's final path ends in another name than its own; this holds for Wine's view of a
    // Unix link, which has no reparse point to show.
    bool IsSymbolicLink(const std::string& name) const {
        const HANDLE file = CreateFileW(
            Wide(PathOf(name)), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (file == INVALID_HANDLE_VALUE) return false;
        wchar_t final[MAX_PATH * 2];
        const DWORD length = GetFinalPathNameByHandleW(file, final, MAX_PATH * 2, 0);
        CloseHandle(file);
        const std::wstring own = fs::path(name).filename().wstring();
        const std::wstring resolved(final, length);
        return length > 0 && !resolved.ends_with(L"\\" + own);
    }
    void HardLink(const std::string& link, const std::string& existing) const {
        EXPECT_TRUE(CreateHardLinkW(Wide(PathOf(link)), Wide(PathOf(existing)), nullptr));
    }

    void MakePrivate(const std::string& name) const {
        SetFileAttributesW(Wide(PathOf(name)), FILE_ATTRIBUTE_HIDDEN);
    }
    bool IsPrivate(const std::string& name) const {
        const DWORD attributes = GetFileAttributesW(Wide(PathOf(name)));
        return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_HIDDEN) != 0;
    }

    // Another program holds the file open without letting it be deleted, so it cannot be
    // replaced: the save fails at its last step, after the whole new content was written.
    bool FailingSave(const std::string& name, const std::string& bytes) {
        const HANDLE other =
            CreateFileW(Wide(PathOf(name)), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        bool named = false;
        try {
            files_.WriteWholeFile(PathOf(name), bytes);
        } catch (const PlatformError& error) {
            named = error.Message().starts_with(u"ファイル \"" + PathOf(name) +
                                                u"\" を作成できません。");
        }
        CloseHandle(other);
        return named;
    }

    std::vector<std::string> Names(const std::string& folder) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_ / folder)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    // Wine's own export; none on Windows.
    using UnixNameOf = char*(CDECL*)(LPCWSTR);
    static UnixNameOf UnixName() {
        return reinterpret_cast<UnixNameOf>(
            GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name"));
    }
    static std::wstring UnixPath(const std::u16string& path) {
        char* name = UnixName()(Wide(path));
        if (name == nullptr) return L"";
        std::wstring wide = FromUtf8(name);
        HeapFree(GetProcessHeap(), 0, name);
        return wide;
    }
    static void RunUnix(std::wstring command) {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                            &startup, &process)) {
            ADD_FAILURE() << "could not run a Unix command: " << GetLastError();
            return;
        }
        WaitForSingleObject(process.hProcess, 10000);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }

    static std::wstring FromUtf8(const char* text) {
        const int length = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
        std::wstring wide(static_cast<size_t>(length > 0 ? length - 1 : 0), L'\0');
        MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), length);
        return wide;
    }

    static std::u16string Native(fs::path path) { return path.make_preferred().u16string(); }

    fs::path folder_;
    FileSystemWin32 files_;
};

INSTANTIATE_TYPED_TEST_SUITE_P(Win32, FileSystemContract, Win32Harness);

}  // namespace
}  // namespace pomvane
