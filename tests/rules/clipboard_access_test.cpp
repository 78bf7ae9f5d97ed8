/*
 * Tests the clipboard read and write helpers against the in-memory clipboard. A table of cases
 * sets the text on the clipboard and how many opens are refused. The parameterised test then
 * checks the result, the number of opens, that every open is closed, and the 100 ms pauses between
 * attempts. A separate test checks that an exception while placing text still closes the clipboard
 * and passes out.
 */
#include "rules/clipboard_access.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "fakes/fake_clipboard.h"

namespace pomvane {
namespace {

using fakes::FakeClipboard;
using fakes::FakeSleeper;

// `opens` is the expected count of opens and of closes alike; `pauses` is the expected count of
// 100 ms sleeps.
struct RetryCase {
    const char* name;
    bool write;
    std::optional<std::u16string> onClipboard;
    int refusedOpens;
    bool succeeds;
    int opens;
    int pauses;
};

// Lets the test framework show a failing case by its name rather than its bytes.
void PrintTo(const RetryCase& c, std::ostream* os) { *os << c.name; }

class ClipboardRetries : public ::testing::TestWithParam<RetryCase> {};

TEST_P(ClipboardRetries, TryFiveTimesAndCloseAfterEveryAttempt) {
    const RetryCase& c = GetParam();
    FakeClipboard clipboard;
    FakeSleeper sleeper;
    clipboard.text = c.onClipboard;
    clipboard.refuseOpens = c.refusedOpens;

    bool ok = false;
    std::u16string read = u"untouched";
    if (c.write) {
        ok = SetClipText(clipboard, sleeper, u"new");
        // A failed write must leave the old text, so the expected text follows `ok`.
        EXPECT_EQ(clipboard.text, ok ? std::optional<std::u16string>(u"new") : c.onClipboard);
    } else {
        ok = GetClipText(clipboard, sleeper, read);
        EXPECT_EQ(read, ok ? c.onClipboard.value() : u"untouched");
    }
    EXPECT_EQ(ok, c.succeeds);
    EXPECT_EQ(clipboard.opens, c.opens);
    EXPECT_EQ(clipboard.closes, c.opens);
    EXPECT_FALSE(clipboard.isOpen);
    EXPECT_EQ(sleeper.pauses, std::vector<int>(c.pauses, 100));
}

// read_busy_throughout expects five refused opens, five opens and five pauses, so a pause follows
// even the last attempt. read_no_text expects one open and one pause: missing text ends the read
// without another open.
INSTANTIATE_TEST_SUITE_P(
    Table, ClipboardRetries,
    ::testing::Values(RetryCase{"read_free", false, u"abc", 0, true, 1, 0},
                      RetryCase{"read_empty_text", false, u"", 0, true, 1, 0},
                      RetryCase{"read_busy_three_times", false, u"abc", 3, true, 4, 3},
                      RetryCase{"read_busy_four_times", false, u"abc", 4, true, 5, 4},
                      RetryCase{"read_busy_throughout", false, u"abc", 5, false, 5, 5},
                      RetryCase{"read_no_text", false, std::nullopt, 0, false, 1, 1},
                      RetryCase{"read_busy_then_no_text", false, std::nullopt, 2, false, 3, 3},
                      RetryCase{"write_free", true, u"old", 0, true, 1, 0},
                      RetryCase{"write_busy_three_times", true, u"old", 3, true, 4, 3},
                      RetryCase{"write_busy_throughout", true, u"old", 5, false, 5, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ClipboardAccess, AnErrorFromTheClipboardLayerStillClosesAndPassesOut) {
    FakeClipboard clipboard;
    FakeSleeper sleeper;
    clipboard.text = u"old";
    clipboard.throwOnPut = true;
    EXPECT_THROW(SetClipText(clipboard, sleeper, u"new"), std::runtime_error);
    EXPECT_EQ(clipboard.opens, 1);
    EXPECT_FALSE(clipboard.isOpen);
    EXPECT_FALSE(clipboard.text.has_value());  // emptied before the failing put
    EXPECT_TRUE(sleeper.pauses.empty());
}

}  // namespace
}  // namespace pomvane
