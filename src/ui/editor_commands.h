#pragma once

#include <array>
#include <string>

#include "rules/rule_list.h"
#include "ui/command.h"
#include "ui/grid_selection.h"

namespace pomvane {

// What the editor holds: the two texts and the chosen match condition.
struct EditorContents {
    std::u16string find;
    std::u16string replacement;
    MatchKind kind = kMatchKinds.front().kind;

    bool operator==(const EditorContents&) const = default;
};

// The editor's controls as the commands use them.
class EditorViewPort {
public:
    virtual ~EditorViewPort() = default;

    virtual std::u16string FindText() const = 0;
    virtual std::u16string ReplacementText() const = 0;
    // When the text differs from the edit's current text, the edit raises its change
    // notification (OnTextChanged) before this returns, exactly as for typing; setting the same
    // text raises nothing.
    virtual void SetFindText(const std::u16string& text) = 0;
    virtual void SetReplacementText(const std::u16string& text) = 0;

    // The match kind the radio group has chosen; one always is. The group offers the kinds of
    // kMatchKinds, in its order.
    virtual MatchKind ChosenKind() const = 0;
    virtual void ChooseKind(MatchKind kind) = 0;

    // One of the toolbar's buttons: 追加, 修正, 削除 or クリア.
    virtual void SetButtonEnabled(Command button, bool enabled) = 0;
};

// The rule editor's handlers. Each changes the rule list by one of its operations, and the grid's
// selection only through its model. The view calls a click handler only while its button is
// enabled.
class EditorCommands {
public:
    EditorCommands(RuleList& rules, GridSelection& selection, EditorViewPort& view);

    // Either edit's text changed, by typing or from code.
    void OnTextChanged();
    // The grid is about to make this rule's row current; the move is allowed.
    void OnCurrentRuleChanging(int rule);
    void AddRule();
    void TakeRuleBack();
    void DeleteRules();
    void ClearEdits();
    void ToggleEnabled();

    // What the editor holds, and putting it back (each text set raises OnTextChanged, so the
    // buttons follow).
    EditorContents Contents() const;
    void SetContents(const EditorContents& contents);

    // The enabled flag each button was last given by these commands, which alone set them.
    bool Enabled(Command button) const { return enabled_[static_cast<int>(button)]; }
    // The button's command, as a click on it: only while it is enabled. True when it ran.
    bool Press(Command button);

private:
    void SetEnabled(Command button, bool enabled);
    int SelectedRuleCount() const;
    void SelectCurrentRuleAlone();

    RuleList& rules_;
    GridSelection& selection_;
    EditorViewPort& view_;
    std::array<bool, kCommandCount> enabled_{};  // every button starts disabled
};

}  // namespace pomvane
