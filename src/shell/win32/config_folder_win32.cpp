#include "shell/win32/config_folder_win32.h"

#include <windows.h>
#include <shlobj.h>

namespace pomvane {

std::u16string ConfigFolderWin32::RoamingConfigFolder() {
    // Zeroed, so a failed lookup reads as no path. SHGFP_TYPE_CURRENT: where the folder is now,
    // not where it would be by default; no CSIDL_FLAG_CREATE, so a missing folder stays missing.
    wchar_t buffer[MAX_PATH] = {};
    SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, buffer);
    return std::u16string(reinterpret_cast<const char16_t*>(buffer));
}

}  // namespace pomvane
