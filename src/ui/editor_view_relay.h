#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "ui/editor_commands.h"

namespace pomvane {

// The editor's controls as the commands see them, before and after the window has made them.
// The window makes its controls the first time it is shown, and many runs never show it; until
// then the relay keeps what the commands set, and answers with it, so the editor works the same
// with or without a window. Attaching the controls gives them all of it; from then on every call
// goes to them.
class EditorViewRelay : public EditorViewPort {
public:
    // `onTextChanged` stands for the edits' change notification while there are none.
    explicit EditorViewRelay(std::function<void()> onTextChanged)
        : onTextChanged_(std::move(onTextChanged)) {}

    void Attach(EditorViewPort& controls);
    bool Attached() const { return controls_ != nullptr; }

    std::u16string FindText() const override;
    std::u16string ReplacementText() const override;
    void SetFindText(const std::u16string& text) override;
    void SetReplacementText(const std::u16string& text) override;
    MatchKind ChosenKind() const override;
    void ChooseKind(MatchKind kind) override;
    void SetButtonEnabled(Command button, bool enabled) override;
    void ShowPatternCheck(const std::u16string& text) override;

private:
    void SetText(std::u16string& kept, const std::u16string& text);

    std::function<void()> onTextChanged_;
    EditorViewPort* controls_ = nullptr;
    // What the commands set while there were no controls.
    EditorContents contents_;
    // The buttons the commands have enabled or disabled.
    std::array<std::optional<bool>, kCommandCount> enabled_{};
    std::u16string patternCheck_;
};

}  // namespace pomvane
