#include "ui/error_box.h"

#include <gtest/gtest.h>

#include <string>

namespace pomvane {
namespace {

struct TextCase {
    std::u16string message;
    std::u16string shown;
};

TEST(ErrorBoxText, AddsAFullStopWhenTheLastCodeUnitSortsAboveIt) {
    const TextCase cases[] = {
        {u"Cannot open file", u"Cannot open file."},
        {u"Done.", u"Done."},
        {u"Stop!", u"Stop!"},          // '!' sorts below '.'
        {u"trailing ", u"trailing "},  // so does a space
        {u"a-", u"a-"},                // '-' is the unit just below '.'
        {u"a/", u"a/."},               // '/' the unit just above
        {u"code 5", u"code 5."},
        {u"開けません", u"開けません."},
        {u"開けません。", u"開けません。."},  // the ideographic full stop is a different unit
        {u"", u""},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(ErrorBoxText(c.message), c.shown) << ::testing::PrintToString(c.message);
    }
}

TEST(ShowPlatformError, ShowsTheMessageUnderTheApplicationTitle) {
    struct Box : ErrorBoxPort {
        void ShowErrorBox(const std::u16string& t, const std::u16string& c) override {
            text = t;
            caption = c;
        }
        std::u16string text, caption;
    } box;
    ShowPlatformError(box, PlatformError(u"Invalid UTF-8"));
    EXPECT_EQ(box.text, u"Invalid UTF-8.");
    EXPECT_EQ(box.caption, u"Pomvane");
}

}  // namespace
}  // namespace pomvane
