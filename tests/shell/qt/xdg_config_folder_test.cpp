/*
 * Checks, case by case from a table, which folder XdgConfigFolder reports as the roaming config
 * folder for each value of XDG_CONFIG_HOME, and that the folder exists once it has been asked for.
 * Each case points HOME at a fresh folder of its own, so every expected path is built below it.
 * The fixture restores both variables and removes that folder when the case ends.
 */
#include "shell/qt/xdg_config_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "base/utf8.h"

namespace pomvane {
namespace {

namespace fs = std::filesystem;

struct ConfigCase {
    const char* name;
    const char* configHome;  // nullptr: unset
    std::string expected;    // below the fake home folder unless absolute
};

// Lets gtest print a case by its name field in failure messages.
void PrintTo(const ConfigCase& c, std::ostream* os) { *os << c.name; }

class XdgConfigCases : public ::testing::TestWithParam<ConfigCase> {
protected:
    void SetUp() override {
        // One folder per case: ctest runs the cases side by side.
        home = fs::temp_directory_path() / ("pomvane-home-" + std::string(GetParam().name));
        // Clears anything an earlier run of the same case left behind.
        fs::remove_all(home);
        fs::create_directories(home);
        savedHome = std::getenv("HOME");
        const char* config = std::getenv("XDG_CONFIG_HOME");
        // Kept as an optional so that a variable that was unset is unset again in TearDown rather
        // than set to an empty string.
        savedConfig = config != nullptr ? std::optional<std::string>(config) : std::nullopt;
        setenv("HOME", home.c_str(), 1);
    }
    void TearDown() override {
        setenv("HOME", savedHome.c_str(), 1);
        if (savedConfig) {
            setenv("XDG_CONFIG_HOME", savedConfig->c_str(), 1);
        } else {
            unsetenv("XDG_CONFIG_HOME");
        }
        fs::remove_all(home);
    }
    fs::path home;
    std::string savedHome;
    std::optional<std::string> savedConfig;
};

TEST_P(XdgConfigCases, StandsForTheRoamingFolderAndIsMadeWhenMissing) {
    const ConfigCase& c = GetParam();
    if (c.configHome != nullptr) {
        // A value starting with '/' is placed below the fake home, so "/cfg/" becomes home +
        // "/cfg/" and the case expects home + "/cfg", with the trailing slash dropped. Empty and
        // relative values fall back to home + "/.config".
        setenv("XDG_CONFIG_HOME",
               (c.configHome[0] == '/' ? home.string() + c.configHome : std::string(c.configHome))
                   .c_str(),
               1);
    } else {
        unsetenv("XDG_CONFIG_HOME");
    }
    XdgConfigFolder shell;
    const std::u16string path = shell.RoamingConfigFolder();
    EXPECT_EQ(EncodeUtf8(path), home.string() + c.expected);
    EXPECT_TRUE(fs::is_directory(home.string() + c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Table, XdgConfigCases,
    ::testing::Values(ConfigCase{"unset", nullptr, "/.config"}, ConfigCase{"empty", "", "/.config"},
                      ConfigCase{"relative_is_ignored", "conf", "/.config"},
                      ConfigCase{"absolute_without_trailing_slash", "/cfg/", "/cfg"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pomvane
