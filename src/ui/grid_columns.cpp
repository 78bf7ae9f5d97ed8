#include "ui/grid_columns.h"

#include "rules/rule_texts.h"
#include "ui/window_texts.h"

namespace pomvane {

std::u16string CellText(const PreparedRule& prepared, int col) {
    if (col < 0 || col >= kColCount) return {};
    if (col == kReplaceColumn) return prepared.rule.replacement;
    std::u16string text = FieldsOf(prepared.rule)[col];
    if (col == kConditionColumn && prepared.problem) text += kBrokenPatternMark;
    return text;
}

std::u16string CellText(const PreparedRules& rules, int index, int col) {
    if (index < 0 || static_cast<std::size_t>(index) >= rules.Count()) return {};
    return CellText(rules[index], col);
}

}  // namespace pomvane
