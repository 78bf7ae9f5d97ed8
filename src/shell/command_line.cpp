/*
 * Turns the Linux program's own options into a single action and supplies the text printed for the
 * version and help requests.
 */
#include "shell/command_line.h"

#include <string_view>

#include "base/program_name.h"
#include "base/program_version.h"
#include "base/utf8.h"

namespace pomvane {

CommandLineAction ParseCommandLine(int argc, const char* const* argv) {
    // Starts at 1 to skip the program's name; arguments other than the two options are passed over
    // rather than rejected.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--version") return CommandLineAction::ShowVersion;
        if (arg == "--help") return CommandLineAction::ShowHelp;
    }
    return CommandLineAction::Run;
}

std::string VersionText() { return EncodeUtf8(kProgramName) + " " + POMVANE_VERSION_TEXT + "\n"; }

std::string HelpText() {
    return "Usage: pomvane [--help | --version]\n"
           "Rewrites the text on the clipboard by your rules, from the notification area.\n"
           "  --help     show this help and exit\n"
           "  --version  show the program's name and version and exit\n";
}

}  // namespace pomvane
