// The Linux clipboard on a real X server, with a real second X client copying while a rewrite
// pass runs: the pass must never land on that copy.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <functional>
#include <string>

#include "other_x_client.h"
#include "rules/qt/clipboard_qt.h"
#include "rules/rewrite_engine.h"
#include "rules/rule.h"

namespace pomvane {
namespace {

class NoSleep : public SleepPort {
public:
    void Sleep(int) override {}
};

// The real clipboard, with a moment chosen for another program's copy: just before a given
// opening of the clipboard (1 is the tick's read, 2 and on the pass's writes), or just after the
// read has taken the text. No timing: the copy is made, and the server has made it, before the
// call that follows it goes on.
class CopyAtAMoment : public ClipboardPort {
public:
    CopyAtAMoment(ClipboardQt& real, std::function<void()> copy, int beforeOpen, bool afterRead)
        : real_(real), copy_(std::move(copy)), beforeOpen_(beforeOpen), afterRead_(afterRead) {}

    bool Open() override {
        if (++opens_ == beforeOpen_) copy_();
        return real_.Open();
    }
    void Close() override { real_.Close(); }
    bool HasText() override { return real_.HasText(); }
    std::u16string ReadText() override {
        std::u16string text = real_.ReadText();
        if (afterRead_) {
            afterRead_ = false;
            copy_();
        }
        return text;
    }
    void Empty() override { real_.Empty(); }
    void PutText(const std::u16string& text) override { real_.PutText(text); }
    bool IsPrivate() override { return real_.IsPrivate(); }
    std::uint32_t ChangeCount() override { return real_.ChangeCount(); }

private:
    ClipboardQt& real_;
    std::function<void()> copy_;
    int beforeOpen_;
    bool afterRead_;
    int opens_ = 0;
};

struct GuardCase {
    const char* name;
    int copyBeforeOpen;  // 0: at no opening
    bool copyAfterRead;
    const char* afterTick;  // the clipboard after the tick, as the next program reads it
    const char* afterNext;  // and after the following tick
};

void PrintTo(const GuardCase& c, std::ostream* os) { *os << c.name; }

class CopyDuringAPass : public ::testing::TestWithParam<GuardCase> {};

// Two rules that both fire on "cx", so the pass writes twice: "Cx", then "CY".
TEST_P(CopyDuringAPass, IsNeverOverwrittenAndIsRewrittenAtTheNextTick) {
    const GuardCase& c = GetParam();
    OtherXClient other;
    QGuiApplication::clipboard()->setText("cx");
    QCoreApplication::processEvents();

    const std::vector<Rule> rules = {
        {u"c", u"C", MatchKind::kHead, true}, {u"x", u"Y", MatchKind::kMiddle, true}, {}};
    ClipboardQt real;
    CopyAtAMoment clipboard(
        real, [&] { other.CopyAtLastChange("copied x"); }, c.copyBeforeOpen, c.copyAfterRead);
    NoSleep sleeper;
    RewriteEngine engine([&] { return rules; }, clipboard, sleeper, [] { return false; });

    // The pass runs without the event loop, as it does in the program.
    engine.Tick();
    QCoreApplication::processEvents();
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), c.afterTick);

    engine.Tick();
    QCoreApplication::processEvents();
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), c.afterNext);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CopyDuringAPass,
    ::testing::Values(
        // Nobody else copies: both writes land, each after our own last change.
        GuardCase{"no_copy", 0, false, "CY", "CY"},
        GuardCase{"between_the_read_and_the_first_write", 2, false, "copied x", "Copied Y"},
        GuardCase{"between_two_writes_of_the_pass", 3, false, "copied x", "Copied Y"},
        // X has no clipboard lock: a copy made while the read is under way must count as made
        // after it.
        GuardCase{"while_the_read_is_under_way", 0, true, "copied x", "Copied Y"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pomvane
