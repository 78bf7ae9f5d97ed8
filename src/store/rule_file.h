#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/rule_fields.h"
#include "store/ansi_code_page.h"
#include "store/file_system.h"

namespace pomvane {

inline const std::u16string kRuleFileName = u"StringRep.csv";
// Where a rule file the program did not read, or did not write in its own form, is kept before
// the table is written over it.
inline const std::u16string kRuleFileBackupName = u"StringRep.csv.bak";

// `UserDataDir` (ending in its separator) followed by the rule file's name.
std::u16string RuleFilePath(std::u16string_view userDataDir);

// Reads the rule file at `path`: one line of fields per line, at least one, an empty field kept as
// a single space, fields past the fifth dropped and missing ones left empty. Nothing when nothing
// is at the path. A file that is there but cannot be read, or a folder of that name, throws its
// open or decoding error (PlatformError): a load never hands back part of a file.
std::optional<std::vector<RuleFields>> LoadRuleFile(const std::u16string& path,
                                                    const FileSystem& files,
                                                    const AnsiCodePage& ansi);

struct LoadedRuleFile {
    std::vector<RuleFields> rows;
    // False when the file was not UTF-16LE with its byte order mark, so its encoding was a guess
    // and the save, which writes that form, would change its bytes.
    bool ownForm = true;
};

// LoadRuleFile, telling also whether the file was in the program's own form.
std::optional<LoadedRuleFile> ReadRuleFile(const std::u16string& path, const FileSystem& files,
                                           const AnsiCodePage& ansi);

// The rule file's bytes for these lines: FF FE, then each line's fields as comma text in UTF-16LE,
// each line ending in CR LF.
std::string RuleFileBytes(std::span<const RuleFields> rows);

// Writes the lines to the file, replacing it as one step. Does nothing when there are none.
// Throws PlatformError with the creation error.
void SaveRuleFile(std::span<const RuleFields> rows, const std::u16string& path, FileSystem& files);

}  // namespace pomvane
