#include "base/win32/window_subclass.h"

#include <gtest/gtest.h>

#include <optional>

namespace pomvane {
namespace {

constexpr UINT kFirstAsk = WM_APP + 1;
constexpr UINT kSecondAsk = WM_APP + 2;

// A plain control to subclass, as the program subclasses its common controls.
class Control {
public:
    Control()
        : hwnd_((CommonControls::Load(),
                 CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr))) {}
    ~Control() { DestroyWindow(hwnd_); }
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    HWND Get() const { return hwnd_; }
    LRESULT Send(UINT msg) const { return SendMessageW(hwnd_, msg, 0, 0); }

private:
    HWND hwnd_;
};

// Answers one message with a number of its own and leaves the rest to the window.
WindowSubclass::Handler Answering(HWND hwnd, UINT asked, LRESULT answer) {
    return [=](UINT msg, WPARAM wParam, LPARAM lParam) {
        return msg == asked ? answer : CommonControls::DefaultProcedure(hwnd, msg, wParam, lParam);
    };
}

TEST(WindowSubclass, TheHandlerSeesTheWindowsMessagesUntilItsOwnerGoes) {
    Control control;
    ASSERT_NE(control.Get(), nullptr);
    std::optional<WindowSubclass> subclass;
    subclass.emplace(control.Get(), Answering(control.Get(), kFirstAsk, 42));
    EXPECT_EQ(control.Send(kFirstAsk), 42);
    // What the handler leaves reaches the window's own procedure.
    SetWindowTextW(control.Get(), L"kept");
    wchar_t text[8] = {};
    GetWindowTextW(control.Get(), text, 8);
    EXPECT_STREQ(text, L"kept");

    subclass.reset();
    EXPECT_EQ(control.Send(kFirstAsk), 0);
}

TEST(WindowSubclass, TwoOwnersOfOneWindowKeepTheirOwnHandlers) {
    Control control;
    std::optional<WindowSubclass> first;
    first.emplace(control.Get(), Answering(control.Get(), kFirstAsk, 1));
    WindowSubclass second(control.Get(), Answering(control.Get(), kSecondAsk, 2));
    EXPECT_EQ(control.Send(kFirstAsk), 1);
    EXPECT_EQ(control.Send(kSecondAsk), 2);

    first.reset();
    EXPECT_EQ(control.Send(kFirstAsk), 0);
    EXPECT_EQ(control.Send(kSecondAsk), 2);
}

}  // namespace
}  // namespace pomvane
