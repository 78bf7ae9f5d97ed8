/*
 * Before the window makes its controls, setters store into the relay's own fields and getters
 * answer from them. Once controls are attached, each call is passed straight to them. Attach
 * replays the stored kind, texts, set button flags and pattern check onto the controls.
 */
#include "ui/editor_view_relay.h"

namespace pomvane {

void EditorViewRelay::Attach(EditorViewPort& controls) {
    controls_ = &controls;
    // The kind first: its change would otherwise check the texts against the wrong kind.
    controls.ChooseKind(contents_.kind);
    controls.SetFindText(contents_.find);
    controls.SetReplacementText(contents_.replacement);
    for (int i = 0; i < kCommandCount; ++i) {
        // A button the commands never set has no flag here, so the control keeps its own enabled
        // state rather than being forced to a default.
        if (enabled_[i]) controls.SetButtonEnabled(static_cast<Command>(i), *enabled_[i]);
    }
    controls.ShowPatternCheck(patternCheck_);
}

std::u16string EditorViewRelay::FindText() const {
    return controls_ ? controls_->FindText() : contents_.find;
}

std::u16string EditorViewRelay::ReplacementText() const {
    return controls_ ? controls_->ReplacementText() : contents_.replacement;
}

void EditorViewRelay::SetFindText(const std::u16string& text) {
    if (controls_) return controls_->SetFindText(text);
    SetText(contents_.find, text);
}

void EditorViewRelay::SetReplacementText(const std::u16string& text) {
    if (controls_) return controls_->SetReplacementText(text);
    SetText(contents_.replacement, text);
}

// Behaves like the edits: setting the text already held raises no notification, so the change
// handler does not run again for a text that has not changed.
void EditorViewRelay::SetText(std::u16string& kept, const std::u16string& text) {
    if (kept == text) return;
    kept = text;
    onTextChanged_();
}

MatchKind EditorViewRelay::ChosenKind() const {
    return controls_ ? controls_->ChosenKind() : contents_.kind;
}

void EditorViewRelay::ChooseKind(MatchKind kind) {
    if (controls_) return controls_->ChooseKind(kind);
    contents_.kind = kind;
}

void EditorViewRelay::SetButtonEnabled(Command button, bool enabled) {
    if (controls_) return controls_->SetButtonEnabled(button, enabled);
    enabled_[static_cast<int>(button)] = enabled;
}

void EditorViewRelay::ShowPatternCheck(const std::u16string& text) {
    if (controls_) return controls_->ShowPatternCheck(text);
    patternCheck_ = text;
}

}  // namespace pomvane
