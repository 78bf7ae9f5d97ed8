#pragma once

#include <array>
#include <functional>
#include <string>

#include "rules/rule_table.h"
#include "ui/editor_commands.h"

namespace pomvane::fakes {

// The editor's controls in memory. Like the platform's edits, a text set from code that differs
// from the old one raises the change notification before the setter returns.
class FakeEditorView : public EditorViewPort {
public:
    std::u16string editClip;
    std::u16string editRep;
    MatchKind chosenKind = kMatchKinds.front().kind;
    std::array<bool, 4> enabled{};  // by EditorButton, all off at start
    std::function<void()> onChange;
    int changeNotifications = 0;

    std::u16string EditClipText() const override { return editClip; }
    std::u16string EditRepText() const override { return editRep; }
    void SetEditClipText(const std::u16string& text) override { Change(editClip, text); }
    void SetEditRepText(const std::u16string& text) override { Change(editRep, text); }

    MatchKind ChosenKind() const override { return chosenKind; }
    void ChooseKind(MatchKind kind) override { chosenKind = kind; }

    void SetButtonEnabled(EditorButton button, bool on) override {
        enabled[static_cast<int>(button)] = on;
    }
    bool Enabled(EditorButton button) const { return enabled[static_cast<int>(button)]; }

private:
    void Change(std::u16string& edit, const std::u16string& text) {
        if (edit == text) return;
        edit = text;
        ++changeNotifications;
        if (onChange) onChange();
    }
};

}  // namespace pomvane::fakes
