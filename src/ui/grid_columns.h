#pragma once

#include <array>
#include <string>

#include "base/rule_fields.h"
#include "rules/rule.h"

namespace pomvane {

// The grid shows each field of a rule's line as a column, under a header row. Column 0 is a
// fixed column one pixel wide that shows the line's lead field; the rules stand in rows 1 on.
enum GridColumn : int {
    kFixedColumn = 0,
    kFindColumn = 1,
    kReplaceColumn = 2,
    kConditionColumn = 3,
    kStatusColumn = 4,
};
inline constexpr int kColCount = kRuleFieldCount;

inline constexpr int kFixedRows = 1;
inline constexpr int kFixedCols = 1;

// The header row's texts.
inline const std::array<std::u16string, kColCount> kColumnTitles = {
    u"", u"クリップボード文字列", u"置換後の文字列", u"一致条件", u"有効/無効"};

// What a cell of the rule's row shows.
std::u16string CellText(const Rule& rule, int col);

// The grid's row that shows a rule, and the rule a grid row shows.
inline int GridRowOf(int rule) { return rule + kFixedRows; }
inline int RuleAtGridRow(int row) { return row - kFixedRows; }

}  // namespace pomvane
