#pragma once

#include <string>
#include <string_view>

#include "rules/rule_table.h"
#include "store/ansi_code_page.h"
#include "store/file_system.h"

namespace pomvane {

inline const std::u16string kRuleFileName = u"StringRep.csv";
// Where an unread rule file can be kept before the table is written over it.
inline const std::u16string kRuleFileBackupName = u"StringRep.csv.bak";

// `UserDataDir` (ending in its separator) followed by the rule file's name.
std::u16string RuleFilePath(std::u16string_view userDataDir);

// What became of the start-up load. Only after Absent or Loaded does the table hold every rule
// the file had, so only then may the closing sequence write the table over the file.
enum class RuleFileLoad {
    NotRun,  // the load step never ran (an earlier creation step failed)
    Absent,  // there was no rule file; the table kept its initial shape
    Loaded,  // the file was read into the table
    Failed,  // the file was there but could not be read; the table kept its initial shape
};

// True after a load that left nothing of an existing file out of the table.
bool RuleFileMayBeReplaced(RuleFileLoad load);

// Reads the rule file at `path` into rows 1 and up: one row per line, at least one row below
// the header, an empty field stored as a single space. A missing file leaves the table alone.
// `outcome` says Failed before anything is read, so it still says so when the file's open or
// decoding error (PlatformError) leaves this step; in that case the table is untouched.
void LoadRuleFile(RuleTable& table, const std::u16string& path, const FileSystem& files,
                  const AnsiCodePage& ansi, RuleFileLoad& outcome);

// The rule file's bytes for the table: FF FE, then each row below the header as comma text in
// UTF-16LE, each line ending in CR LF.
std::string RuleFileBytes(const RuleTable& table);

// Writes every row below the header to the file, replacing it as one step. Does nothing when
// the table has no row below the header. Throws PlatformError with the creation error.
void SaveRuleFile(const RuleTable& table, const std::u16string& path, FileSystem& files);

}  // namespace pomvane
