/*
 * A cell's text is the rule's field with the column's index, and empty for any column outside the
 * grid.
 */
#include "ui/grid_columns.h"

#include "rules/rule_texts.h"

namespace pomvane {

std::u16string CellText(const Rule& rule, int col) {
    if (col < 0 || col >= kColCount) return {};
    return FieldsOf(rule)[col];
}

}  // namespace pomvane
