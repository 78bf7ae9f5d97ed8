#pragma once

#include <string>

namespace pomvane {

// What the Linux program's own options ask for. Anything else on the command line is left to
// Qt, which reads its own options (-platform, -display, ...) and ignores the rest.
enum class CommandLineAction { Run, ShowVersion, ShowHelp };

// Reads argv past the program's name. The first --version or --help decides, so a command line
// holding both still does one plain thing.
CommandLineAction ParseCommandLine(int argc, const char* const* argv);

// "Pomvane 1.1.0" and a newline: the name and the project's version.
std::string VersionText();

// A usage line, then one line per option.
std::string HelpText();

}  // namespace pomvane
