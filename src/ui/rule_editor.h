#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "rules/rule_list.h"
#include "rules/rules_in_force.h"
#include "ui/command.h"
#include "ui/editor_commands.h"
#include "ui/grid_selection.h"
#include "ui/rule_history.h"

namespace pomvane {

// What the rule editor shows: the grid, the trial box and the toolbar's focus mark.
class RuleEditorView {
public:
    virtual ~RuleEditorView() = default;
    // The rule list or its selection changed: the grid draws it again.
    virtual void ShowRules() = 0;
    // The box that tries a text on the rules, under the grid: shown or hidden, and what the rules
    // make of its text and which of them fired ("適用: 1 → 3", by their row numbers, TrialReport).
    virtual void ShowTrialBox(bool shown) = 0;
    virtual void ShowTrial(const std::u16string& result, const std::u16string& fired) = 0;
    // The toolbar button showing the focus mark while the toolbar has the focus, and moving the
    // mark `step` enabled buttons along.
    virtual std::optional<Command> MarkedButton() const = 0;
    virtual void MoveButtonMark(int step) = 0;
};

// The rule list and everything that edits it: the editor's buttons, the grid's selection and its
// commands, undo and redo, and the trial box. Every change the user makes goes through one path,
// so that it can be undone; the grid and the trial box follow the list's change notices.
class RuleEditor : private RuleListObserver {
public:
    RuleEditor(RuleEditorView& view, EditorViewPort& editor, std::size_t historyBytes);
    ~RuleEditor();
    RuleEditor(const RuleEditor&) = delete;
    RuleEditor& operator=(const RuleEditor&) = delete;

    const RuleList& Rules() const { return rules_; }
    // The rules as the passes apply them, patterns compiled.
    std::shared_ptr<const PreparedRules> Prepared() const { return inForce_.Prepared(); }
    const RulesInForce& InForce() const { return inForce_; }
    // The list for loading it; a change made through it is shown but cannot be undone.
    RuleList& RulesToLoad() { return rules_; }
    GridSelection& Selection() { return selection_; }
    const GridSelection& Selection() const { return selection_; }

    // Draws the grid, and the trial box when it is shown, as they are now.
    void Refresh();

    void OnEditChanged() { commands_.OnTextChanged(); }
    void OnTrialTextChanged(const std::u16string& text);
    // The selected rules were dragged to stand before this rule.
    void OnRowsDropped(int before);

    bool ButtonEnabled(Command button) const { return commands_.Enabled(button); }
    void PressButton(Command button);
    void PressMarkedButton();
    void MarkButton(int step) { view_.MoveButtonMark(step); }
    bool CanMoveRules(int step) const;
    void MoveRules(int step);
    bool HasCurrentRule() const;
    void ToggleEnabled();
    bool CanUndo() const { return history_.CanUndo(); }
    bool CanRedo() const { return history_.CanRedo(); }
    void Undo();
    void Redo();
    void ToggleTrial();

private:
    void RulesChanged(int oldCount) override;
    // Runs a change of the rule list so that it can be undone; the views are drawn once, after it.
    template <typename ChangeFn>
    void Change(ChangeFn&& change);
    RulesSnapshot StateNow() const;
    void Restore(const RulesSnapshot& state);
    void ShowTrial();

    RuleEditorView& view_;
    RuleList rules_;
    // Before the editor's own observer, so that the views it draws see the rules prepared.
    RulesInForce inForce_{rules_};
    GridSelection selection_{rules_};
    EditorCommands commands_;
    RuleHistory history_;
    // Inside a change: the views wait for its end.
    bool changing_ = false;
    bool trialShown_ = false;
    std::u16string trialText_;
};

}  // namespace pomvane
