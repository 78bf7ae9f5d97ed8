/*
 * Tests for a RuleTable grid, whose row 0 is a header set by InitialShape. TableWith fills each
 * marked row with cells tagged by mark and column, and MarksOf reads them back, checking that
 * whole rows stayed together. Parameterized cases run GridInsertRow and GridDeleteRow and check
 * the rows, the current row and the unchanged header. Other tests cover the fresh shape, AssignRow
 * padding and truncation, row-count shrinking, status normalization and the exact-text mapping
 * done by RulesOf.
 */
#include "rules/rule_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pomvane {
namespace {

// Rows below the header, each shown by its column-1 text ("" for an empty row).
using Marks = std::vector<std::u16string>;

RuleTable TableWith(const Marks& marks) {
    RuleTable table;
    InitialShape(table);
    // The extra row is the header, so marks[i] lands in row i + 1.
    table.SetRowCount(static_cast<int>(marks.size()) + 1);
    for (size_t i = 0; i < marks.size(); ++i) {
        if (!marks[i].empty()) {
            // Fill every cell so that whole-row moves are seen, column 0 included.
            for (int col = 0; col < kColCount; ++col)
                table.SetCell(col, static_cast<int>(i) + 1,
                              marks[i] + std::u16string(1, u'0' + col));
        }
    }
    return table;
}

Marks MarksOf(const RuleTable& table) {
    Marks marks;
    for (int r = 1; r < table.RowCount(); ++r) {
        const std::u16string& c0 = table.Cells(0, r);
        // The mark is column 0 without its trailing digit. An empty column 0 means every column of
        // that row must be empty.
        marks.push_back(c0.empty() ? u"" : c0.substr(0, c0.size() - 1));
        for (int col = 0; col < kColCount; ++col) {
            const std::u16string expected =
                c0.empty() ? u"" : marks.back() + std::u16string(1, u'0' + col);
            // This catches rows that were only partly moved or whose cells got mixed.
            EXPECT_EQ(table.Cells(col, r), expected) << "row " << r << " col " << col;
        }
    }
    return marks;
}

std::string Utf8(const std::u16string& s) {
    std::string out;
    // Non-ASCII characters become '?' because this text only feeds failure messages.
    for (char16_t c : s) out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

enum class Op { Insert, Delete };

struct RowCase {
    const char* name;
    Marks before;
    int row;
    Op op;
    Marks after;
    int rowAfter;
};

// This lets gtest print the case name instead of raw bytes.
void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }

class RowOperations : public ::testing::TestWithParam<RowCase> {};

TEST_P(RowOperations, MoveWholeRowsAndKeepTheCurrentRow) {
    const RowCase& c = GetParam();
    RuleTable table = TableWith(c.before);
    table.SetRow(c.row);
    if (c.op == Op::Insert)
        GridInsertRow(table);
    else
        GridDeleteRow(table);
    EXPECT_EQ(MarksOf(table), c.after);
    // Insert adds a blank row at the current row and keeps the current index. Deleting the last
    // row moves the current row up, from 3 to 2 in that case, and deleting the only row leaves one
    // empty row.
    EXPECT_EQ(table.Row(), c.rowAfter);
    // Row operations must never touch the header.
    EXPECT_EQ(table.Rows(0), (RuleTable::Fields{u" ", u"クリップボード文字列", u"置換後の文字列",
                                                u"一致条件", u"有効/無効"}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, RowOperations,
    ::testing::Values(
        RowCase{"insert on fresh table", {u"", u"", u""}, 1, Op::Insert, {u"", u"", u"", u""}, 1},
        RowCase{"insert in the middle",
                {u"A", u"B", u"C", u""},
                2,
                Op::Insert,
                {u"A", u"", u"B", u"C", u""},
                2},
        RowCase{"insert at the last row", {u"A", u"B"}, 2, Op::Insert, {u"A", u"", u"B"}, 2},
        RowCase{"delete the first row", {u"A", u"B", u"C"}, 1, Op::Delete, {u"B", u"C"}, 1},
        RowCase{"delete in the middle", {u"A", u"B", u"C"}, 2, Op::Delete, {u"A", u"C"}, 2},
        RowCase{"delete the last row", {u"A", u"B", u"C"}, 3, Op::Delete, {u"A", u"B"}, 2},
        RowCase{"delete the only row", {u"A"}, 1, Op::Delete, {u""}, 1}),
    [](const auto& info) {
        std::string name = info.param.name;
        // gtest case names must be identifiers, so spaces become underscores.
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

TEST(RuleTable, FreshTableHasHeaderAndThreeEmptyRows) {
    RuleTable table;
    InitialShape(table);
    EXPECT_EQ(table.RowCount(), 4);
    EXPECT_EQ(table.Row(), 1);
    EXPECT_EQ(table.Cells(0, 0), u" ");
    EXPECT_EQ(table.Cells(4, 0), u"有効/無効");
    for (int r = 1; r < 4; ++r)
        for (int col = 0; col < kColCount; ++col) EXPECT_EQ(table.Cells(col, r), u"");
}

TEST(RuleTable, AssignStoresEmptyFieldsAsASpaceAndDropsFieldsBeyondFive) {
    RuleTable table;
    // Fields are padded to five. An empty given field is stored as a single space, but padding
    // fields stay empty, so an empty list gives five empty strings.
    table.AssignRow(1, {u"a", u"", u"b"});
    EXPECT_EQ(table.Rows(1), (RuleTable::Fields{u"a", u" ", u"b", u"", u""}));
    table.AssignRow(1, {u"1", u"2", u"3", u"4", u"5", u"6", u"7"});
    EXPECT_EQ(table.Rows(1), (RuleTable::Fields{u"1", u"2", u"3", u"4", u"5"}));
    table.AssignRow(1, {});
    EXPECT_EQ(table.Rows(1), (RuleTable::Fields{u"", u"", u"", u"", u""}));
}

TEST(RuleTable, ShrinkingMovesTheCurrentRowToTheLastRowAndTellsTheListener) {
    RuleTable table;
    InitialShape(table);
    std::vector<int> told;
    table.SetRowCountListener([&](int oldCount) { told.push_back(oldCount); });
    table.SetRow(3);
    // Shrinking from 4 rows to 2 drops current row 3 to row 1, the new last row. Growing to 5
    // leaves it there, and the listener gets each old count, 4 then 2.
    table.SetRowCount(2);
    EXPECT_EQ(table.Row(), 1);
    table.SetRowCount(5);
    EXPECT_EQ(table.Row(), 1);
    EXPECT_EQ(told, (std::vector<int>{4, 2}));
}

struct StatusCase {
    std::u16string condition;
    std::u16string status;
    std::u16string expected;
};

TEST(RuleTable, StatusNormalizationEnablesRowsWithAConditionAndNoKnownStatus) {
    // A blank or single-space status becomes enabled when the condition is neither empty nor a
    // lone space. An unknown status such as "abc" is replaced after 完全 but kept after "x", and
    // explicit statuses are left as they are.
    const StatusCase cases[] = {
        {u"先頭", u"", u"有効"},     {u"先頭", u"無効", u"無効"},
        {u"完全", u"abc", u"有効"},  {u"途中", u" ", u"有効"},
        {u"xy", u"", u"有効"},       {u" ", u"", u""},
        {u"x", u"abc", u"abc"},      {u"", u"", u""},
        {u"完全", u"有効", u"有効"},
    };
    RuleTable table;
    // No InitialShape is applied here, so only the extra header row is added.
    table.SetRowCount(static_cast<int>(std::size(cases)) + 1);
    int r = 1;
    for (const StatusCase& c : cases) {
        table.SetCell(kConditionColumn, r, c.condition);
        table.SetCell(kStatusColumn, r++, c.status);
    }
    NormalizeStatuses(table);
    r = 1;
    for (const StatusCase& c : cases) {
        EXPECT_EQ(table.Cells(kStatusColumn, r++), c.expected)
            << Utf8(c.condition) << "/" << Utf8(c.status);
    }
}

}  // namespace
}  // namespace pomvane

namespace pomvane {
namespace {

// The grid's cells become rules by exact texts only: a status or condition with so much as a
// trailing space is not the one it looks like, as the pass has always read it.
TEST(RulesOf, MapsEveryRowBelowTheHeaderByExactTexts) {
    RuleTable table;
    InitialShape(table);
    table.ReplaceRowsBelowHeader({
        {u"", u"a", u"1", u"完全", u"有効"},
        {u"", u"b", u"2", u"先頭", u"無効"},
        {u"", u"c", u"3", u"途中", u"有効 "},
        {u"", u"d", u"4", u"途中 ", u"有効"},
        {u"", u"", u"", u"", u""},
    });
    // Row c is disabled because its status carries a trailing space, and row d gets no match kind
    // because its condition does. The all-empty row is still mapped, to an empty disabled rule,
    // and column 0 is never read.
    EXPECT_EQ(RulesOf(table), (std::vector<Rule>{
                                  {u"a", u"1", MatchKind::kWhole, true},
                                  {u"b", u"2", MatchKind::kHead, false},
                                  {u"c", u"3", MatchKind::kMiddle, false},
                                  {u"d", u"4", std::nullopt, true},
                                  {u"", u"", std::nullopt, false},
                              }));
}

}  // namespace
}  // namespace pomvane
