#include "ui/rule_editor.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "rules/rule_trial.h"
#include "ui/rule_moves.h"
#include "ui/window_texts.h"

namespace pomvane {

RuleEditor::RuleEditor(RuleEditorView& view, EditorViewPort& editor, std::size_t historyBytes)
    : view_(view), commands_(table_, selection_, editor), history_(historyBytes) {
    selection_.SetOnSelectCell([this](int, int row) { commands_.OnCurrentRowChanging(row); });
    selection_.SetOnDblClick([this] { ToggleEnabled(); });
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
    if (button && commands_.Enabled(*button)) PressButton(*button);
}

bool RuleEditor::CanMoveRules(int step) const {
    const GridRect rect = selection_.Selection();
    // The empty row stays last.
    if (step < 0) return rect.top > kFixedRows && rect.bottom <= LastMovableRow(table_);
    return rect.top >= kFixedRows && rect.bottom < LastMovableRow(table_);
}

void RuleEditor::MoveRules(int step) {
    Change([&] { MoveSelectedRules(table_, selection_, step); });
}

bool RuleEditor::HasCurrentRule() const { return selection_.Row() >= kFixedRows; }

void RuleEditor::ToggleEnabled() {
    Change([this] { commands_.ToggleEnabled(); });
}

void RuleEditor::Undo() {
    if (const std::optional<TableState> state = history_.Undo(StateNow())) Restore(*state);
}

void RuleEditor::Redo() {
    if (const std::optional<TableState> state = history_.Redo(StateNow())) Restore(*state);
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
    Change([&] { MoveSelectedRulesTo(table_, selection_, before); });
}

template <typename ChangeFn>
void RuleEditor::Change(ChangeFn&& change) {
    TableState before = StateNow();
    change();
    const auto rows = table_.RowsBelowHeader();
    if (!std::equal(rows.begin(), rows.end(), before.rows.begin(), before.rows.end())) {
        // A change that filled the editor too (修正) takes it back with the rows, so that the
        // rule does not stand in both places.
        if (before.editor == commands_.Contents()) before.editor.reset();
        history_.Changed(std::move(before));
    }
    Refresh();
}

TableState RuleEditor::StateNow() const {
    const auto rows = table_.RowsBelowHeader();
    return {std::vector<RuleRow>(rows.begin(), rows.end()), selection_.Selection(),
            selection_.Row(), commands_.Contents()};
}

void RuleEditor::Restore(const TableState& state) {
    table_.ReplaceRowsBelowHeader(state.rows);
    const GridRect rect = state.selection;
    // The current row at the end of the selection it had.
    if (state.currentRow == rect.top) {
        selection_.SetSelection({rect.right, rect.bottom, rect.left, rect.top});
    } else {
        selection_.SetSelection(rect);
    }
    // The buttons follow the restored current row as they follow a click on it.
    commands_.OnCurrentRowChanging(selection_.Row());
    if (state.editor) commands_.SetContents(*state.editor);
    Refresh();
}

void RuleEditor::ShowTrial() {
    const Trial trial = TryRules(RulesOf(table_), trialText_);
    std::u16string fired = trial.fired.empty() ? kTrialNoneFired : kTrialFired;
    for (std::size_t i = 0; i < trial.fired.size(); ++i) {
        if (i > 0) fired += u" → ";
        // Rules are numbered as the grid's rows are.
        for (char c : std::to_string(trial.fired[i] + kFixedRows))
            fired += static_cast<char16_t>(c);
    }
    view_.ShowTrial(trial.result, fired);
}

}  // namespace pomvane
