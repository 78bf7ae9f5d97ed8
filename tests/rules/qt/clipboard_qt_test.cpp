/*
 * Tests ClipboardQt against Qt's application clipboard: whether a clip counts as private by its
 * password-manager hint, and how SetClipText and GetClipText write and read text through it. Each
 * test puts data on QGuiApplication::clipboard() directly, then checks what ClipboardQt reports.
 */
#include "rules/qt/clipboard_qt.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

#include "rules/clipboard_access.h"

namespace pomvane {
namespace {

class NoSleep : public SleepPort {
public:
    // Makes the waits between clipboard attempts return at once.
    void Sleep(int) override {}
};

struct HintCase {
    const char* name;
    const char* hint;  // nullptr: no hint format
    bool secret;
};

void PrintTo(const HintCase& c, std::ostream* os) { *os << c.name; }

class PasswordHintCases : public ::testing::TestWithParam<HintCase> {};

TEST_P(PasswordHintCases, OnlyTheSecretValueMarksAClipPrivate) {
    const HintCase& c = GetParam();
    // The clipboard takes ownership of the QMimeData passed to setMimeData, so it is never deleted
    // here.
    auto* clip = new QMimeData;
    clip->setText("pa55");
    if (c.hint != nullptr) clip->setData(kPasswordManagerHintType, c.hint);
    QGuiApplication::clipboard()->setMimeData(clip);
    // Only the value "secret" marks a clip private; a missing hint, another value or an empty
    // value do not.
    EXPECT_EQ(ClipboardQt().IsPrivate(), c.secret);
}

INSTANTIATE_TEST_SUITE_P(Table, PasswordHintCases,
                         ::testing::Values(HintCase{"no_hint", nullptr, false},
                                           HintCase{"secret", "secret", true},
                                           HintCase{"other_value", "public", false},
                                           HintCase{"empty_value", "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ClipboardQt, WritesTextAloneAndReadsUpToTheFirstNul) {
    ClipboardQt clipboard;
    NoSleep sleeper;
    auto* rich = new QMimeData;
    rich->setText("old");
    rich->setHtml("<b>old</b>");
    QGuiApplication::clipboard()->setMimeData(rich);

    ASSERT_TRUE(SetClipText(clipboard, sleeper, u"新しい"));
    const QMimeData* now = QGuiApplication::clipboard()->mimeData();
    // The write replaces the rich clip with plain text alone, so the HTML form is gone.
    EXPECT_FALSE(now->hasHtml());
    std::u16string text;
    ASSERT_TRUE(GetClipText(clipboard, sleeper, text));
    EXPECT_EQ(text, u"新しい");

    // The explicit length of 5 keeps the embedded NUL, and the read stops there, giving "ab".
    QGuiApplication::clipboard()->setText(QString::fromUtf16(u"ab\0cd", 5));
    ASSERT_TRUE(GetClipText(clipboard, sleeper, text));
    EXPECT_EQ(text, u"ab");

    // A clipboard without text gives none.
    QGuiApplication::clipboard()->clear();
    text = u"kept";
    // With no text on the clipboard the read fails and leaves the output string as it was.
    EXPECT_FALSE(GetClipText(clipboard, sleeper, text));
    EXPECT_EQ(text, u"kept");
}

}  // namespace
}  // namespace pomvane
