// The Linux program's entry point: wires the desktop's services to the start-up sequence and the
// main window. Command-line arguments are not read (Qt's own, like -platform, still are).
#include <memory>

#include "base/qt/sleep_std.h"
#include "shell/data_folder.h"
#include "shell/qt/application_qt.h"
#include "shell/qt/instance_lock.h"
#include "shell/qt/screen_qt.h"
#include "shell/qt/termination_signal.h"
#include "shell/qt/xdg_config_folder.h"
#include "shell/startup.h"
#include "shell/std_folders.h"
#include "store/leftover_files.h"
#include "store/qt/plain_utf8_code_page.h"
#include "store/std_file_system.h"
#include "ui/qt/rep_form_qt.h"

int main(int argc, char** argv) {
    using namespace pomvane;

    XdgConfigFolder shellFolders;
    StdFolders folders;
    InstanceLock locks;
    StdFileSystem files;
    PlainUtf8CodePage ansi;
    ScreenQt screen;
    SleepStd sleeper;

    std::unique_ptr<TerminationSignal> termination;
    ApplicationQt application(
        argc, argv, [&] { RemoveLeftoverTempFiles(files, UserDataDir()); },
        [&]() -> std::shared_ptr<void> {
            auto window = std::make_shared<TRepForm>(
                RepFormServices{UserDataDir(), files, ansi, screen, sleeper});
            window->Create();
            // Ended by a signal, the program closes as by its close box and keeps the rules.
            termination =
                std::make_unique<TerminationSignal>([raw = window.get()] { raw->Close(); });
            return window;
        });
    const int status = RunStartup(shellFolders, folders, locks, application);
    termination.reset();  // before the window it would close goes with the application
    return status;
}
