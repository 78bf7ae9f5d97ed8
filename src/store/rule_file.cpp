#include "store/rule_file.h"

#include <algorithm>
#include <utility>

#include "store/comma_text.h"
#include "store/text_file.h"

namespace pomvane {

std::u16string RuleFilePath(std::u16string_view userDataDir) {
    std::u16string path(userDataDir);
    path += kRuleFileName;
    return path;
}

std::optional<std::vector<RuleFields>> LoadRuleFile(const std::u16string& path,
                                                    const FileSystem& files,
                                                    const AnsiCodePage& ansi) {
    std::optional<LoadedRuleFile> loaded = ReadRuleFile(path, files, ansi);
    if (!loaded) return std::nullopt;
    return std::move(loaded->rows);
}

std::optional<LoadedRuleFile> ReadRuleFile(const std::u16string& path, const FileSystem& files,
                                           const AnsiCodePage& ansi) {
    // Only nothing at all is no rule file. A folder or anything else of that name fails to open
    // here, at start, rather than leaving the program unable to write its rules at closing.
    if (!files.PathExists(path)) return std::nullopt;
    const DecodedText decoded = DecodeText(files.ReadWholeFile(path), ansi);
    const std::vector<std::u16string_view> lines = SplitLines(decoded.text);

    std::vector<RuleFields> rows(std::max<size_t>(lines.size(), 1));
    for (size_t i = 0; i < lines.size(); ++i) {
        // Item k goes to column k, an empty item as a single space so that it occupies its cell;
        // items past the fifth are dropped. Moving the items in spares a copy of every cell.
        size_t col = 0;
        DecodeCommaText(lines[i], [&](std::u16string&& item) {
            if (col >= rows[i].size()) return;
            rows[i][col++] = item.empty() ? std::u16string(u" ") : std::move(item);
        });
    }
    return LoadedRuleFile{std::move(rows), decoded.encoding == TextEncoding::Utf16Le};
}

namespace {

// The row with each line break in a cell (CR LF, CR or LF) as one space. The file is read line by
// line, so a break inside a field would split its row in two at the next start. The edits take no
// line break; a space keeps the texts on either side apart and in view in the grid.
RuleFields OnOneLine(RuleFields row) {
    for (std::u16string& cell : row) {
        std::u16string::size_type at = 0;
        while ((at = cell.find_first_of(u"\r\n", at)) != std::u16string::npos) {
            const bool pair = cell[at] == u'\r' && at + 1 < cell.size() && cell[at + 1] == u'\n';
            cell.replace(at, pair ? 2 : 1, u" ");
            ++at;
        }
    }
    return row;
}

bool HoldsALineBreak(const RuleFields& row) {
    return std::any_of(row.begin(), row.end(), [](const std::u16string& cell) {
        return cell.find_first_of(u"\r\n") != std::u16string::npos;
    });
}

}  // namespace

std::string RuleFileBytes(std::span<const RuleFields> rows) {
    std::u16string text;
    for (const RuleFields& row : rows) {
        if (HoldsALineBreak(row)) {
            AppendCommaText(OnOneLine(row), text);
        } else {
            AppendCommaText(row, text);
        }
        text += u"\r\n";
    }
    return EncodeUtf16LeText(text);
}

void SaveRuleFile(std::span<const RuleFields> rows, const std::u16string& path, FileSystem& files) {
    if (rows.empty()) return;
    files.WriteWholeFile(path, RuleFileBytes(rows));
}

}  // namespace pomvane
