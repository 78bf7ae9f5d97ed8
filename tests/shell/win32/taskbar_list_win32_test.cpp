// The shell's taskbar-list object through COM, as the main window makes and uses it.
#include "shell/win32/taskbar_list_win32.h"

#include <windows.h>
#include <gtest/gtest.h>
#include <objbase.h>

#include <optional>
#include <string>
#include <thread>

#include "base/platform_error.h"
#include "base/utf8.h"
#include "shell/taskbar_button.h"
#include "test_window.h"

namespace pomvane {
namespace {

// COM for this thread, as start-up sets it up before the main window exists.
class ComApartment {
public:
    ComApartment() : result_(CoInitialize(nullptr)) {}
    ~ComApartment() {
        if (SUCCEEDED(result_)) CoUninitialize();
    }

private:
    HRESULT result_;
};

TEST(TaskbarListWin32, MakesTheObjectAndGivesARealWindowAButton) {
    ComApartment com;
    ShellTaskbarListFactoryWin32 factory;
    TaskbarTab list(factory);
    try {
        list.Prepare();
    } catch (const PlatformError& e) {
        GTEST_SKIP() << "this Wine offers no taskbar-list object: " << e.what();
    }
    EXPECT_TRUE(list.HasShellObject());

    fakes::TestWindow window(100, 100, 300, 200);
    if (!window.Get()) GTEST_SKIP() << "no window could be made: no display?";
    ShowWindow(window.Get(), SW_SHOWNOACTIVATE);
    list.Add(window.Get());
    EXPECT_TRUE(list.Added());
    list.Remove(window.Get());
    EXPECT_FALSE(list.Added());
    list.Release();
    EXPECT_FALSE(list.HasShellObject());
}

TEST(TaskbarListWin32, WithoutComTheCreationRaisesTheSystemsText) {
    // A fresh thread that never initialised COM.
    std::optional<std::u16string> message;
    bool made = false;
    std::thread([&] {
        ShellTaskbarListFactoryWin32 factory;
        TaskbarTab list(factory);
        try {
            list.Prepare();
            made = list.HasShellObject();
        } catch (const PlatformError& e) {
            message = e.Message();
        }
    }).join();
    ASSERT_FALSE(made);
    ASSERT_TRUE(message.has_value());
    // CO_E_NOTINITIALIZED: Windows has a text for it, Wine has none and gets the hex form.
    EXPECT_TRUE(*message == u"OLE error 800401F0" ||
                message->find(u"CoInitialize") != std::u16string::npos)
        << EncodeUtf8(*message);
}

}  // namespace
}  // namespace pomvane
