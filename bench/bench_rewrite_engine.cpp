// One rewrite pass over many enabled rules and a clipboard text, side by side on the same rules
// and text: the engine; a plain pass that scans the working text once per middle-match rule; and
// the floor, the same pass with the positions known in advance, which is what the copying and
// writing of the firing rules costs whatever the search.
//
// The rules look like a long rule list meeting one clip: find texts of 4 to 16 characters drawn
// from the clip's own characters, so partial matches are everywhere but most rules do not fire.
// Some do: short find texts turn up in a long text by chance, and one rule in 200 is a middle rule
// whose find text was taken from the clip, so it fires unless a rule above has already rewritten
// that stretch. Whole-text and head rules scan nothing worth timing; they are in the list
// because a real list has them.
#include <benchmark/benchmark.h>

#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "rules/clipboard_access.h"
#include "rules/rewrite_engine.h"
#include "rules/rule.h"
#include "rules/text_search.h"

namespace pomvane {
namespace {

class MemoryClipboard : public ClipboardPort {
public:
    std::u16string text;
    int writes = 0;
    bool Open() override { return true; }
    void Close() override {}
    bool HasText() override { return true; }
    std::u16string ReadText() override { return text; }
    void Empty() override {}
    void PutText(const std::u16string& t) override {
        text = t;
        ++writes;
    }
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

struct Workload {
    std::vector<Rule> rules;
    std::u16string text;
};

Workload MakeWorkload(int rules, size_t length) {
    std::mt19937 rng(42);
    // ASCII, kana and kanji, as in a clip copied from a Japanese page.
    const std::u16string alphabet =
        u"abcdefghijklmnopqrstuvwxyz 0123456789.,あいうえおかきくけこ文字列置換";
    Workload w;
    w.text = RandomText(rng, length, alphabet);
    for (int r = 1; r <= rules; ++r) {
        std::u16string find;
        MatchKind kind = kMatchKinds[r % 3].kind;
        if (r % 200 == 100) {
            kind = MatchKind::kMiddle;
            find = w.text.substr(1 + rng() % (length - 16), 4 + rng() % 13);
        } else {
            find = RandomText(rng, 4 + rng() % 13, alphabet);
        }
        const std::u16string repl = RandomText(rng, rng() % 12, alphabet);
        w.rules.push_back({find, repl, kind, true});
    }
    return w;
}

// The pass as the rules read, with the middle rules' search handed in: a plain scan of the working
// text from its start, or the positions a plain pass found, looked up. The second is the floor any
// search can reach: what is left is the copying and writing every firing rule does.
class ReferencePass {
public:
    using Search = std::function<size_t(int row, std::u16string_view text, std::u16string_view)>;

    ReferencePass(const std::vector<Rule>& rules, ClipboardPort& clipboard, SleepPort& sleeper,
                  Search search)
        : rules_(rules), clipboard_(clipboard), sleeper_(sleeper), search_(std::move(search)) {}

    void Tick() {
        std::u16string text;
        if (GetClipText(clipboard_, sleeper_, text) && text != lastText) {
            lastText = std::move(text);
            ReplaceClip();
        }
    }

    std::u16string lastText;

private:
    void Write(std::u16string text) {
        SetClipText(clipboard_, sleeper_, text);
        lastText = std::move(text);
    }

    void ReplaceClip() {
        std::u16string working = lastText;
        for (int r = 0; r < static_cast<int>(rules_.size()); ++r) {
            const Rule& rule = rules_[r];
            if (!rule.enabled) continue;
            const std::u16string& find = rule.find;
            const std::u16string& repl = rule.replacement;
            const std::optional<MatchKind> kind = rule.match;
            if (kind == MatchKind::kWhole) {
                if (working == find) Write(repl);
            } else if (kind == MatchKind::kHead) {
                if (!find.empty() && working.starts_with(find)) {
                    working.replace(0, find.size(), repl);
                    Write(working);
                }
            } else if (kind == MatchKind::kMiddle) {
                const size_t at = search_(r, working, find);
                if (at != std::u16string::npos && at > 0) {
                    working.replace(at, find.size(), repl);
                    Write(working);
                }
            }
        }
    }

    const std::vector<Rule>& rules_;
    ClipboardPort& clipboard_;
    SleepPort& sleeper_;
    Search search_;
};

enum Pass { kEngine = 0, kPlain = 1, kFloor = 2 };

// One tick of either kind on a fresh clip; returns the last text written.
template <typename Runner>
std::u16string RunOnce(Runner& runner, MemoryClipboard& clipboard, const std::u16string& text) {
    clipboard.text = text;
    runner.lastText.clear();
    runner.Tick();
    return runner.lastText;
}

void BM_Pass(benchmark::State& state) {
    const int rules = static_cast<int>(state.range(0));
    const size_t length = static_cast<size_t>(state.range(1)) * 1024;
    const Pass pass = static_cast<Pass>(state.range(2));
    const Workload w = MakeWorkload(rules, length);

    MemoryClipboard clipboard;
    NoSleep sleeper;
    RewriteEngine engine([&] { return w.rules; }, clipboard, sleeper, [] { return false; });
    std::vector<size_t> found(rules + 1, std::u16string::npos);
    ReferencePass plain(w.rules, clipboard, sleeper,
                        [&](int row, std::u16string_view text, std::u16string_view find) {
                            return found[row] = FindFirst(text, find);
                        });
    ReferencePass floor(
        w.rules, clipboard, sleeper,
        [&](int row, std::u16string_view, std::u16string_view) { return found[row]; });

    // The plain pass gives the expected result and the positions; the engine must agree with it,
    // or the timings compare different work.
    clipboard.writes = 0;
    const std::u16string expected = RunOnce(plain, clipboard, w.text);
    const int fired = clipboard.writes;
    clipboard.writes = 0;
    if (RunOnce(engine, clipboard, w.text) != expected || clipboard.writes != fired) {
        state.SkipWithError("the engine's pass differs from the plain pass");
        return;
    }
    for (auto _ : state) {
        switch (pass) {
            case kEngine: benchmark::DoNotOptimize(RunOnce(engine, clipboard, w.text)); break;
            case kPlain: benchmark::DoNotOptimize(RunOnce(plain, clipboard, w.text)); break;
            case kFloor: benchmark::DoNotOptimize(RunOnce(floor, clipboard, w.text)); break;
        }
    }
    state.counters["fired"] = fired;
    state.SetLabel(pass == kEngine ? "engine" : pass == kPlain ? "plain" : "floor");
}

// Each size's three passes side by side.
void PassSizes(benchmark::internal::Benchmark* b) {
    for (int rules : {100, 1000, 10000}) {
        for (int kib : {1, 64, 1024}) {
            for (Pass pass : {kEngine, kPlain, kFloor}) b->Args({rules, kib, pass});
        }
    }
}
BENCHMARK(BM_Pass)
    ->ArgNames({"rules", "KiB", "pass"})
    ->Apply(PassSizes)
    ->Unit(benchmark::kMillisecond);

// The common tick: the clipboard text has not changed since the last one.
void BM_UnchangedTick(benchmark::State& state) {
    const std::vector<Rule> rules(3);  // a fresh window's three empty rows
    MemoryClipboard clipboard;
    clipboard.text = std::u16string(65536, u'a');
    NoSleep sleeper;
    RewriteEngine engine([&] { return rules; }, clipboard, sleeper, [] { return false; });
    engine.Tick();
    for (auto _ : state) engine.Tick();
}
BENCHMARK(BM_UnchangedTick)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pomvane
