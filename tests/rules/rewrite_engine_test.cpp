#include "rules/rewrite_engine.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <vector>

#include "fakes/fake_clipboard.h"

namespace pomvane {
namespace {

using fakes::FakeClipboard;
using fakes::FakeSleeper;

struct Rule {
    std::u16string find, repl, condition, status;
};

// One timer tick; `copy` is what another program put on the clipboard just before it.
struct Tick {
    std::optional<std::u16string> copy;
    bool stopped = false;
};

struct EngineCase {
    const char* name;
    std::vector<Rule> rules;
    std::vector<Tick> ticks;
    std::vector<std::u16string> writes;  // every clipboard write, in order
    std::u16string mclip;                // MClip after the last tick
};

void PrintTo(const EngineCase& c, std::ostream* os) { *os << c.name; }

class Harness {
public:
    explicit Harness(const std::vector<Rule>& rules)
        : engine(table, clipboard, sleeper,
                 {[this] { return stopped; }, [](int i) { return kConditionLabels[i]; }}) {
        InitialShape(table);
        table.SetRowCount(static_cast<int>(rules.size()) + 2);  // and an empty last row
        for (size_t i = 0; i < rules.size(); ++i) {
            const Rule& r = rules[i];
            table.AssignRow(static_cast<int>(i) + 1, {u"", r.find, r.repl, r.condition, r.status});
            if (r.find.empty()) table.SetCell(kFindColumn, static_cast<int>(i) + 1, u"");
        }
    }

    RuleTable table;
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
        if (tick.copy) h.clipboard.text = tick.copy;
        h.stopped = tick.stopped;
        h.engine.TimerTimer();
    }
    EXPECT_EQ(h.clipboard.writes, c.writes);
    EXPECT_EQ(h.engine.MClip, c.mclip);
    if (!c.writes.empty()) {
        EXPECT_EQ(h.clipboard.text, c.writes.back());
    }
}

const std::u16string kWhole = u"完全", kHead = u"先頭", kMiddle = u"途中";
const std::u16string kOn = u"有効", kOff = u"無効";

std::vector<Tick> Copies(std::initializer_list<std::u16string> texts) {
    std::vector<Tick> ticks;
    for (const auto& t : texts) ticks.push_back({t});
    return ticks;
}

INSTANTIATE_TEST_SUITE_P(
    Table, RewritePass,
    ::testing::Values(
        EngineCase{"head_whole_text", {{u"ab", u"X", kHead, kOn}}, Copies({u"ab"}), {u"X"}, u"X"},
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
    h.engine.TimerTimer();
    EXPECT_EQ(h.clipboard.text, u"X");
}

TEST(RewriteEngine, AFailedWriteStillSetsMClipAndTheNextTickRunsAFullPass) {
    Harness h({{u"a", u"b", u"先頭", u"有効"}, {u"b", u"c", u"先頭", u"有効"}});
    h.clipboard.text = u"aZ";
    // The read and the first write get the clipboard; the second write finds it held throughout.
    h.clipboard.openScript = {true, true, false, false, false, false, false};
    h.engine.TimerTimer();
    EXPECT_EQ(h.clipboard.text, u"bZ");
    EXPECT_EQ(h.engine.MClip, u"cZ");
    h.engine.TimerTimer();
    EXPECT_EQ(h.clipboard.writes, (std::vector<std::u16string>{u"bZ", u"cZ"}));
    EXPECT_EQ(h.engine.MClip, u"cZ");
}

TEST(RewriteEngine, AClipboardErrorEndsTheTickAndKeepsMClip) {
    Harness h({{u"a", u"b", u"先頭", u"有効"}, {u"b", u"c", u"先頭", u"有効"}});
    h.clipboard.text = u"aZ";
    h.clipboard.throwOnPut = true;
    EXPECT_THROW(h.engine.TimerTimer(), std::runtime_error);
    EXPECT_EQ(h.engine.MClip, u"aZ");
    EXPECT_FALSE(h.clipboard.isOpen);
}

// What another program does to the clipboard at one of our opens during a tick (1 = the read).
struct StaleCase {
    const char* name;
    std::vector<Rule> rules;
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
    h.engine.TimerTimer();
    EXPECT_EQ(h.clipboard.writes, c.writesFirstTick);
    h.clipboard.onOpen = nullptr;
    h.clipboard.writes.clear();
    h.engine.TimerTimer();
    EXPECT_EQ(h.clipboard.writes, c.writesNextTick);
    EXPECT_EQ(h.clipboard.text, c.clipboardAtEnd);
    EXPECT_EQ(h.engine.MClip, c.clipboardAtEnd);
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
    h.engine.TimerTimer();
    EXPECT_TRUE(h.clipboard.writes.empty());
    EXPECT_EQ(h.clipboard.text, u"mine");
    EXPECT_EQ(h.clipboard.opens, 4);
    EXPECT_EQ(h.sleeper.pauses, (std::vector<int>{100, 100}));
}

TEST(RewriteEngine, APrivateClipIsTakenAsSeenAndLeftWithItsFormats) {
    Harness h({{u"secret", u"X", u"完全", u"有効"}, {u"s", u"Y", u"先頭", u"有効"}});
    h.clipboard.Copy(u"secret", /*privateClip=*/true);
    h.engine.TimerTimer();
    h.engine.TimerTimer();
    EXPECT_TRUE(h.clipboard.writes.empty());
    EXPECT_EQ(h.engine.MClip, u"secret");
    EXPECT_EQ(h.clipboard.text, u"secret");
    EXPECT_TRUE(h.clipboard.isPrivate);

    // The next ordinary copy is rewritten as usual.
    h.clipboard.Copy(u"sun");
    h.engine.TimerTimer();
    EXPECT_EQ(h.clipboard.writes, (std::vector<std::u16string>{u"Yun"}));
}

TEST(RewriteEngine, LabelsComeFromTheWindow) {
    RuleTable table;
    InitialShape(table);
    table.AssignRow(1, {u"", u"a", u"b", u"head", u"有効"});
    FakeClipboard clipboard;
    FakeSleeper sleeper;
    const std::u16string labels[] = {u"whole", u"head", u"middle"};
    RewriteEngine engine(table, clipboard, sleeper,
                         {[] { return false; }, [&](int i) { return labels[i]; }});
    clipboard.text = u"ax";
    engine.TimerTimer();
    EXPECT_EQ(clipboard.text, u"bx");
}

}  // namespace
}  // namespace pomvane
