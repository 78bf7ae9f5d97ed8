// The Linux program's entry point: wires the desktop's services to the start-up sequence and the
// main window. Its own options (--version, --help) are answered before anything else starts;
// Qt reads its own, like -platform.
#include <cstdio>
#include <memory>

#include "base/qt/sleep_std.h"
#include "shell/command_line.h"
#include "shell/data_folder.h"
#include "shell/qt/application_qt.h"
#include "shell/qt/instance_lock.h"
#include "shell/qt/screen_qt.h"
#include "shell/qt/show_requests.h"
#include "shell/qt/termination_signal.h"
#include "shell/qt/xdg_config_folder.h"
#include "shell/startup.h"
#include "shell/std_folders.h"
#include "store/leftover_files.h"
#include "store/qt/plain_utf8_code_page.h"
#include "store/qt/std_file_system.h"
#include "ui/qt/main_window_qt.h"

int main(int argc, char** argv) {
    using namespace pomvane;

    // Before the application object and the single-instance lock: these answer without a
    // display, and also while another instance runs.
    switch (ParseCommandLine(argc, argv)) {
        case CommandLineAction::ShowVersion: std::fputs(VersionText().c_str(), stdout); return 0;
        case CommandLineAction::ShowHelp: std::fputs(HelpText().c_str(), stdout); return 0;
        case CommandLineAction::Run: break;
    }

    XdgConfigFolder configFolder;
    StdFolders folders;
    InstanceLock locks;
    StdFileSystem files;
    PlainUtf8CodePage ansi;
    ScreenQt screen;
    SleepStd sleeper;

    std::unique_ptr<TerminationSignal> termination;
    std::unique_ptr<ShowRequests> showRequests;
    ApplicationQt application(
        argc, argv, [&] { RemoveLeftoverTempFiles(files, UserDataDir()); },
        [&]() -> std::shared_ptr<void> {
            auto window = std::make_shared<MainWindowQt>(
                MainWindowServices{UserDataDir(), files, ansi, screen, sleeper});
            // Ended by a signal, the program closes as by "終了" and keeps the rules; a signal
            // while a start-up error box waits ends it without writing anything.
            termination =
                std::make_unique<TerminationSignal>([raw = window.get()] { raw->RequestClose(); });
            window->Create();
            if (window->Ended()) {
                termination.reset();
                return nullptr;
            }
            // A second start of the program shows this window.
            showRequests =
                std::make_unique<ShowRequests>([raw = window.get()] { raw->ShowFromOutside(); });
            return window;
        });
    const int status = RunStartup(configFolder, folders, locks, application);
    // Before the window they would close or show goes with the application.
    termination.reset();
    showRequests.reset();
    return status;
}
