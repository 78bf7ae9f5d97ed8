#pragma once

#include <string>

namespace pomvane {

// The program's name: its data folder, its application title and the first half of the
// single-instance mutex's name.
inline const std::u16string kProgramName = u"Pomvane";
// The maker's folder below the roaming application data, and the second half of the mutex name.
inline const std::u16string kMakerFolderName = u"Ardel Project";
// No namespace prefix: the mutex lives in the current terminal session, so an instance in
// another user's session does not count.
inline const std::u16string kInstanceMutexName = u"Pomvane/Ardel Project";

}  // namespace pomvane
