#pragma once

#include <QApplication>
#include <functional>
#include <memory>

#include "shell/startup.h"

namespace pomvane {

// The Qt application object, made only once start-up has passed the single-instance test, so a
// refused start never talks to the display. The main window comes from the program's factory.
class ApplicationQt : public ApplicationHook {
public:
    // Creates the main window (hidden, its creation sequence run) and hands it over.
    using MainWindowFactory = std::function<std::shared_ptr<void>()>;

    ApplicationQt(int& argc, char** argv, std::function<void()> removeLeftoverFiles,
                  MainWindowFactory createMainWindow);
    ~ApplicationQt() override;

    void RemoveLeftoverFiles() override { removeLeftoverFiles_(); }
    void Initialize() override;
    void SetTitle(const std::u16string& title) override;
    bool CreateMainWindow() override;
    void Run() override;
    // Asks the running instance to show its window.
    void AnotherInstanceRuns() override;

private:
    int& argc_;
    char** argv_;
    std::function<void()> removeLeftoverFiles_;
    MainWindowFactory createMainWindow_;
    std::unique_ptr<QApplication> app_;
    std::shared_ptr<void> mainWindow_;
};

}  // namespace pomvane
