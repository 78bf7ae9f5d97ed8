#include "ui/clipboard_settle.h"

#include <gtest/gtest.h>

#include <vector>

#include "fakes/fake_clipboard.h"
#include "fakes/rule_source.h"
#include "rules/rewrite_engine.h"
#include "rules/rule.h"

namespace pomvane {
namespace {

using fakes::FakeClipboard;
using fakes::FakeSleeper;

class FakeOneShotTimer : public TimerPort {
public:
    bool running = false;
    std::vector<int> starts;
    void Start(int milliseconds) override {
        running = true;
        starts.push_back(milliseconds);
    }
    void Stop() override { running = false; }
};

TEST(ClipboardSettle, ABurstOfNotificationsGivesOneTickAfterTheLast) {
    FakeOneShotTimer timer;
    int ticks = 0;
    ClipboardSettle settle(timer, [&] { ++ticks; });
    settle.ClipboardChanged();
    settle.ClipboardChanged();
    settle.ClipboardChanged();
    EXPECT_EQ(timer.starts, (std::vector<int>{30, 30, 30}));  // each one starts the wait over
    EXPECT_EQ(ticks, 0);
    settle.SettleElapsed();
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(timer.running);
}

// The real wiring in small: the engine's own writes notify like anyone else's.
TEST(ClipboardSettle, OwnWritesBringOneQuietTickAndNoLoop) {
    // Its result again begins with its find text: a pass over our own result would grow it.
    const std::vector<Rule> rules = {{u"a", u"aa", MatchKind::kHead, true}, {}};
    FakeClipboard clipboard;
    FakeSleeper sleeper;
    RewriteEngine engine(fakes::PreparedEachPass(rules), clipboard, sleeper, [] { return false; });
    FakeOneShotTimer timer;
    int ticks = 0;
    ClipboardSettle settle(timer, [&] {
        ++ticks;
        engine.Tick();
    });
    clipboard.onChange = [&] { settle.ClipboardChanged(); };

    clipboard.Copy(u"ab");
    settle.ClipboardChanged();
    // Every expiry the timer has, as the message loop would deliver them.
    for (int guard = 0; timer.running && guard < 10; ++guard) settle.SettleElapsed();

    EXPECT_EQ(ticks, 2);  // the copy's tick, then the quiet tick our write brought
    EXPECT_EQ(clipboard.writes, (std::vector<std::u16string>{u"aab"}));
    // Read and write: the quiet tick finds the change count where our write left it.
    EXPECT_EQ(clipboard.opens, 2);
    EXPECT_FALSE(timer.running);
}

}  // namespace
}  // namespace pomvane
