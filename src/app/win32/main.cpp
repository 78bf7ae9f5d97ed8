// The program's entry point: wires the Windows services to the start-up sequence and the main
// window. Command-line arguments are not read.
#include <windows.h>

#include <memory>

#include "base/win32/sleep_win32.h"
#include "shell/data_folder.h"
#include "shell/startup.h"
#include "shell/win32/application_win32.h"
#include "shell/win32/application_window_win32.h"
#include "shell/win32/config_folder_win32.h"
#include "shell/win32/folders_win32.h"
#include "shell/win32/named_mutex_win32.h"
#include "shell/win32/screen_win32.h"
#include "shell/win32/taskbar_list_win32.h"
#include "store/leftover_files.h"
#include "store/win32/ansi_code_page_win32.h"
#include "store/win32/file_system_win32.h"
#include "ui/win32/main_window.h"

// The services are declared before the application object, so they are destroyed after it and
// after the windows built from them.
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    using namespace pomvane;

    ConfigFolderWin32 configFolder;
    FoldersWin32 folders;
    NamedMutexWin32 mutexes;
    FileSystemWin32 files;
    AnsiCodePageWin32 ansi;
    ScreenWin32 screen;
    ShellTaskbarListFactoryWin32 taskbarLists;
    SleepWin32 sleeper;

    // Owned out here rather than in the callback, so both windows live until wWinMain returns; the
    // application window is declared first, so it outlives the main window that is given
    // *applicationWindow.
    std::unique_ptr<ApplicationWindowWin32> applicationWindow;
    std::unique_ptr<MainWindow> mainWindow;
    ApplicationWin32 application(
        instance, [&] { RemoveLeftoverTempFiles(files, UserDataDir()); },
        [&](HWND appWindow) -> HWND {
            applicationWindow = std::make_unique<ApplicationWindowWin32>(appWindow);
            mainWindow = std::make_unique<MainWindow>(
                MainWindowServices{instance, appWindow, UserDataDir(), files, ansi, screen,
                                   taskbarLists, *applicationWindow, sleeper});
            // A failed Create gives the application a null handle in place of the main window's.
            return mainWindow->Create() ? mainWindow->Handle() : nullptr;
        });
    // The start-up sequence's result becomes the process exit code.
    return RunStartup(configFolder, folders, mutexes, application);
}
