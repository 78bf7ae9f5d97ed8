#include "shell/startup.h"

#include "base/program_name.h"

namespace pomvane {

int RunStartup(ConfigFolderPort& config, FoldersPort& folders, NamedMutexPort& mutexes,
               ApplicationHook& app) {
    if (!MakeDataFolder(config, folders, kProgramName)) return kExitStatus;
    if (mutexes.OpenExisting(kInstanceMutexName)) {
        app.AnotherInstanceRuns();
        return kExitStatus;
    }

    // Two starts at the same moment can both pass the test above; the one whose create finds the
    // name taken ends as if the test had found it, and lets its handle go.
    NamedMutexPort::Created instance = mutexes.Create(kInstanceMutexName);
    if (instance.alreadyExisted) {
        instance.hold.reset();
        app.AnotherInstanceRuns();
        return kExitStatus;
    }

    app.RemoveLeftoverFiles();
    app.Initialize();
    app.SetTitle(kProgramName);
    if (app.CreateMainWindow()) app.Run();
    return kExitStatus;
}

}  // namespace pomvane
