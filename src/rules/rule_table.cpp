#include "rules/rule_table.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace pomvane {

namespace {
const std::u16string kEmpty;
const std::u16string kSingleSpace = u" ";
}  // namespace

RuleTable::RuleTable() : rows_(2) {}

const std::u16string& RuleTable::Cells(int col, int row) const {
    if (col < 0 || col >= kColCount || row < 0 || row >= RowCount()) return kEmpty;
    return rows_[row][col];
}

void RuleTable::SetCell(int col, int row, std::u16string text) {
    if (col < 0 || col >= kColCount || row < 0 || row >= RowCount()) return;
    rows_[row][col] = std::move(text);
}

void RuleTable::SetRowCount(int count) {
    count = std::max(count, kFixedRows + 1);
    const int oldCount = RowCount();
    if (count == oldCount) return;
    rows_.resize(count);
    if (row_ > count - 1) row_ = count - 1;
    if (rowCountListener_) rowCountListener_(oldCount);
}

std::span<const RuleRow> RuleTable::RowsBelowHeader() const {
    return std::span<const RuleRow>(rows_).subspan(kFixedRows);
}

void RuleTable::ReplaceRowsBelowHeader(std::vector<RuleRow> rows) {
    const int oldCount = RowCount();
    if (rows.empty()) rows.emplace_back();
    rows_.erase(rows_.begin() + kFixedRows, rows_.end());
    rows_.insert(rows_.end(), std::make_move_iterator(rows.begin()),
                 std::make_move_iterator(rows.end()));
    if (row_ > RowCount() - 1) row_ = RowCount() - 1;
    if (RowCount() != oldCount && rowCountListener_) rowCountListener_(oldCount);
}

void RuleTable::MoveRows(int first, int last, int before) {
    if (first < kFixedRows || last < first || last >= RowCount() || before < kFixedRows ||
        before > RowCount() || (before >= first && before <= last + 1)) {
        return;
    }
    const auto begin = rows_.begin();
    if (before < first) {
        std::rotate(begin + before, begin + first, begin + last + 1);
    } else {
        std::rotate(begin + first, begin + last + 1, begin + before);
    }
}

void RuleTable::SetRow(int row) { row_ = std::clamp(row, kFixedRows, RowCount() - 1); }

RuleTable::Fields RuleTable::Rows(int row) const {
    Fields cells;
    for (int col = 0; col < kColCount; ++col) cells.push_back(Cells(col, row));
    return cells;
}

void RuleTable::AssignRow(int row, const Fields& fields) {
    if (row < 0 || row >= RowCount()) return;
    RuleRow& cells = rows_[row];
    cells = RuleRow{};
    // Every field lands in the leftmost cell still empty; a stored field is never empty because
    // empty fields become a single space, so this is simply left to right.
    const size_t stored = std::min<size_t>(fields.size(), kColCount);
    for (size_t i = 0; i < stored; ++i) {
        cells[i] = fields[i].empty() ? kSingleSpace : fields[i];
    }
}

void RuleTable::AssignRowFrom(int row, int source) {
    if (row < 0 || row >= RowCount() || source < 0 || source >= RowCount()) return;
    rows_[row] = rows_[source];
}

void RuleTable::ClearRow(int row) {
    if (row < 0 || row >= RowCount()) return;
    rows_[row] = RuleRow{};
}

void RuleTable::SetRowCountListener(std::function<void(int)> listener) {
    rowCountListener_ = std::move(listener);
}

void InitialShape(RuleTable& table) {
    table.SetRowCount(4);
    table.AssignRow(0, RuleTable::Fields(kHeaderTexts.begin(), kHeaderTexts.end()));
}

void GridInsertRow(RuleTable& table) {
    table.SetRowCount(table.RowCount() + 1);
    for (int i = table.RowCount() - 1; i >= table.Row() + 1; --i) table.AssignRowFrom(i, i - 1);
    table.ClearRow(table.Row());
}

void GridDeleteRow(RuleTable& table) {
    const int last = table.RowCount() - 1;
    for (int i = table.Row(); i <= last - 1; ++i) table.AssignRowFrom(i, i + 1);
    table.ClearRow(last);
    if (last > kFixedRows) table.SetRowCount(last);
}

void NormalizeStatuses(RuleTable& table) {
    const int n = table.RowCount() - 1;
    for (int r = 1; r <= n; ++r) {
        const std::u16string& status = table.Cells(kStatusColumn, r);
        if (table.Cells(kConditionColumn, r).size() >= 2 && status != kStatusEnabled &&
            status != kStatusDisabled) {
            table.SetCell(kStatusColumn, r, kStatusEnabled);
        }
    }
}

std::vector<Rule> RulesOf(const RuleTable& table) {
    std::vector<Rule> rules;
    rules.reserve(table.RowCount() - kFixedRows);
    for (int row = kFixedRows; row < table.RowCount(); ++row) {
        rules.push_back({table.Cells(kFindColumn, row), table.Cells(kReplaceColumn, row),
                         MatchKindOf(table.Cells(kConditionColumn, row)),
                         table.Cells(kStatusColumn, row) == kStatusEnabled});
    }
    return rules;
}

}  // namespace pomvane
