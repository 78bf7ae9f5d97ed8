// What the undo history keeps for a large rule list: a list of 100,000 rules as a long-used rule
// file gives it, switched rule after rule (each a double-click, each a step), with and without the
// memory bound. Reported as counters, not times: the heap the history holds after the steps (as
// glibc counts it), the steps it still keeps, and one step's size as the history reckons it.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <limits>
#include <string>
#include <vector>

#include "rules/rule_texts.h"
#include "ui/rule_history.h"

namespace pomvane {
namespace {

constexpr int kRows = 100000;
constexpr int kSteps = 20;

// Rules as a file loaded them: a space in the lead field, texts of a few words.
std::vector<Rule> MakeRules() {
    std::vector<Rule> rules(kRows);
    for (int r = 0; r < kRows; ++r) {
        std::u16string n;
        for (char c : std::to_string(r)) n += static_cast<char16_t>(c);
        rules[r] = RuleFrom({u" ", u"株式会社" + n, u"(株)" + n, LabelOf(kMatchKinds[r % 3].kind),
                             r % 5 ? u"有効" : u"無効"});
    }
    return rules;
}

std::size_t HeapInUse() { return mallinfo2().uordblks; }

void BM_UndoHistoryMemory(benchmark::State& state) {
    const std::size_t bound =
        state.range(0) ? kHistoryBytes : std::numeric_limits<std::size_t>::max();
    std::vector<Rule> rules = MakeRules();
    for (auto _ : state) {
        const std::size_t heapBefore = HeapInUse();
        RuleHistory history(bound);
        for (int step = 0; step < kSteps; ++step) {
            // As the editor keeps a step: a copy of the rules as they were.
            history.Changed(RulesSnapshot{rules, {0, 1, 4, 1}, 1, std::nullopt});
            Rule& rule = rules[step % kRows];
            rule = Toggled(rule);
        }
        state.counters["heap_MB"] = static_cast<double>(HeapInUse() - heapBefore) / 1e6;
        state.counters["reckoned_MB"] = static_cast<double>(history.Bytes()) / 1e6;
        int kept = 0;
        while (history.Undo(RulesSnapshot{})) ++kept;
        state.counters["steps_kept"] = kept;
    }
    state.counters["step_MB"] = static_cast<double>(BytesOf(RulesSnapshot{rules, {}, 1, {}})) / 1e6;
}
BENCHMARK(BM_UndoHistoryMemory)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pomvane
