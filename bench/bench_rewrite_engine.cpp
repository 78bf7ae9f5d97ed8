// One rewrite pass over many enabled rules and a long clipboard text. Find texts mostly do not
// occur, so every middle-match rule scans the whole text: the costly case.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "rules/rewrite_engine.h"

namespace pomvane {
namespace {

class MemoryClipboard : public ClipboardPort {
public:
    std::u16string text;
    bool Open() override { return true; }
    void Close() override {}
    bool HasText() override { return true; }
    std::u16string ReadText() override { return text; }
    void Empty() override {}
    void PutText(const std::u16string& t) override { text = t; }
    bool IsPrivate() override { return false; }
    std::uint32_t ChangeCount() override { return 0; }
};

class NoSleep : public SleepPort {
public:
    void Sleep(int) override {}
};

std::u16string RandomText(std::mt19937& rng, size_t length, std::u16string_view alphabet) {
    std::u16string text(length, u' ');
    for (auto& c : text) c = alphabet[rng() % alphabet.size()];
    return text;
}

void BM_ReplaceClip(benchmark::State& state) {
    const int rules = static_cast<int>(state.range(0));
    const size_t length = static_cast<size_t>(state.range(1));
    std::mt19937 rng(42);
    // Clipboard text: ASCII, kana and kanji; find texts use the same characters, so partial
    // matches happen, but whole find texts of 4 to 16 characters almost never do.
    const std::u16string alphabet =
        u"abcdefghijklmnopqrstuvwxyz 0123456789.,あいうえおかきくけこ文字列置換";
    const std::u16string text = RandomText(rng, length, alphabet);

    RuleTable table;
    InitialShape(table);
    table.SetRowCount(rules + 1);
    for (int r = 1; r <= rules; ++r) {
        const std::u16string find = RandomText(rng, 4 + rng() % 13, alphabet);
        table.AssignRow(r, {u"", find, u"X", kConditionLabels[r % 3], kStatusEnabled});
    }

    MemoryClipboard clipboard;
    NoSleep sleeper;
    RewriteEngine engine(table, clipboard, sleeper,
                         {[] { return false; }, [](int i) { return kConditionLabels[i]; }});
    for (auto _ : state) {
        clipboard.text = text;
        engine.MClip.clear();
        engine.TimerTimer();
        benchmark::DoNotOptimize(engine.MClip.data());
    }
    state.counters["rules"] = rules;
    state.counters["chars"] = static_cast<double>(length);
    state.SetComplexityN(static_cast<int64_t>(rules) * static_cast<int64_t>(length));
}

BENCHMARK(BM_ReplaceClip)
    ->ArgNames({"rules", "chars"})
    ->Args({10000, 65536})
    ->Args({1000, 65536})
    ->Args({10000, 16384})
    ->Args({100, 1 << 20})
    ->Unit(benchmark::kMillisecond);

// The common tick: the clipboard text has not changed since the last one.
void BM_UnchangedTick(benchmark::State& state) {
    RuleTable table;
    InitialShape(table);
    MemoryClipboard clipboard;
    clipboard.text = std::u16string(65536, u'a');
    NoSleep sleeper;
    RewriteEngine engine(table, clipboard, sleeper,
                         {[] { return false; }, [](int i) { return kConditionLabels[i]; }});
    engine.TimerTimer();
    for (auto _ : state) engine.TimerTimer();
}
BENCHMARK(BM_UnchangedTick)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pomvane
