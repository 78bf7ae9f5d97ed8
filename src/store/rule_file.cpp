#include "store/rule_file.h"

#include <utility>
#include <vector>

#include "store/comma_text.h"
#include "store/text_file.h"

namespace pomvane {

std::u16string RuleFilePath(std::u16string_view userDataDir) {
    std::u16string path(userDataDir);
    path += kRuleFileName;
    return path;
}

bool RuleFileMayBeReplaced(RuleFileLoad load) {
    return load == RuleFileLoad::Absent || load == RuleFileLoad::Loaded;
}

void LoadRuleFile(RuleTable& table, const std::u16string& path, const FileSystem& files,
                  const AnsiCodePage& ansi, RuleFileLoad& outcome) {
    outcome = RuleFileLoad::Failed;
    if (!files.FileExists(path)) {
        outcome = RuleFileLoad::Absent;
        return;
    }
    // Everything that can fail happens before the table is touched.
    const DecodedText decoded = DecodeText(files.ReadWholeFile(path), ansi);
    const std::vector<std::u16string_view> lines = SplitLines(decoded.text);

    const int oldRowCount = table.RowCount();
    table.SetRowCount(static_cast<int>(lines.size()) + 1);
    for (size_t i = 0; i < lines.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        if (row < oldRowCount) table.ClearRow(row);  // rows added just now are empty already
        // Item k goes to column k, an empty item as a single space so that it occupies its cell;
        // items past the fifth are dropped. Moving the items in spares a copy of every cell.
        int col = 0;
        DecodeCommaText(lines[i], [&](std::u16string&& item) {
            if (col >= kColCount) return;
            table.SetCell(col++, row, item.empty() ? std::u16string(u" ") : std::move(item));
        });
    }
    outcome = RuleFileLoad::Loaded;
}

std::string RuleFileBytes(const RuleTable& table) {
    std::u16string text;
    std::vector<std::u16string> cells(kColCount);
    for (int row = 1; row < table.RowCount(); ++row) {
        for (int col = 0; col < kColCount; ++col) cells[col] = table.Cells(col, row);
        AppendCommaText(cells, text);
        text += u"\r\n";
    }
    return EncodeUtf16LeText(text);
}

void SaveRuleFile(const RuleTable& table, const std::u16string& path, FileSystem& files) {
    if (table.RowCount() <= 1) return;
    files.WriteWholeFile(path, RuleFileBytes(table));
}

}  // namespace pomvane
