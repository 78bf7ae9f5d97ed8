// Loading and saving a large rule file through real files: mixed ASCII and Japanese texts,
// some of which need quotes (spaces, commas, quotes), as a long-used rule list would hold.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "rules/rule_list.h"
#include "rules/rule_texts.h"
#include "store/qt/std_file_system.h"
#include "store/rule_file.h"

namespace pomvane {
namespace {

namespace fs = std::filesystem;

std::u16string RandomText(std::mt19937& rng, size_t length) {
    static const std::u16string alphabet =
        u"abcdefghijklmnopqrstuvwxyz0123456789あいうえおかきくけこ文字列置換全角　";
    std::u16string text(length, u' ');
    for (auto& c : text) c = alphabet[rng() % alphabet.size()];
    // One text in four needs quotes: a space, a comma or a quote inside it.
    switch (rng() % 12) {
        case 0: text[length / 2] = u' '; break;
        case 1: text[length / 2] = u','; break;
        case 2: text[length / 2] = u'"'; break;
        default: break;
    }
    return text;
}

std::vector<Rule> MakeRules(int count) {
    std::mt19937 rng(7);
    std::vector<Rule> rules;
    for (int r = 1; r <= count; ++r) {
        Rule rule{RandomText(rng, 4 + rng() % 20), RandomText(rng, 4 + rng() % 20),
                  kMatchKinds[r % 3].kind, true};
        rules.push_back(r % 5 ? rule : Toggled(rule));
    }
    return rules;
}

// A folder of its own under the temporary folder, removed when the benchmark ends.
struct BenchFolder {
    BenchFolder() : path(fs::temp_directory_path() / "pomvane-bench-rule-file") {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~BenchFolder() { fs::remove_all(path); }
    std::u16string RuleFile() const { return RuleFilePath((path / "").u16string()); }
    fs::path path;
};

void BM_SaveRuleFile(benchmark::State& state) {
    const std::vector<Rule> rules = MakeRules(static_cast<int>(state.range(0)));
    BenchFolder folder;
    StdFileSystem files;
    for (auto _ : state) SaveRuleFile(FieldsOf(rules), folder.RuleFile(), files);
    state.SetComplexityN(state.range(0));
    state.counters["bytes"] = static_cast<double>(fs::file_size(folder.RuleFile()));
}
BENCHMARK(BM_SaveRuleFile)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_LoadRuleFile(benchmark::State& state) {
    BenchFolder folder;
    StdFileSystem files;
    SaveRuleFile(FieldsOf(MakeRules(static_cast<int>(state.range(0)))), folder.RuleFile(), files);
    const Utf8AnsiCodePage ansi;
    for (auto _ : state) {
        auto rules = std::make_unique<RuleList>();
        rules->Assign(RulesFrom(*LoadRuleFile(folder.RuleFile(), files, ansi)));
        benchmark::DoNotOptimize(rules->Count());
        // Freeing the rules is no part of loading.
        state.PauseTiming();
        rules.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LoadRuleFile)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
}  // namespace pomvane
