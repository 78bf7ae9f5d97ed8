#pragma once

#include <array>
#include <functional>
#include <string>

#include "rules/match_kind.h"
#include "ui/editor_commands.h"

namespace pomvane::fakes {

// The editor's controls in memory. Like the platform's edits, a text set from code that differs
// from the old one raises the change notification before the setter returns.
class FakeEditorView : public EditorViewPort {
public:
    std::u16string findText;
    std::u16string replacementText;
    MatchKind chosenKind = kMatchKinds.front().kind;
    std::array<bool, kCommandCount> enabled{};  // by button command, all off at start
    std::function<void()> onChange;
    int changeNotifications = 0;

    std::u16string FindText() const override { return findText; }
    std::u16string ReplacementText() const override { return replacementText; }
    void SetFindText(const std::u16string& text) override { Change(findText, text); }
    void SetReplacementText(const std::u16string& text) override { Change(replacementText, text); }

    MatchKind ChosenKind() const override { return chosenKind; }
    void ChooseKind(MatchKind kind) override { chosenKind = kind; }

    void SetButtonEnabled(Command button, bool on) override {
        enabled[static_cast<int>(button)] = on;
    }
    bool Enabled(Command button) const { return enabled[static_cast<int>(button)]; }

private:
    void Change(std::u16string& edit, const std::u16string& text) {
        if (edit == text) return;
        edit = text;
        ++changeNotifications;
        if (onChange) onChange();
    }
};

}  // namespace pomvane::fakes
