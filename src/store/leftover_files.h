#pragma once

#include <string>
#include <string_view>

#include "store/file_system.h"

namespace pomvane {

// Whether a file name in the data folder is a temporary file of one of the program's own saves
// (a file it writes, numbered backups included, with ".tmp" or ".<n>.tmp" after it), or one of
// the "pmv<hex>.tmp" files
// earlier versions wrote. Letter case does not count, as on Windows. Nothing else matches, so a
// file of the user's own is never taken for one.
bool IsLeftoverTempName(std::u16string_view name);

// Removes the temporary files that saves cut short by a crash or a kill left in the data folder
// (`userDataDir` ends in its separator). Run at start, when no save of this program can be
// under way. A leftover that cannot be removed now stays for the next start.
void RemoveLeftoverTempFiles(FileSystem& files, const std::u16string& userDataDir);

}  // namespace pomvane
