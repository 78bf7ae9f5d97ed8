#include "ui/editor_commands.h"

namespace pomvane {

EditorCommands::EditorCommands(RuleTable& table, GridSelection& selection, EditorViewPort& view)
    : table_(table), selection_(selection), view_(view) {}

void EditorCommands::EditRepChange() {
    // TBClear follows TBAdd: it too stays off while either edit is empty.
    const bool complete = !view_.EditClipText().empty() && !view_.EditRepText().empty();
    SetEnabled(EditorButton::kAdd, complete);
    SetEnabled(EditorButton::kClear, complete);
}

void EditorCommands::StringGridSelectCell(int /*col*/, int row) {
    // The last row is kept as the empty row new rules are added at, so it is never deleted or
    // taken back, even when it holds a rule.
    const bool isRule = row >= kFixedRows && row <= table_.RowCount() - 2 &&
                        !table_.Cells(kConditionColumn, row).empty();
    SetEnabled(EditorButton::kDel, isRule);
    SetEnabled(EditorButton::kEdit, isRule);
}

void EditorCommands::TBAddClick() {
    // As many empty rows as were selected: the new rule takes the first of them.
    const int n = SelectedRowCount();
    for (int i = 0; i < n; ++i) GridInsertRow(table_);
    SelectCurrentRowAlone();
    const int row = table_.Row();
    table_.SetCell(kFindColumn, row, view_.EditClipText());
    table_.SetCell(kReplaceColumn, row, view_.EditRepText());
    table_.SetCell(kConditionColumn, row, LabelOf(view_.ChosenKind()));
    table_.SetCell(kStatusColumn, row, kStatusEnabled);
}

void EditorCommands::TBEditClick() {
    SetEnabled(EditorButton::kDel, false);
    SetEnabled(EditorButton::kEdit, false);
    const int row = table_.Row();
    // Copies: each text set raises EditRepChange before the next line runs.
    const std::u16string find = table_.Cells(kFindColumn, row);
    const std::u16string replacement = table_.Cells(kReplaceColumn, row);
    const std::u16string condition = table_.Cells(kConditionColumn, row);
    view_.SetEditClipText(find);
    view_.SetEditRepText(replacement);
    // A condition this program does not know leaves the editor on its first kind.
    view_.ChooseKind(MatchKindOf(condition).value_or(kMatchKinds.front().kind));
    GridDeleteRow(table_);
}

void EditorCommands::TBDelClick() {
    const int n = SelectedRowCount();
    // Deleting n times at the top row removes exactly the selected rows, whichever end was
    // current.
    selection_.SetRow(selection_.Selection().top);
    SetEnabled(EditorButton::kDel, false);
    SetEnabled(EditorButton::kEdit, false);
    for (int i = 0; i < n; ++i) GridDeleteRow(table_);
    SelectCurrentRowAlone();
}

void EditorCommands::TBClearClick() {
    view_.SetEditClipText(u"");
    view_.SetEditRepText(u"");
}

void EditorCommands::StringGridDblClick() {
    const int row = table_.Row();
    const bool enabled = table_.Cells(kStatusColumn, row) == kStatusEnabled;
    table_.SetCell(kStatusColumn, row, enabled ? kStatusDisabled : kStatusEnabled);
}

EditorContents EditorCommands::Contents() const {
    return {view_.EditClipText(), view_.EditRepText(), view_.ChosenKind()};
}

void EditorCommands::SetContents(const EditorContents& contents) {
    view_.SetEditClipText(contents.find);
    view_.SetEditRepText(contents.replacement);
    view_.ChooseKind(contents.kind);
}

bool EditorCommands::Press(EditorButton button) {
    if (!Enabled(button)) return false;
    switch (button) {
        case EditorButton::kAdd: TBAddClick(); break;
        case EditorButton::kEdit: TBEditClick(); break;
        case EditorButton::kDel: TBDelClick(); break;
        case EditorButton::kClear: TBClearClick(); break;
    }
    return true;
}

void EditorCommands::SetEnabled(EditorButton button, bool enabled) {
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
