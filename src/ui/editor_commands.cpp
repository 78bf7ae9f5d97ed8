#include "ui/editor_commands.h"

#include "rules/rule_texts.h"

namespace pomvane {

EditorCommands::EditorCommands(RuleList& rules, GridSelection& selection, EditorViewPort& view)
    : rules_(rules), selection_(selection), view_(view) {}

void EditorCommands::OnTextChanged() {
    // クリア follows 追加: it too stays off while either edit is empty.
    const bool complete = !view_.FindText().empty() && !view_.ReplacementText().empty();
    SetEnabled(Command::kAdd, complete);
    SetEnabled(Command::kClear, complete);
}

void EditorCommands::OnCurrentRuleChanging(int rule) {
    // The last row is kept as the empty row new rules are added at, so it is never deleted or
    // taken back, even when it holds a rule.
    const bool isRule =
        rule >= 0 && rule <= rules_.Count() - 2 && !ConditionText(rules_[rule]).empty();
    SetEnabled(Command::kDelete, isRule);
    SetEnabled(Command::kEdit, isRule);
}

void EditorCommands::AddRule() {
    // As many empty rows as were selected: the new rule takes the first of them.
    std::vector<Rule> added(SelectedRuleCount());
    added.front() = {view_.FindText(), view_.ReplacementText(), view_.ChosenKind(), true};
    rules_.Insert(selection_.CurrentRule(), std::move(added));
    SelectCurrentRuleAlone();
}

void EditorCommands::TakeRuleBack() {
    SetEnabled(Command::kDelete, false);
    SetEnabled(Command::kEdit, false);
    const int index = selection_.CurrentRule();
    // A copy: each text set raises OnTextChanged before the next line runs.
    const Rule rule = rules_[index];
    view_.SetFindText(rule.find);
    view_.SetReplacementText(rule.replacement);
    // A condition this program does not know leaves the editor on its first kind.
    view_.ChooseKind(rule.match.value_or(kMatchKinds.front().kind));
    rules_.Erase(index, 1);
}

void EditorCommands::DeleteRules() {
    const int n = SelectedRuleCount();
    const int first = selection_.FirstSelectedRule();
    // The current row stays where the first deleted rule stood.
    selection_.SetRow(GridRowOf(first));
    SetEnabled(Command::kDelete, false);
    SetEnabled(Command::kEdit, false);
    rules_.Erase(first, n);
    SelectCurrentRuleAlone();
}

void EditorCommands::ClearEdits() {
    view_.SetFindText(u"");
    view_.SetReplacementText(u"");
}

void EditorCommands::ToggleEnabled() {
    const int index = selection_.CurrentRule();
    rules_.Set(index, Toggled(rules_[index]));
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

int EditorCommands::SelectedRuleCount() const {
    return selection_.LastSelectedRule() - selection_.FirstSelectedRule() + 1;
}

void EditorCommands::SelectCurrentRuleAlone() {
    const int rule = selection_.CurrentRule();
    selection_.SelectRules(rule, rule);
}

}  // namespace pomvane
