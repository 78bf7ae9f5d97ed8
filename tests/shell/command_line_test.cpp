/*
 * Checks the command-line parser and the version and help texts. Each parameterized case puts the
 * program's name before its arguments and compares the action ParseCommandLine returns. The cases
 * cover the first recognized option deciding, Qt's own options being passed over, and near-misses
 * of an option name. Two further tests match the version line against a pattern and look for each
 * option in the help text.
 */
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <ostream>
#include <regex>
#include <string>
#include <vector>

namespace pomvane {
namespace {

struct Case {
    std::vector<const char*> args;  // after the program's name
    CommandLineAction expected;
};

// Names a case by the command line it stands for, so a failure reads as "pomvane --help
// --version".
void PrintTo(const Case& c, std::ostream* os) {
    *os << "pomvane";
    for (const char* arg : c.args) *os << ' ' << arg;
}

class CommandLineCase : public testing::TestWithParam<Case> {};

TEST_P(CommandLineCase, FirstOwnOptionDecidesAndQtOptionsRun) {
    // The parser gets argc and argv as main does, so the program's name comes first and the case's
    // arguments follow it.
    std::vector<const char*> argv{"pomvane"};
    argv.insert(argv.end(), GetParam().args.begin(), GetParam().args.end());
    EXPECT_EQ(ParseCommandLine(static_cast<int>(argv.size()), argv.data()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Options, CommandLineCase,
    testing::Values(Case{{}, CommandLineAction::Run},
                    Case{{"--version"}, CommandLineAction::ShowVersion},
                    Case{{"--help"}, CommandLineAction::ShowHelp},
                    // Qt's options pass through, also before ours.
                    Case{{"-platform", "offscreen"}, CommandLineAction::Run},
                    Case{{"-platform", "xcb", "--version"}, CommandLineAction::ShowVersion},
                    Case{{"--help", "--version"}, CommandLineAction::ShowHelp},
                    Case{{"--version", "--help"}, CommandLineAction::ShowVersion},
                    // Only the whole word counts.
                    Case{{"--versions"}, CommandLineAction::Run},
                    Case{{"-version"}, CommandLineAction::Run},
                    Case{{"help"}, CommandLineAction::Run}));

TEST(CommandLine, VersionIsTheNameAndThreeNumbersOnOneLine) {
    // A text such as "Pomvane 1.2.3\n" matches, and the closing newline is required.
    EXPECT_TRUE(std::regex_match(VersionText(), std::regex("Pomvane [0-9]+\\.[0-9]+\\.[0-9]+\n")))
        << VersionText();
}

TEST(CommandLine, HelpNamesEachOptionOnItsOwnLine) {
    const std::string help = HelpText();
    // The leading newline with two spaces and the trailing space require each option to begin its
    // own indented line as a whole word.
    for (const char* option : {"\n  --help ", "\n  --version "}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
    EXPECT_EQ(help.back(), '\n');
}

}  // namespace
}  // namespace pomvane
