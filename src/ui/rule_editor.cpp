/*
 * Ties the rule list to the grid selection, the editor's commands, the undo history and the trial
 * box. Every user edit runs through Change: it snapshots the state, runs the edit with changing_
 * raised so that list notices do not redraw, records the snapshot only when the rules differ, then
 * refreshes once. Undo and Redo trade the present snapshot for one from the history and apply it
 * through Restore under the same flag. Edits made through RulesToLoad arrive as notices outside
 * any change, so they redraw but leave no history step.
 */
#include "ui/rule_editor.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "base/scoped_flag.h"
#include "rules/rule_trial.h"
#include "ui/rule_moves.h"
#include "ui/trial_report.h"

namespace pomvane {

RuleEditor::RuleEditor(RuleEditorView& view, EditorViewPort& editor, std::size_t historyBytes)
    : view_(view), commands_(rules_, selection_, editor), history_(historyBytes) {
    // The selection reports a grid row, which is turned into a rule index before the buttons
    // follow it.
    selection_.SetOnSelectCell(
        [this](int, int row) { commands_.OnCurrentRuleChanging(RuleAtGridRow(row)); });
    selection_.SetOnDblClick([this] { ToggleEnabled(); });
    rules_.AddObserver(*this);
}

RuleEditor::~RuleEditor() { rules_.RemoveObserver(*this); }

void RuleEditor::RulesChanged(int) {
    // Notices raised inside Change or Restore are skipped because both call Refresh themselves
    // once they finish.
    if (!changing_) Refresh();
}

void RuleEditor::Refresh() {
    view_.ShowRules();
    if (trialShown_) ShowTrial();
}

void RuleEditor::PressButton(Command button) {
    Change([&] { commands_.Press(button); });
}

void RuleEditor::PressMarkedButton() {
    const std::optional<Command> button = view_.MarkedButton();
    // Nothing happens when no button is marked or the marked one cannot be pressed.
    if (button && commands_.Enabled(*button)) PressButton(*button);
}

bool RuleEditor::CanMoveRules(int step) const {
    const int first = selection_.FirstSelectedRule();
    const int last = selection_.LastSelectedRule();
    // The empty row stays last.
    if (step < 0) return first > 0 && last <= LastMovableRule(rules_);
    // Moving down needs a movable rule below the last selected one; a negative first rule means
    // nothing is selected.
    return first >= 0 && last < LastMovableRule(rules_);
}

void RuleEditor::MoveRules(int step) {
    Change([&] { MoveSelectedRules(rules_, selection_, step); });
}

bool RuleEditor::HasCurrentRule() const { return selection_.CurrentRule() >= 0; }

void RuleEditor::ToggleEnabled() {
    Change([this] { commands_.ToggleEnabled(); });
}

void RuleEditor::Undo() {
    // The present state is handed over so that it becomes the step Redo returns to.
    if (const std::optional<RulesSnapshot> state = history_.Undo(StateNow())) Restore(*state);
}

void RuleEditor::Redo() {
    if (const std::optional<RulesSnapshot> state = history_.Redo(StateNow())) Restore(*state);
}

void RuleEditor::ToggleTrial() {
    trialShown_ = !trialShown_;
    view_.ShowTrialBox(trialShown_);
    if (trialShown_) ShowTrial();
}

void RuleEditor::OnTrialTextChanged(const std::u16string& text) {
    trialText_ = text;
    if (trialShown_) ShowTrial();
}

void RuleEditor::OnRowsDropped(int before) {
    Change([&] { MoveSelectedRulesTo(rules_, selection_, before); });
}

template <typename ChangeFn>
void RuleEditor::Change(ChangeFn&& change) {
    // Taken before the change runs; it becomes the undo step if the rules differ afterwards.
    RulesSnapshot before = StateNow();
    {
        const ScopedFlag changing(changing_);
        change();
    }
    const auto rules = rules_.All();
    // Only the rules are compared, so a change that touches just the selection or the editor
    // leaves no history step.
    if (!std::equal(rules.begin(), rules.end(), before.rules.begin(), before.rules.end())) {
        // A change that filled the editor too (修正) takes it back with the rows, so that the
        // rule does not stand in both places.
        if (before.editor == commands_.Contents()) before.editor.reset();
        history_.Changed(std::move(before));
    }
    Refresh();
}

RulesSnapshot RuleEditor::StateNow() const {
    const auto rules = rules_.All();
    // The rules are copied out of the list's span, so the snapshot stays valid after later edits.
    return {std::vector<Rule>(rules.begin(), rules.end()), selection_.Selection(), selection_.Row(),
            commands_.Contents()};
}

void RuleEditor::Restore(const RulesSnapshot& state) {
    {
        const ScopedFlag changing(changing_);
        rules_.Assign(state.rules);
        const GridRect rect = state.selection;
        // The current row at the end of the selection it had.
        if (state.currentRow == rect.top) {
            // The rectangle is passed with its corners swapped so that the current row ends at its
            // top again.
            selection_.SetSelection({rect.right, rect.bottom, rect.left, rect.top});
        } else {
            selection_.SetSelection(rect);
        }
        // The buttons follow the restored current row as they follow a click on it.
        commands_.OnCurrentRuleChanging(selection_.CurrentRule());
        // A snapshot without an editor part leaves the editor's text as it is.
        if (state.editor) commands_.SetContents(*state.editor);
    }
    Refresh();
}

void RuleEditor::ShowTrial() {
    // The trial runs on the rules in force, while the report numbers the fired rules by the list
    // as it stands.
    const Trial trial = TryRules(inForce_.Prepared(), trialText_);
    view_.ShowTrial(trial.result, TrialReport(trial, rules_.All()));
}

}  // namespace pomvane
