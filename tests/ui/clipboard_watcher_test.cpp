#include "ui/clipboard_watcher.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "fakes/fake_clipboard.h"
#include "fakes/fake_main_window_view.h"
#include "fakes/rule_source.h"

namespace pomvane {
namespace {

// The watcher over a fake clipboard, with two rules that both fire on "abc": the whole-text rule
// writes "X", then the head rule, which still sees "abc", writes "Yc".
class ClipboardWatcherTest : public ::testing::Test {
public:
    ClipboardWatcherTest()
        : watcher({clipboard, sleeper, tickTimer, settleTimer, view, view},
                  fakes::PreparedEachPass(kRules), kClipboardSettleMs) {}

    // Another program's copy, then the tick that sees it.
    void CopyAndTick(const std::u16string& text, bool privateClip = false) {
        clipboard.Copy(text, privateClip);
        watcher.OnTick();
    }

    inline static const std::vector<Rule> kRules = {{u"abc", u"X", MatchKind::kWhole, true},
                                                    {u"ab", u"Y", MatchKind::kHead, true}};
    fakes::FakeClipboard clipboard;
    fakes::FakeSleeper sleeper;
    fakes::FakeTimer tickTimer;
    fakes::FakeTimer settleTimer;
    fakes::FakeMainWindowView view;
    ClipboardWatcher watcher;
};

TEST_F(ClipboardWatcherTest, TakingBackRestoresTheTextFromBeforeThePassOnceAndLeavesItAlone) {
    EXPECT_FALSE(watcher.CanTakeBack());
    CopyAndTick(u"abc");
    ASSERT_EQ(clipboard.text, u"Yc");
    EXPECT_TRUE(watcher.CanTakeBack());

    watcher.TakeBack();
    EXPECT_EQ(clipboard.text, u"abc");
    EXPECT_FALSE(watcher.CanTakeBack());
    // The restored text counts as seen: no rule rewrites it, however often the clipboard is read.
    watcher.OnTick();
    watcher.OnClipboardChanged();
    watcher.OnSettleElapsed();
    watcher.TakeBack();
    EXPECT_EQ(clipboard.text, u"abc");
    EXPECT_EQ(clipboard.writes, (std::vector<std::u16string>{u"X", u"Yc", u"abc"}));
    EXPECT_TRUE(view.errorBoxes.empty());
}

struct AfterRewrite {
    const char* name;
    std::function<void(ClipboardWatcherTest&)> step;
};

void PrintTo(const AfterRewrite& c, std::ostream* os) { *os << c.name; }

class NothingToTakeBack : public ClipboardWatcherTest,
                          public ::testing::WithParamInterface<AfterRewrite> {};

TEST_P(NothingToTakeBack, AfterARewriteOnceTheClipboardNoLongerHoldsItsResult) {
    CopyAndTick(u"abc");
    ASSERT_TRUE(watcher.CanTakeBack());
    GetParam().step(*this);
    EXPECT_FALSE(watcher.CanTakeBack());
    const std::u16string left = clipboard.text.value_or(u"");
    const std::size_t writes = clipboard.writes.size();
    watcher.TakeBack();
    EXPECT_EQ(clipboard.text.value_or(u""), left);
    EXPECT_EQ(clipboard.writes.size(), writes);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, NothingToTakeBack,
    ::testing::Values(
        AfterRewrite{"a_newer_copy_not_yet_read",
                     [](ClipboardWatcherTest& t) { t.clipboard.Copy(u"other"); }},
        AfterRewrite{"a_newer_copy_read", [](ClipboardWatcherTest& t) { t.CopyAndTick(u"other"); }},
        // The same text as the result, but a copy of its own: no longer the rewrite's.
        AfterRewrite{"a_copy_of_the_result", [](ClipboardWatcherTest& t) { t.CopyAndTick(u"Yc"); }},
        AfterRewrite{"a_private_clip",
                     [](ClipboardWatcherTest& t) { t.CopyAndTick(u"abc", /*privateClip=*/true); }},
        // Resuming does not bring back what the pause let go.
        AfterRewrite{"stopped_and_resumed",
                     [](ClipboardWatcherTest& t) {
                         t.watcher.SetStopped(true);
                         t.watcher.SetStopped(false);
                     }},
        AfterRewrite{"the_program_ends", [](ClipboardWatcherTest& t) { t.watcher.Stop(); }},
        AfterRewrite{"taken_back", [](ClipboardWatcherTest& t) { t.watcher.TakeBack(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClipboardWatcherTest, ACopyThatLandsAsTheTakeBackWritesIsKept) {
    CopyAndTick(u"abc");
    clipboard.onOpen = [](fakes::FakeClipboard& c) {
        c.onOpen = nullptr;
        c.Copy(u"newer");
    };
    watcher.TakeBack();
    EXPECT_EQ(clipboard.text, u"newer");
    EXPECT_FALSE(watcher.CanTakeBack());
}

TEST_F(ClipboardWatcherTest, StoppingShowsThePausedSignAndLeavesCopiesAsTheyAre) {
    watcher.SetStopped(true);
    EXPECT_TRUE(view.paused);
    CopyAndTick(u"abc");
    EXPECT_FALSE(watcher.CanTakeBack());
    watcher.SetStopped(false);
    EXPECT_FALSE(view.paused);
    watcher.OnTick();
    EXPECT_EQ(clipboard.text, u"abc");
    EXPECT_TRUE(clipboard.writes.empty());
}

}  // namespace
}  // namespace pomvane
