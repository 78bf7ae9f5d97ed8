#include "rules/rewrite_engine.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <stdexcept>
#include <vector>

#include "fakes/fake_clipboard.h"
#include "fakes/rule_source.h"
#include "rules/clipboard_access.h"
#include "rules/pattern_matcher.h"
#include "rules/rule_texts.h"
#include "rules/rule_trial.h"

namespace pomvane {
namespace {

using fakes::FakeClipboard;
using fakes::FakeSleeper;

struct RuleCells {
    std::u16string find, repl, condition, status;
};

// One timer tick; `copy` is what another program put on the clipboard just before it.
struct Tick {
    std::optional<std::u16string> copy;
    bool stopped = false;
};

struct EngineCase {
    const char* name;
    std::vector<RuleCells> rules;
    std::vector<Tick> ticks;
    std::vector<std::u16string> writes;  // every clipboard write, in order
    std::u16string mclip;                // lastText after the last tick
};

void PrintTo(const EngineCase& c, std::ostream* os) { *os << c.name; }

class Harness {
public:
    // The rules as a loaded file gives them, each empty field but the find text read as a single
    // space, and an empty last row.
    explicit Harness(const std::vector<RuleCells>& cells)
        : engine(fakes::PreparedEachPass(rules), clipboard, sleeper, [this] { return stopped; }) {
        for (const RuleCells& r : cells) {
            RuleFields fields = {u" ", r.find, r.repl, r.condition, r.status};
            for (std::size_t i = 2; i < fields.size(); ++i) {
                if (fields[i].empty()) fields[i] = u" ";
            }
            rules.push_back(RuleFrom(fields));
        }
        rules.emplace_back();
    }

