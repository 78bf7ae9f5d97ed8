/*
 * Loads comctl32.dll at run time and routes the subclassing calls through function pointers held
 * in one file-level table. Load must run before Subclass, RemoveSubclass or DefaultProcedure,
 * which call the pointers as they are. The table is filled only after every export resolves and
 * the control classes are registered, so a failed Load leaves it empty and a later call tries
 * again.
 */
#include "base/win32/common_controls.h"

#include "base/platform_error.h"
#include "base/win32/system_message.h"

namespace pomvane {

namespace {

struct Functions {
    decltype(&::InitCommonControlsEx) initCommonControlsEx = nullptr;
    decltype(&::SetWindowSubclass) setWindowSubclass = nullptr;
    decltype(&::RemoveWindowSubclass) removeWindowSubclass = nullptr;
    decltype(&::DefSubclassProc) defSubclassProc = nullptr;
};

Functions functions;

template <typename Function>
void Resolve(HMODULE library, const char* name, Function& function) {
    // GetProcAddress hands every export out as one pointer type; the name says which it is.
    function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)));
    if (!function) throw PlatformError(SystemMessage(GetLastError()));
}

}  // namespace

void CommonControls::Load() {
    // The table is only ever assigned whole after a complete load, so a non-null pointer here
    // means Load already succeeded, and repeat calls do nothing.
    if (functions.defSubclassProc) return;
    // The manifest's activation context picks the library's version, as for a static import.
    const HMODULE library = LoadLibraryW(L"comctl32.dll");
    if (!library) throw PlatformError(SystemMessage(GetLastError()));
    // Resolved into a local table first, so that a throw from Resolve leaves the shared one
    // untouched.
    Functions loaded;
    Resolve(library, "InitCommonControlsEx", loaded.initCommonControlsEx);
    Resolve(library, "SetWindowSubclass", loaded.setWindowSubclass);
    Resolve(library, "RemoveWindowSubclass", loaded.removeWindowSubclass);
    Resolve(library, "DefSubclassProc", loaded.defSubclassProc);
    // Registers the bar (toolbar, status bar, trackbar, tooltip), list view, standard and tab
    // control window classes.
    INITCOMMONCONTROLSEX classes = {sizeof(classes), ICC_BAR_CLASSES | ICC_LISTVIEW_CLASSES |
                                                         ICC_STANDARD_CLASSES | ICC_TAB_CLASSES};
    loaded.initCommonControlsEx(&classes);
    functions = loaded;
}

BOOL CommonControls::Subclass(HWND window, SUBCLASSPROC procedure, UINT_PTR id, DWORD_PTR data) {
    return functions.setWindowSubclass(window, procedure, id, data);
}

BOOL CommonControls::RemoveSubclass(HWND window, SUBCLASSPROC procedure, UINT_PTR id) {
    return functions.removeWindowSubclass(window, procedure, id);
}

LRESULT CommonControls::DefaultProcedure(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    return functions.defSubclassProc(window, msg, wParam, lParam);
}

}  // namespace pomvane
