#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace pomvane {

// Each case gets a private runtime folder of its own ($XDG_RUNTIME_DIR, 0700, fresh), and the
// variable as it was afterwards: ctest runs the cases side by side.
class RuntimeFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "pomvane-run-XXXXXX");
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        runtime = pattern;
        const char* old = std::getenv("XDG_RUNTIME_DIR");
        if (old != nullptr) saved = old;
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    }
    void TearDown() override {
        if (saved) {
            setenv("XDG_RUNTIME_DIR", saved->c_str(), 1);
        } else {
            unsetenv("XDG_RUNTIME_DIR");
        }
        std::filesystem::remove_all(runtime);
    }

    std::filesystem::path runtime;
    std::optional<std::string> saved;
};

}  // namespace pomvane
