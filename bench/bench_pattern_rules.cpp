// Pattern rules: a pass of 100 rules like the ones users write (strip tracking parameters, join
// wrapped lines, trim, upper-case a code, reformat a date) over 64 KiB and 1 MiB of text, beside
// the same text through 100 literal middle searches; the time the worst patterns known take to
// give up on adversarial text; and compiling 1,000 patterns, as when the rule list changes.
// Sizes are in UTF-16 code units (1 KiB = 1024 units), as the clip is held.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "rules/pattern.h"
#include "rules/pattern_matcher.h"
#include "rules/prepared_rules.h"
#include "rules/replacement_template.h"
#include "rules/rule_trial.h"
#include "rules/text_search.h"

namespace pomvane {
namespace {

struct PatternRule {
    Pattern pattern;
    ReplacementTemplate replacement;
};

PatternRule Make(const std::u16string& source, const std::u16string& replacement) {
    PatternError error;
    auto pattern = Pattern::Compile(source, error);
    if (!pattern) std::abort();
    auto parsed = ReplacementTemplate::Parse(replacement, *pattern, error);
    if (!parsed) std::abort();
    return {std::move(*pattern), std::move(*parsed)};
}

std::u16string Ascii(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// The README's five kinds, each in 20 variants that differ in what they look for.
std::vector<std::pair<std::u16string, std::u16string>> RuleSources(int count) {
    std::vector<std::pair<std::u16string, std::u16string>> sources;
    for (int i = 0; sources.size() < static_cast<size_t>(count); ++i) {
        const std::string n = std::to_string(i);
        switch (i % 5) {
            case 0:
                sources.push_back(
                    {Ascii("[?&](?:utm_\\w+|fbclid|gclid|si|ref" + n + ")=[^&#\\s]*"), u""});
                break;
            case 1:
                sources.push_back({Ascii("(?<=\\S)[ \\t]*\\r?\\n(?=[ \\t]*[a-z" + n + "])"), u" "});
                break;
            case 2: sources.push_back({Ascii("^[ \\t]+|[ \\t]+$|x{" + n + "}yz"), u""}); break;
            case 3:
                sources.push_back(
                    {Ascii("\\b[a-" + std::string(1, 'c' + i % 20) + "]{3}-\\d{4}\\b"), u"\\U$0"});
                break;
            case 4:
                sources.push_back(
                    {Ascii("\\b(\\d{4})/(\\d{2})/(\\d{2})\\b(?!/" + n + ")"), u"$1-$2-$3"});
                break;
        }
    }
    return sources;
}

// Prose with links, dates, codes and wrapped lines, in ASCII and Japanese.
std::u16string MakeText(size_t length) {
    std::mt19937 rng(42);
    const std::u16string pieces[] = {
        u"the ",
        u"rule ",
        u"文字列を ",
        u"置換します ",
        u"clipboard ",
        u"text, ",
        u"\r\n",
        u"https://example.com/page?id=42&utm_source=mail&utm_medium=news&fbclid=AbC ",
        u"https://youtu.be/xyz?si=Q1w2E3 ",
        u"2026/12/17 ",
        u"abc-1234 ",
        u"  "};
    std::u16string text;
    while (text.size() < length) text += pieces[rng() % std::size(pieces)];
    text.resize(length);
    return text;
}

void BM_PatternPass(benchmark::State& state) {
    const size_t length = static_cast<size_t>(state.range(0)) * 1024;
    std::vector<PatternRule> rules;
    for (const auto& [source, replacement] : RuleSources(100)) {
        rules.push_back(Make(source, replacement));
    }
    const std::u16string text = MakeText(length);
    PatternMatcher matcher;
    size_t replaced = 0, gaveUp = 0;
    for (auto _ : state) {
        std::u16string working = text;
        replaced = gaveUp = 0;
        for (const PatternRule& rule : rules) {
            PatternReplacement result = matcher.ReplaceAll(rule.pattern, rule.replacement, working);
            if (result.outcome == PatternOutcome::kReplaced) working = std::move(result.text);
            if (result.outcome == PatternOutcome::kGaveUp) ++gaveUp;
            replaced += result.replaced;
        }
        benchmark::DoNotOptimize(working);
    }
    state.counters["matches"] = static_cast<double>(replaced);
    state.counters["gave_up"] = static_cast<double>(gaveUp);
    state.SetLabel(rules.front().pattern.Jitted() ? "jit" : "interpreter");
}
BENCHMARK(BM_PatternPass)->ArgName("KiB")->Arg(64)->Arg(1024)->Unit(benchmark::kMillisecond);

// The anchor: 100 middle rules' searches, each replacing the first occurrence it finds.
void BM_LiteralPass(benchmark::State& state) {
    const size_t length = static_cast<size_t>(state.range(0)) * 1024;
    const std::u16string text = MakeText(length);
    std::mt19937 rng(7);
    std::vector<std::u16string> finds;
    for (int r = 0; r < 100; ++r) {
        finds.push_back(r % 10 == 0 ? text.substr(rng() % (length - 16), 4 + rng() % 13)
                                    : Ascii("no" + std::to_string(rng()) + "where"));
    }
    for (auto _ : state) {
        std::u16string working = text;
        for (const std::u16string& find : finds) {
            const size_t at = FindFirst(working, find);
            if (at != std::u16string::npos && at > 0) working.replace(at, find.size(), u"-");
        }
        benchmark::DoNotOptimize(working);
    }
}
BENCHMARK(BM_LiteralPass)->ArgName("KiB")->Arg(64)->Arg(1024)->Unit(benchmark::kMillisecond);

// The program's own pass, as a copy meets it: 100 rules prepared once (as when the list changes),
// then the pass over the text on a clipboard of its own, writes included. The same text through
// 100 middle rules beside it.
enum PassRules { kPatternRules = 0, kMiddleRules = 1 };

std::vector<Rule> PassRuleList(PassRules kind, const std::u16string& text) {
    std::vector<Rule> rules;
    if (kind == kPatternRules) {
        for (const auto& [source, replacement] : RuleSources(100)) {
            rules.push_back({source, replacement, MatchKind::kPattern, true});
        }
        return rules;
    }
    std::mt19937 rng(7);
    for (int r = 0; r < 100; ++r) {
        const std::u16string find = r % 10 == 0
                                        ? text.substr(rng() % (text.size() - 16), 4 + rng() % 13)
                                        : Ascii("no" + std::to_string(rng()) + "where");
        rules.push_back({find, u"-", MatchKind::kMiddle, true});
    }
    return rules;
}

void BM_ProgramPass(benchmark::State& state) {
    const size_t length = static_cast<size_t>(state.range(0)) * 1024;
    const auto kind = static_cast<PassRules>(state.range(1));
    const std::u16string text = MakeText(length);
    const auto rules = std::make_shared<const PreparedRules>(PassRuleList(kind, text));
    Trial trial;
    for (auto _ : state) {
        trial = TryRules(rules, text);
        benchmark::DoNotOptimize(trial);
    }
    state.counters["fired"] = static_cast<double>(trial.fired.size());
    state.counters["gave_up"] = static_cast<double>(trial.gaveUp.size());
    state.SetLabel(kind == kPatternRules ? "100 pattern rules" : "100 middle rules");
}
BENCHMARK(BM_ProgramPass)
    ->ArgNames({"KiB", "rules"})
    ->ArgsProduct({{64, 1024}, {kPatternRules, kMiddleRules}})
    ->Unit(benchmark::kMillisecond);

struct Runaway {
    const char* name;
    std::u16string pattern;
    // The text: head, fill repeated, tail. What a match needs is there, after the fill, so
    // that no shortcut sees at once that nothing can match.
    std::u16string head, fill, tail;
};

const Runaway kRunaways[] = {
    {"(a+)+$", u"(a+)+$", u"", u"a", u"b"},
    {"(a|aa)*b", u"(a|aa)*b", u"", u"a", u"cb"},
    {"lookahead in nested quantifiers", u"(?:(?=(a+))a+)+c", u"", u"a", u"bc"},
    {"(\\w+\\s?)+$ over words", u"(\\w+\\s?)+$", u"", u"word ", u"!"},
    // Each match costs thousands of steps, under the match limit: the time budget ends it.
    {"many costly matches", u"(?:a|aa)*c|b", u"", u"aaaaaaaaaaaaaaaaaab", u""},
};

void BM_GiveUp(benchmark::State& state) {
    const Runaway& runaway = kRunaways[state.range(0)];
    const size_t length = static_cast<size_t>(state.range(1)) * 1024;
    std::u16string text = runaway.head;
    while (text.size() + runaway.fill.size() + runaway.tail.size() <= length) text += runaway.fill;
    text += runaway.tail;
    const PatternRule rule = Make(runaway.pattern, u"");
    PatternMatcher matcher;
    PatternOutcome outcome = PatternOutcome::kNoMatch;
    for (auto _ : state) {
        outcome = matcher.ReplaceAll(rule.pattern, rule.replacement, text).outcome;
    }
    state.SetLabel(std::string(runaway.name) +
                   (outcome == PatternOutcome::kGaveUp ? ": gave up" : ": finished"));
}
BENCHMARK(BM_GiveUp)
    ->ArgNames({"pattern", "KiB"})
    ->ArgsProduct({{0, 1, 2, 3, 4}, {64, 1024}})
    ->Unit(benchmark::kMillisecond);

void BM_Compile1000(benchmark::State& state) {
    const auto sources = RuleSources(1000);
    for (auto _ : state) {
        std::vector<PatternRule> rules;
        rules.reserve(sources.size());
        for (const auto& [source, replacement] : sources)
            rules.push_back(Make(source, replacement));
        benchmark::DoNotOptimize(rules);
    }
}
BENCHMARK(BM_Compile1000)->Unit(benchmark::kMillisecond);

// A change of a list of 1,000 pattern rules, as the program prepares the list after it: all of
// them anew (a list loaded or replaced), or one rule changed, the others taken over.
void BM_PrepareAfterChange(benchmark::State& state) {
    std::vector<Rule> rules;
    for (const auto& [source, replacement] : RuleSources(1000)) {
        rules.push_back({source, replacement, MatchKind::kPattern, true});
    }
    const bool oneChanged = state.range(0) == 1;
    const PreparedRules before(rules);
    rules[500].replacement = u"changed";
    for (auto _ : state) {
        PreparedRules after(rules, oneChanged ? &before : nullptr);
        benchmark::DoNotOptimize(after);
    }
    state.SetLabel(oneChanged ? "one rule changed" : "every rule anew");
}
BENCHMARK(BM_PrepareAfterChange)->ArgName("one")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pomvane