    std::vector<Rule> rules;
    FakeClipboard clipboard;
    FakeSleeper sleeper;
    bool stopped = false;
    RewriteEngine engine;
};

class RewritePass : public ::testing::TestWithParam<EngineCase> {};

TEST_P(RewritePass, WritesEveryFiringRuleInRowOrder) {
    const EngineCase& c = GetParam();
    Harness h(c.rules);
    for (const Tick& tick : c.ticks) {
        if (tick.copy) h.clipboard.Copy(*tick.copy);
        h.stopped = tick.stopped;
        h.engine.Tick();
    }
    EXPECT_EQ(h.clipboard.writes, c.writes);
    EXPECT_EQ(h.engine.lastText, c.mclip);
    if (!c.writes.empty()) {
        EXPECT_EQ(h.clipboard.text, c.writes.back());
    }
}

const std::u16string kWhole = u"完全", kHead = u"先頭", kMiddle = u"途中", kPattern = u"正規表現";
const std::u16string kOn = u"有効", kOff = u"無効";

std::vector<Tick> Copies(std::initializer_list<std::u16string> texts) {
    std::vector<Tick> ticks;
    for (const auto& t : texts) ticks.push_back({t});
    return ticks;
}

// Trying a text runs the very same pass on a clipboard of its own: for one copy it ends where the
// clipboard ends, with one firing per write.
TEST_P(RewritePass, ATrialOfTheCopyEndsWhereTheClipboardDoes) {
    const EngineCase& c = GetParam();
    if (c.ticks.size() != 1 || !c.ticks[0].copy || c.ticks[0].stopped) return;
    Harness h(c.rules);
    h.clipboard.text = c.ticks[0].copy;
    h.engine.Tick();
    const Trial trial = TryRules(h.rules, *c.ticks[0].copy);
    EXPECT_EQ(trial.result, h.clipboard.text.value_or(u""));
    EXPECT_EQ(trial.fired.size(), c.writes.size());
}

INSTANTIATE_TEST_SUITE_P(
    Table, RewritePass,
    ::testing::Values(
        EngineCase{"head_whole_text", {{u"ab", u"X", kHead, kOn}}, Copies({u"ab"}), {u"X"}, u"X"},
        // A pattern rule replaces every match and hands its result to the rules below; "\\E" is
        // how the file holds an empty replacement.
        EngineCase{"pattern_every_match_passes_on",
                   {{u"[0-9]+", u"<$0>", kPattern, kOn}, {u"<2>", u"two", kMiddle, kOn}},
                   Copies({u"a1b2"}),
                   {u"a<1>b<2>", u"a<1>btwo"},
                   u"a<1>btwo"},
        EngineCase{"pattern_empty_replacement_deletes",
                   {{u"\\?utm_\\w+=\\w+", u"\\E", kPattern, kOn}},
                   Copies({u"https://x.jp/?utm_source=a"}),
                   {u"https://x.jp/"},
                   u"https://x.jp/"},
        EngineCase{"pattern_no_match_writes_nothing",
                   {{u"z+", u"", kPattern, kOn}},
                   Copies({u"abc"}),
                   {},
                   u"abc"},
        EngineCase{"pattern_that_does_not_compile_never_fires",
                   {{u"(a", u"X", kPattern, kOn}, {u"a", u"b", kHead, kOn}},
                   Copies({u"a(a"}),
                   {u"b(a"},
                   u"b(a"},
        EngineCase{"pattern_replacement_that_names_no_group_never_fires",
                   {{u"a", u"$2", kPattern, kOn}},
                   Copies({u"aa"}),
                   {},
                   u"aa"},
        EngineCase{
            "pattern_switched_off", {{u"a", u"b", kPattern, kOff}}, Copies({u"aa"}), {}, u"aa"},
        EngineCase{"head_prefix", {{u"ab", u"X", kHead, kOn}}, Copies({u"abc"}), {u"Xc"}, u"Xc"},
        EngineCase{"head_not_at_start", {{u"ab", u"X", kHead, kOn}}, Copies({u"cab"}), {}, u"cab"},
        EngineCase{"middle_first_occurrence_at_start",
                   {{u"ab", u"Z", kMiddle, kOn}},
                   Copies({u"abab"}),
                   {},
                   u"abab"},
        EngineCase{
            "middle_after_start", {{u"ab", u"Z", kMiddle, kOn}}, Copies({u"cab"}), {u"cZ"}, u"cZ"},
        EngineCase{"middle_first_occurrence_only",
                   {{u"b", u"c", kMiddle, kOn}},
                   Copies({u"abab"}),
                   {u"acab"},
                   u"acab"},
        EngineCase{"whole_exact_only",
                   {{u"abc", u"X", kWhole, kOn}},
                   Copies({u"abcd", u"ABC", u"abc"}),
                   {u"X"},
                   u"X"},
        EngineCase{"heads_chain",
                   {{u"a", u"b", kHead, kOn}, {u"b", u"c", kHead, kOn}},
                   Copies({u"aZ"}),
                   {u"bZ", u"cZ"},
                   u"cZ"},
        EngineCase{"whole_leaves_working_text",
                   {{u"abc", u"X", kWhole, kOn}, {u"ab", u"Y", kHead, kOn}},
                   Copies({u"abc"}),
                   {u"X", u"Yc"},
                   u"Yc"},
        EngineCase{"wholes_do_not_chain",
                   {{u"a", u"b", kWhole, kOn}, {u"b", u"c", kWhole, kOn}},
                   Copies({u"a"}),
                   {u"b"},
                   u"b"},
        EngineCase{"own_result_is_not_new",
                   {{u"a", u"aa", kHead, kOn}},
                   {{u"ab"}, {}, {}},
                   {u"aab"},
                   u"aab"},
        EngineCase{"only_exactly_enabled_rows_fire",
                   {{u"a", u"1", kHead, kOff},
                    {u"a", u"2", kHead, u"有効 "},
                    {u"a", u"3", kHead, u""},
                    {u"a", u"4", u"", kOn},
                    {u"a", u"5", u" ", kOn},
                    {u"a", u"6", u"先頭 ", kOn}},
                   Copies({u"abc"}),
                   {},
                   u"abc"},
        EngineCase{"same_text_again_is_not_new",
                   {{u"abc", u"X", kWhole, kOn}},
                   Copies({u"abc", u"X", u"abc"}),
                   {u"X", u"X"},
                   u"X"},
        EngineCase{"text_seen_while_stopped_stays",
                   {{u"abc", u"X", kWhole, kOn}},
                   {{u"abc", true}, {std::nullopt, false}, {u"abc"}, {u"q"}, {u"abc"}},
                   {u"X"},
                   u"X"},
        EngineCase{"empty_find_head_and_middle_never_fire",
                   {{u"", u"X", kHead, kOn}, {u"", u"Y", kMiddle, kOn}},
                   Copies({u"abc", u""}),
                   {},
                   u""},
        EngineCase{"empty_find_whole_fires_on_empty_text",
                   {{u"", u"E", kWhole, kOn}},
                   Copies({u"abc", u""}),
                   {u"E"},
                   u"E"},
        EngineCase{"case_sensitive", {{u"a", u"b", kMiddle, kOn}}, Copies({u"XA"}), {}, u"XA"},
        EngineCase{"japanese_middle",
                   {{u"株式会社", u"(株)", kMiddle, kOn}},
                   Copies({u"アルデル株式会社です"}),
                   {u"アルデル(株)です"},
                   u"アルデル(株)です"},
        EngineCase{
            "three_rules_three_writes",
            {{u"a", u"b", kHead, kOn}, {u"c", u"d", kMiddle, kOn}, {u"bd", u"Z", kWhole, kOn}},
            Copies({u"ac"}),
            {u"bc", u"bd", u"Z"},
            u"Z"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RewriteEngine, TextOnTheClipboardAtStartIsRewrittenOnTheFirstTick) {
    Harness h({{u"abc", u"X", u"完全", u"有効"}});
    h.clipboard.text = u"abc";
    h.engine.Tick();
    EXPECT_EQ(h.clipboard.text, u"X");
}

TEST(RewriteEngine, ATickReadsTheClipboardOnlyOnceItHasChanged) {
    Harness h({{u"a", u"b", u"先頭", u"有効"}});
    h.clipboard.Copy(u"aZ");
    h.engine.Tick();
    ASSERT_EQ(h.clipboard.text, u"bZ");
    const int opens = h.clipboard.opens;  // the read and the write
    for (int i = 0; i < 3; ++i) h.engine.Tick();
    EXPECT_EQ(h.clipboard.opens, opens);
    // A copy of the very text the clipboard holds is still a copy: read, and left as it is.
    h.clipboard.Copy(u"bZ");
    h.engine.Tick();
    EXPECT_EQ(h.clipboard.opens, opens + 1);
    // A read that never got the clipboard is tried again on the next tick.
    h.clipboard.Copy(u"aY");
    h.clipboard.refuseOpens = kClipboardAttempts;
    h.engine.Tick();
    EXPECT_EQ(h.clipboard.text, u"aY");
    h.engine.Tick();
    EXPECT_EQ(h.clipboard.text, u"bY");
    // So is a text whose owner did not hand it over; a clip without text is seen once.
    h.clipboard.Copy(u"aX");
    h.clipboard.ownerSilent = true;
    h.engine.Tick();
    h.clipboard.ownerSilent = false;
    h.engine.Tick();
    EXPECT_EQ(h.clipboard.text, u"bX");
    h.clipboard.Empty();
    h.engine.Tick();
    const int opensWithoutText = h.clipboard.opens;
    h.engine.Tick();
    EXPECT_EQ(h.clipboard.opens, opensWithoutText);
    EXPECT_EQ(h.clipboard.writes, (std::vector<std::u16string>{u"bZ", u"bY", u"bX"}));
}

TEST(RewriteEngine, AFailedWriteStillSetsTheLastTextAndTheNextTickRunsAFullPass) {
    Harness h({{u"a", u"b", u"先頭", u"有効"}, {u"b", u"c", u"先頭", u"有効"}});
    h.clipboard.text = u"aZ";
    // The read and the first write get the clipboard; the second write finds it held throughout.
    h.clipboard.openScript = {true, true, false, false, false, false, false};
    h.engine.Tick();
    EXPECT_EQ(h.clipboard.text, u"bZ");
    EXPECT_EQ(h.engine.lastText, u"cZ");
    h.engine.Tick();
    EXPECT_EQ(h.clipboard.writes, (std::vector<std::u16string>{u"bZ", u"cZ"}));
    EXPECT_EQ(h.engine.lastText, u"cZ");
}

TEST(RewriteEngine, AClipboardErrorEndsTheTickAndKeepsTheLastText) {
    Harness h({{u"a", u"b", u"先頭", u"有効"}, {u"b", u"c", u"先頭", u"有効"}});
    h.clipboard.text = u"aZ";
    h.clipboard.throwOnPut = true;
    EXPECT_THROW(h.engine.Tick(), std::runtime_error);
    EXPECT_EQ(h.engine.lastText, u"aZ");
    EXPECT_FALSE(h.clipboard.isOpen);
}

// What another program does to the clipboard at one of our opens during a tick (1 = the read).
struct StaleCase {
    const char* name;
    std::vector<RuleCells> rules;
    std::u16string first;  // copied before the tick
    int atOpen;            // the open before which the other copy lands
    std::u16string other;  // that copy
    std::vector<std::u16string> writesFirstTick;
    std::vector<std::u16string> writesNextTick;
    std::u16string clipboardAtEnd;
};

void PrintTo(const StaleCase& c, std::ostream* os) { *os << c.name; }

class StaleWrite : public ::testing::TestWithParam<StaleCase> {};

TEST_P(StaleWrite, ANewerCopyIsNeverOverwrittenAndTheNextTickTakesIt) {
    const StaleCase& c = GetParam();
    Harness h(c.rules);
    h.clipboard.Copy(c.first);
    int opens = 0;
    h.clipboard.onOpen = [&](FakeClipboard& clipboard) {
        if (++opens == c.atOpen) clipboard.Copy(c.other);
    };
    h.engine.Tick();
    EXPECT_EQ(h.clipboard.writes, c.writesFirstTick);
    h.clipboard.onOpen = nullptr;
    h.clipboard.writes.clear();
    h.engine.Tick();
    EXPECT_EQ(h.clipboard.writes, c.writesNextTick);
    EXPECT_EQ(h.clipboard.text, c.clipboardAtEnd);
    EXPECT_EQ(h.engine.lastText, c.clipboardAtEnd);
    EXPECT_FALSE(h.clipboard.isOpen);
}

INSTANTIATE_TEST_SUITE_P(Table, StaleWrite,
                         ::testing::Values(StaleCase{"copy_between_read_and_write",
                                                     {{u"a", u"b", u"先頭", u"有効"}},
                                                     u"aZ",
                                                     2,
                                                     u"aY",
                                                     {},
                                                     {u"bY"},
                                                     u"bY"},
                                           StaleCase{"copy_between_two_writes_of_one_pass",
                                                     {{u"a", u"b", u"先頭", u"有効"},
                                                      {u"b", u"c", u"先頭", u"有効"}},
                                                     u"aZ",
                                                     3,
                                                     u"q",
                                                     {u"bZ"},
                                                     {},
                                                     u"q"},
                                           // The user's copy equals the text we read, so it is not
                                           // new by its text; it is still a copy nobody rewrote.
                                           StaleCase{"same_text_copied_again_is_still_rewritten",
                                                     {{u"abc", u"X", u"完全", u"有効"}},
                                                     u"abc",
                                                     2,
                                                     u"abc",
                                                     {},
                                                     {u"X"},
                                                     u"X"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RewriteEngine, AWriteHeldUpByAnotherProgramThatCopiedMeanwhileGivesWay) {
    Harness h({{u"a", u"b", u"先頭", u"有効"}});
    h.clipboard.Copy(u"aZ");
    // Read, then the other program holds the clipboard for two attempts and leaves its copy.
    h.clipboard.openScript = {true, false, false, true};
    int opens = 0;
    h.clipboard.onOpen = [&](FakeClipboard& clipboard) {
        if (++opens == 3) clipboard.Copy(u"mine");
    };
    h.engine.Tick();
    EXPECT_TRUE(h.clipboard.writes.empty());
    EXPECT_EQ(h.clipboard.text, u"mine");
    EXPECT_EQ(h.clipboard.opens, 4);
    EXPECT_EQ(h.sleeper.pauses, (std::vector<int>{100, 100}));
}

TEST(RewriteEngine, APrivateClipIsTakenAsSeenAndLeftWithItsFormats) {
    Harness h({{u"secret", u"X", u"完全", u"有効"}, {u"s", u"Y", u"先頭", u"有効"}});
    h.clipboard.Copy(u"secret", /*privateClip=*/true);
    h.engine.Tick();
    h.engine.Tick();
    EXPECT_TRUE(h.clipboard.writes.empty());
    EXPECT_EQ(h.engine.lastText, u"secret");
    EXPECT_EQ(h.clipboard.text, u"secret");
    EXPECT_TRUE(h.clipboard.isPrivate);

    // The next ordinary copy is rewritten as usual.
    h.clipboard.Copy(u"sun");
    h.engine.Tick();
    EXPECT_EQ(h.clipboard.writes, (std::vector<std::u16string>{u"Yun"}));
}

// Rules as a loaded file gives them: no empty row after the last one, and one rule alone.
TEST(RewriteEngine, TheLastRuleRunsWhenNoEmptyRowFollowsIt) {
    for (int rules : {1, 2}) {
        SCOPED_TRACE(rules);
        std::vector<Rule> list;
        if (rules == 2) list.push_back({u"zz", u"Q", MatchKind::kWhole, true});
        list.push_back({u"a", u"b", MatchKind::kHead, true});
        FakeClipboard clipboard;
        FakeSleeper sleeper;
        RewriteEngine engine(fakes::PreparedEachPass(list), clipboard, sleeper,
                             [] { return false; });
        clipboard.text = u"ax";
        engine.Tick();
        EXPECT_EQ(clipboard.text, u"bx");
    }
}

// One rule as the pass reads it, written out plainly; returns where a head or middle rule
// replaced, or npos.
std::size_t ApplyRule(const RuleCells& rule, std::u16string& working,
                      std::vector<std::u16string>& writes) {
    if (rule.status != u"有効") return std::u16string::npos;
    const std::size_t p = rule.find.empty() ? std::u16string::npos : working.find(rule.find);
    if (rule.condition == u"完全") {
        if (working == rule.find) writes.push_back(rule.repl);
        return std::u16string::npos;
    }
    if ((rule.condition == u"先頭" && p == 0) ||
        (rule.condition == u"途中" && p != std::u16string::npos && p > 0)) {
        working = working.substr(0, p) + rule.repl + working.substr(p + rule.find.size());
        writes.push_back(working);
        return p;
    }
    return std::u16string::npos;
}

// Generated tables and clips, small ones and ones long enough for the search to index the text:
// every write and the final lastText must be the plain pass's. Find and replacement texts share a
// few short pieces, so rules overlap and replacements create and destroy later rules' matches; in
// the long clips some find texts are cut from the working text across the edges of the last edit.
enum class WriteFailure { kNewerCopy, kHeld, kThrows };

TEST(RewriteEngine, GeneratedTablesRewriteLikeThePlainPass) {
    std::mt19937 rng(3);
    std::mt19937 failure(4);  // apart from `rng`, so the generated cases stay the same
    const std::u16string pieces[] = {u"a",      u"b",      u"ab", u"ba",         u"c",
                                     u"\u3042", u"\u5b57", u"x1", u"\U0001F600", u"\U0001F601"};
    const std::u16string conditions[] = {u"完全", u"先頭", u"途中", u"途中", u"途中", u"", u" "};
    const std::u16string statuses[] = {u"有効", u"有効", u"有効", u"有効", u"無効", u"有効 "};
    auto pick = [&](std::size_t count) {
        std::u16string s;
        for (std::size_t i = 0; i < count; ++i) s += pieces[rng() % std::size(pieces)];
        return s;
    };
    auto below = [&](std::size_t n) { return n == 0 ? 0 : rng() % n; };
    for (int t = 0; t < 200; ++t) {
        const bool large = t % 2 == 1;
        const std::u16string clip = pick(large ? 3000 + below(6000) : below(12));
        // The generator follows the pass as it goes, to aim find texts at fresh edits.
        std::u16string working = clip;
        std::vector<std::u16string> ignored;
        std::size_t lastAt = 0, lastLength = 0;
        std::vector<RuleCells> rules(large ? 300 + below(300) : 1 + below(12));
        for (RuleCells& rule : rules) {
            switch (below(large ? 9 : 5)) {
                case 0: {
                    // Mostly short; long ones remove stretches across the index's blocks.
                    const std::size_t length = 1 + below(below(4) == 0 ? 700 : 12);
                    rule.find = working.substr(below(working.size()), length);
                    break;
                }
                case 1: rule.find = working.substr(0, 1 + below(6)); break;
                case 2: rule.find = working; break;
                case 3: rule.find = u""; break;
                case 4: rule.find = pick(large ? 4 + below(12) : 1 + below(3)); break;
                default: {
                    const std::size_t edge = below(2) == 0 ? lastAt : lastAt + lastLength;
                    const std::size_t back = std::min<std::size_t>(edge, 1 + below(34));
                    rule.find = working.substr(edge - back, back + 1 + below(8));
                    break;
                }
            }
            rule.repl = pick(below(4));
            rule.condition = conditions[below(std::size(conditions))];
            rule.status = statuses[below(std::size(statuses))];
            RuleCells stored = rule;  // as the table will hold it: an empty field is a space
            for (std::u16string* field : {&stored.repl, &stored.condition, &stored.status}) {
                if (field->empty()) *field = u" ";
            }
            const std::size_t at = ApplyRule(stored, working, ignored);
            if (at != std::u16string::npos) {
                lastAt = at;
                lastLength = stored.repl.size();
            }
        }
        Harness h(rules);
        // The reference reads the rules as the rule file holds them.
        std::vector<std::u16string> expected;
        std::u16string reference = clip;
        for (const Rule& rule : h.rules) {
            if (clip.empty()) break;
            const RuleFields f = FieldsOf(rule);
            ApplyRule({f[1], f[2], f[3], f[4]}, reference, expected);
        }
        // (An empty clip equals the empty lastText at start: no pass runs.)
        h.clipboard.text = clip;
        h.engine.Tick();
        ASSERT_EQ(h.clipboard.writes, expected) << "case " << t;
        ASSERT_EQ(h.engine.lastText, expected.empty() ? clip : expected.back()) << "case " << t;

        // The same pass again with one write going wrong, anywhere in the pass: lastText must be
        // the last text the plain pass wrote before it (or the clip), or that write's own text when
        // the clipboard could not be opened.
        if (expected.empty()) continue;
        const std::size_t failing = 1 + failure() % expected.size();
        const auto how = static_cast<WriteFailure>(failure() % 3);
        Harness f(rules);
        f.clipboard.Copy(clip);
        int opens = 0;
        f.clipboard.onOpen = [&](FakeClipboard& clipboard) {
            // Open 1 is the read; until the failing write, write k is open k + 1.
            if (++opens != static_cast<int>(failing) + 1) return;
            switch (how) {
                case WriteFailure::kNewerCopy: clipboard.Copy(u"newer"); break;
                case WriteFailure::kHeld: clipboard.refuseOpens = kClipboardAttempts; break;
                case WriteFailure::kThrows: clipboard.throwOnPut = true; break;
            }
        };
        std::vector<std::u16string> written(expected.begin(), expected.begin() + failing - 1);
        std::u16string mclip = failing > 1 ? expected[failing - 2] : clip;
        if (how == WriteFailure::kThrows) {
            EXPECT_THROW(f.engine.Tick(), std::runtime_error) << "case " << t;
        } else {
            f.engine.Tick();
        }
        if (how == WriteFailure::kHeld) {
            written.insert(written.end(), expected.begin() + failing, expected.end());
            mclip = expected.back();
        }
        ASSERT_EQ(f.clipboard.writes, written) << "case " << t << " failing write " << failing;
        ASSERT_EQ(f.engine.lastText, mclip) << "case " << t << " failing write " << failing;
    }
}

}  // namespace
}  // namespace pomvane

namespace pomvane {
namespace {

TEST(TryRules, NamesTheRulesThatFiredInOrderAndLeavesTheSystemClipboardAlone) {
    const std::vector<pomvane::Rule> rules = {
        {u"株式会社", u"(株)", MatchKind::kMiddle, true},
        {u"x", u"y", MatchKind::kMiddle, false},  // off: never fires
        {u"アルデル", u"A", MatchKind::kHead, true},
        {u"A(株)", u"whole", MatchKind::kWhole, true},
    };
    EXPECT_EQ(TryRules(rules, u"アルデル株式会社"), (Trial{u"whole", {{0}, {2}, {3}}, {}}));
    EXPECT_EQ(TryRules(rules, u"nothing"), (Trial{u"nothing", {}, {}}));
    EXPECT_EQ(TryRules(rules, u""), (Trial{u"", {}, {}}));
    // A pattern rule is named with how many matches it replaced.
    const std::vector<pomvane::Rule> patterns = {{u"\\s+", u"", MatchKind::kPattern, true},
                                                 {u"b", u"B", MatchKind::kMiddle, true}};
    EXPECT_EQ(TryRules(patterns, u"a b  b"), (Trial{u"aBb", {{0, 2}, {1, 1}}, {}}));
    // The empty text runs the pass like any other: a whole-text rule for it fires.
    const std::vector<pomvane::Rule> forEmpty = {{u"", u"was empty", MatchKind::kWhole, true}};
    EXPECT_EQ(TryRules(forEmpty, u""), (Trial{u"was empty", {{0}}, {}}));
}

// A pattern that backtracks without end on the text gives up at its limits: its rule leaves the
// text as it was, the rules below still run, and the trial names the rule that gave up.
TEST(TryRules, APatternThatRunsAwayGivesUpAndThePassGoesOn) {
    const std::vector<pomvane::Rule> rules = {
        {u"(a+)+$", u"X", MatchKind::kPattern, true},
        {u"(a|aa)+$", u"Y", MatchKind::kPattern, true},
        {u"b", u"B", MatchKind::kMiddle, true},
    };
    const std::u16string text = std::u16string(4000, u'a') + u"b";
    const Trial trial = TryRules(rules, text);
    EXPECT_EQ(trial.gaveUp, (std::vector<std::size_t>{0, 1}));
    EXPECT_EQ(trial.fired, (std::vector<FiredRule>{{2}}));
    EXPECT_EQ(trial.result, std::u16string(4000, u'a') + u"B");
}

// A clip above the pattern rules' size is not given to them; the literal rules still take it.
TEST(TryRules, AClipTooLargeForPatternsIsLeftToTheLiteralRules) {
    const std::vector<pomvane::Rule> rules = {
        {u"a", u"", MatchKind::kPattern, true},
        {u"a", u"b", MatchKind::kHead, true},
    };
    const std::u16string text(kPatternTextLimit + 1, u'a');
    const Trial trial = TryRules(rules, text);
    EXPECT_EQ(trial.fired, (std::vector<FiredRule>{{1}}));
    EXPECT_TRUE(trial.gaveUp.empty());
    EXPECT_EQ(trial.result, u"b" + text.substr(1));
}

}  // namespace
}  // namespace pomvane
