#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/clipboard_settle.h"
#include "ui/main_window_view.h"

namespace pomvane::fakes {

// The main window in memory: where it is, how it shows, and what it was told.
class FakeMainWindowView : public MainWindowView {
public:
    enum class State { kHidden, kNormal, kMaximised, kMinimised };

    State state = State::kHidden;
    bool wasMaximised = false;  // the state a minimised window comes back to
    Box bounds = {0, 0, 700, 300};
    OuterSize designed = {700, 300};
    OuterSize minimum = {170, 180};
    bool notificationArea = true;
    bool onScreen = true;  // false: KeepOnScreen brings it back to 0,0
    KeyFocus focus = KeyFocus::kOther;
    std::optional<Command> marked;  // the toolbar button with the focus mark
    std::array<int, 5> shownWidths{};
    std::vector<std::u16string> errorBoxes;
    std::function<void()> whileErrorBoxIsUp;
    bool ended = false;
    bool trialShown = false;
    std::u16string trialResult;
    std::u16string trialFired;
    bool paused = false;  // the icon's paused look

    void ShowErrorBox(const std::u16string& text, const std::u16string&) override {
        errorBoxes.push_back(text);
        if (whileErrorBoxIsUp) whileErrorBoxIsUp();
    }
    void PrepareTaskbar() override {}
    void RemoveTaskbarButton() override {}
    void UseMenuFont() override {}
    void ShowRules() override {}
    void ShowColumnWidth(int column, int keptWidth) override { shownWidths.at(column) = keptWidth; }
    OuterSize DesignedSize() const override { return designed; }
    OuterSize MinimumSize() const override { return minimum; }
    Box NormalBounds() const override { return bounds; }
    void SetNormalBounds(const Box& box) override { bounds = box; }
    void KeepOnScreen() override {
        if (!onScreen) bounds.left = bounds.top = 0;
    }
    bool IsShown() const override { return state != State::kHidden; }
    bool IsMinimised() const override { return state == State::kMinimised; }
    bool IsMaximised() const override {
        return state == State::kMaximised || (state != State::kNormal && wasMaximised);
    }
    // As on both platforms, a window hidden from the maximised state shows maximised again.
    void Show(bool maximised) override {
        wasMaximised = maximised || wasMaximised;
        state = wasMaximised ? State::kMaximised : State::kNormal;
    }
    void Restore() override { state = wasMaximised ? State::kMaximised : State::kNormal; }
    void Hide() override {
        wasMaximised = IsMaximised();
        state = State::kHidden;
    }
    void Minimise() override {
        wasMaximised = IsMaximised();
        state = State::kMinimised;
    }
    void BringToFront() override {}
    KeyFocus Focus() const override { return focus; }
    void FocusFindEdit() override { focus = KeyFocus::kFindEdit; }
    std::optional<Command> MarkedButton() const override { return marked; }
    void MoveButtonMark(int) override {}
    void ShowTrialBox(bool shown) override { trialShown = shown; }
    void ShowTrial(const std::u16string& result, const std::u16string& fired) override {
        trialResult = result;
        trialFired = fired;
    }
    bool HasNotificationArea() const override { return notificationArea; }
    void EndProgram() override { ended = true; }
    void ShowPaused(bool on) override { paused = on; }
};

// A settle timer that only records whether it runs.
class FakeTimer : public TimerPort {
public:
    bool running = false;
    void Start(int) override { running = true; }
    void Stop() override { running = false; }
};

}  // namespace pomvane::fakes
