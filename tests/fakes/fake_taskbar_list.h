#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/platform_error.h"
#include "shell/taskbar_button.h"

namespace pomvane::fakes {

// A taskbar-list object that writes each call, and its release, to a shared log.
class FakeTaskbarList : public ShellTaskbarList {
public:
    FakeTaskbarList(std::vector<std::string>& log, std::vector<WindowHandle>& windows)
        : log_(log), windows_(windows) {}
    ~FakeTaskbarList() override { log_.push_back("Release"); }

    void Initialise() override { log_.push_back("Initialise"); }
    void AddTab(WindowHandle window) override { Call("AddTab", window); }
    void DeleteTab(WindowHandle window) override { Call("DeleteTab", window); }
    void ActivateTab(WindowHandle window) override { Call("ActivateTab", window); }

private:
    void Call(const char* name, WindowHandle window) {
        log_.push_back(name);
        windows_.push_back(window);
    }
    std::vector<std::string>& log_;
    std::vector<WindowHandle>& windows_;
};

class FakeTaskbarListFactory : public ShellTaskbarListFactory {
public:
    std::vector<std::string> log;
    std::vector<WindowHandle> windows;  // the window of every tab call, in order
    bool refuse = false;                // Create throws, as when the class is not registered
    int created = 0;

    std::unique_ptr<ShellTaskbarList> Create() override {
        if (refuse) throw PlatformError(u"クラスが登録されていません。");
        ++created;
        log.push_back("Create");
        return std::make_unique<FakeTaskbarList>(log, windows);
    }
};

}  // namespace pomvane::fakes
