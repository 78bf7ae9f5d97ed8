#pragma once

#include <array>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "base/rule_row.h"
#include "rules/rule.h"

namespace pomvane {

// Column roles of the rule table. Column 0 is a fixed column that holds no data.
enum RuleColumn : int {
    kFixedColumn = 0,
    kFindColumn = 1,
    kReplaceColumn = 2,
    kConditionColumn = 3,
    kStatusColumn = 4,
};

inline constexpr int kFixedRows = 1;
inline constexpr int kFixedCols = 1;

inline const std::u16string kStatusEnabled = u"有効";
inline const std::u16string kStatusDisabled = u"無効";

inline const std::array<std::u16string, kColCount> kHeaderTexts = {
    u"", u"クリップボード文字列", u"置換後の文字列", u"一致条件", u"有効/無効"};

// The rules as the grid holds them: five text columns, a header row and at least one row below it.
// The view and the rule file work on this model; row 0 holds the header texts.
class RuleTable {
public:
    using Fields = std::vector<std::u16string>;

    RuleTable();

    const std::u16string& Cells(int col, int row) const;
    void SetCell(int col, int row, std::u16string text);

    int RowCount() const { return static_cast<int>(rows_.size()); }
    // Grows with empty rows at the bottom or drops rows from the bottom; a current row beyond
    // the new last row moves to it. Callers never ask for fewer than two rows.
    void SetRowCount(int count);

    int Row() const { return row_; }
    void SetRow(int row);

    // The five cells of a row in column order, column 0 included.
    Fields Rows(int row) const;
    // Empties the row, then stores each field in the leftmost empty cell. An empty field is
    // stored as a single space so that it occupies its cell; fields beyond the fifth are dropped.
    void AssignRow(int row, const Fields& fields);
    void AssignRowFrom(int row, int source);
    void ClearRow(int row);

    // Every row below the header, in order.
    std::span<const RuleRow> RowsBelowHeader() const;
    // Puts these rows below the header in place of the old ones; no rows leave one empty row.
    void ReplaceRowsBelowHeader(std::vector<RuleRow> rows);

    // Moves rows first to last (below the header) so that they stand before row `before`, which
    // lies outside them; the rows between close up. Cells move exactly as they are.
    void MoveRows(int first, int last, int before);

    // Told after every change of the row count, with the count before it; the grid's selection
    // model collapses the selection there.
    void SetRowCountListener(std::function<void(int oldCount)> listener);

private:
    std::vector<RuleRow> rows_;
    int row_ = 1;
    std::function<void(int)> rowCountListener_;
};

// Four rows (header and three empty rows) with the header texts.
void InitialShape(RuleTable& table);

// Inserts an empty row at the current row; the rows from there down move one row down.
void GridInsertRow(RuleTable& table);

// Removes the current row; the last row below the header is emptied instead of removed.
void GridDeleteRow(RuleTable& table);

// Gives loaded rows that carry a condition but no known status the status "有効".
void NormalizeStatuses(RuleTable& table);

// The rules the rows below the header hold, in row order: a rule is enabled only by the exact
// status "有効", and its match kind is the one its condition names exactly. Empty rows are
// rules that never fire.
std::vector<Rule> RulesOf(const RuleTable& table);

}  // namespace pomvane
