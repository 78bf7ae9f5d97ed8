#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pomvane {

// The session's folder for the program's lock and socket: $XDG_RUNTIME_DIR, else
// /tmp/pomvane-<uid>, made 0700 when missing. Whatever sits there decides which process is the
// running instance and who may ask it to show its window, so a folder that is not this user's
// own, or that others can open, is refused: nothing when neither place is fit.
std::optional<std::string> PrivateRuntimeFolder();

// A file of that folder named for a session-wide name: a "/" in the name becomes "-", then the
// extension follows (".lock"). Nothing when there is no fit folder.
std::optional<std::string> PrivateRuntimePath(const std::u16string& name,
                                              std::string_view extension);

}  // namespace pomvane
