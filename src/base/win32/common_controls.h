#pragma once

#include <windows.h>
#include <commctrl.h>

namespace pomvane {

// The common controls library (the toolbar, the list view, window subclassing), loaded the first
// time a window makes such controls rather than with the program: loading it costs close to
// 2 MiB of memory of its own, and a program that waits in the notification area never needs it.
// Loaded once, it stays for the life of the process.
class CommonControls {
public:
    // Loads the library and registers the control classes the windows use. Throws PlatformError
    // with the system's text when the library cannot be loaded.
    static void Load();

    // The library's subclassing functions; only once Load has succeeded.
    static BOOL Subclass(HWND window, SUBCLASSPROC procedure, UINT_PTR id, DWORD_PTR data);
    static BOOL RemoveSubclass(HWND window, SUBCLASSPROC procedure, UINT_PTR id);
    static LRESULT DefaultProcedure(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
};

}  // namespace pomvane
