// Rule file loading through an in-memory file system: any bytes load without fault (or with the
// platform's decoding error), and the loaded rows survive saving and loading again.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/platform_error.h"
#include "base/rule_fields.h"
#include "fakes/fake_ansi_code_page.h"
#include "fakes/fake_file_system.h"
#include "fuzz_support.h"
#include "store/rule_file.h"

namespace pomvane::fuzz {
namespace {

const std::u16string kPath =
    u"C:\\Users\\u\\AppData\\Roaming\\Ardel Project\\Pomvane\\StringRep.csv";

std::optional<std::vector<RuleFields>> Load(fakes::FakeFileSystem& files) {
    const fakes::Latin1CodePage ansi;
    try {
        std::optional<std::vector<RuleFields>> rows = LoadRuleFile(kPath, files, ansi);
        Require(rows.has_value(), "an existing rule file loads rows");
        return rows;
    } catch (const PlatformError& error) {
        Require(!error.Message().empty(), "a load error has a text");
        return std::nullopt;
    }
}

std::vector<RuleFields> SaveAndLoad(const std::vector<RuleFields>& rows,
                                    fakes::FakeFileSystem& files) {
    SaveRuleFile(rows, kPath, files);
    Require(files.files.at(kPath) == RuleFileBytes(rows), "a save writes the rule file's bytes");
    std::optional<std::vector<RuleFields>> loaded = Load(files);
    Require(loaded.has_value(), "a rule file the program saved loads");
    return *loaded;
}

}  // namespace
}  // namespace pomvane::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pomvane;
    using namespace pomvane::fuzz;

    fakes::FakeFileSystem files;
    files.files[kPath] = std::string(reinterpret_cast<const char*>(data), size);
    const std::optional<std::vector<RuleFields>> loaded = Load(files);
    if (!loaded) return 0;
    Require(!loaded->empty(), "a load gives at least one row");

    // A save keeps every cell; an empty cell (a field the line lacked) comes back as the single
    // space of an empty field. From then on the rows are a fixed point.
    const std::vector<RuleFields> saved = SaveAndLoad(*loaded, files);
    Require(saved.size() == loaded->size(), "a save keeps the number of rows");
    for (size_t row = 0; row < saved.size(); ++row) {
        for (size_t col = 0; col < saved[row].size(); ++col) {
            const std::u16string& before = (*loaded)[row][col];
            Require(saved[row][col] == (before.empty() ? u" " : before),
                    "a save and load keeps every cell");
        }
    }
    Require(SaveAndLoad(saved, files) == saved, "saved rows are a fixed point");
    return 0;
}
