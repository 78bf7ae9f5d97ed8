#include "ui/editor_commands.h"

namespace pomvane {

EditorCommands::EditorCommands(RuleTable& table, GridSelection& selection, EditorViewPort& view)
    : table_(table), selection_(selection), view_(view) {}

void EditorCommands::OnTextChanged() {
    // クリア follows 追加: it too stays off while either edit is empty.
    const bool complete = !view_.FindText().empty() && !view_.ReplacementText().empty();
    SetEnabled(Command::kAdd, complete);
    SetEnabled(Command::kClear, complete);
}

void EditorCommands::OnCurrentRowChanging(int row) {
    // The last row is kept as the empty row new rules are added at, so it is never deleted or
    // taken back, even when it holds a rule.
    const bool isRule = row >= kFixedRows && row <= table_.RowCount() - 2 &&
                        !table_.Cells(kConditionColumn, row).empty();
    SetEnabled(Command::kDelete, isRule);
    SetEnabled(Command::kEdit, isRule);
}

void EditorCommands::AddRule() {
    // As many empty rows as were selected: the new rule takes the first of them.
    const int n = SelectedRowCount();
    for (int i = 0; i < n; ++i) GridInsertRow(table_);
    SelectCurrentRowAlone();
    const int row = table_.Row();
    table_.SetCell(kFindColumn, row, view_.FindText());
    table_.SetCell(kReplaceColumn, row, view_.ReplacementText());
    table_.SetCell(kConditionColumn, row, LabelOf(view_.ChosenKind()));
    table_.SetCell(kStatusColumn, row, kStatusEnabled);
}

void EditorCommands::TakeRuleBack() {
    SetEnabled(Command::kDelete, false);
    SetEnabled(Command::kEdit, false);
    const int row = table_.Row();
    // Copies: each text set raises OnTextChanged before the next line runs.
    const std::u16string find = table_.Cells(kFindColumn, row);
    const std::u16string replacement = table_.Cells(kReplaceColumn, row);
    const std::u16string condition = table_.Cells(kConditionColumn, row);
    view_.SetFindText(find);
    view_.SetReplacementText(replacement);
    // A condition this program does not know leaves the editor on its first kind.
    view_.ChooseKind(MatchKindOf(condition).value_or(kMatchKinds.front().kind));
    GridDeleteRow(table_);
}

void EditorCommands::DeleteRules() {
    const int n = SelectedRowCount();
    // Deleting n times at the top row removes exactly the selected rows, whichever end was
    // current.
    selection_.SetRow(selection_.Selection().top);
    SetEnabled(Command::kDelete, false);
    SetEnabled(Command::kEdit, false);
    for (int i = 0; i < n; ++i) GridDeleteRow(table_);
    SelectCurrentRowAlone();
}

void EditorCommands::ClearEdits() {
    view_.SetFindText(u"");
    view_.SetReplacementText(u"");
}

void EditorCommands::ToggleEnabled() {
    const int row = table_.Row();
    const bool enabled = table_.Cells(kStatusColumn, row) == kStatusEnabled;
    table_.SetCell(kStatusColumn, row, enabled ? kStatusDisabled : kStatusEnabled);
}

EditorContents EditorCommands::Contents() const {
    return {view_.FindText(), view_.ReplacementText(), view_.ChosenKind()};
}

void EditorCommands::SetContents(const EditorContents& contents) {
    view_.SetFindText(contents.find);
    view_.SetReplacementText(contents.replacement);
    view_.ChooseKind(contents.kind);
}

bool EditorCommands::Press(Command button) {
    if (!Enabled(button)) return false;
    switch (button) {
        case Command::kAdd: AddRule(); break;
        case Command::kEdit: TakeRuleBack(); break;
        case Command::kDelete: DeleteRules(); break;
        case Command::kClear: ClearEdits(); break;
        default: return false;
    }
    return true;
}

void EditorCommands::SetEnabled(Command button, bool enabled) {
    enabled_[static_cast<int>(button)] = enabled;
    view_.SetButtonEnabled(button, enabled);
}

int EditorCommands::SelectedRowCount() const {
    const GridRect selection = selection_.Selection();
    return selection.bottom - selection.top + 1;
}

void EditorCommands::SelectCurrentRowAlone() {
    const int row = table_.Row();
    selection_.SetSelection({kFixedColumn, row, kStatusColumn, row});
}

}  // namespace pomvane
