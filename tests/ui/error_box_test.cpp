/*
 * Checks that ShowPlatformError gives an ErrorBoxPort the error's message with a full stop added
 * as the text, and the application title as the caption.
 */
#include "ui/error_box.h"

#include <gtest/gtest.h>

#include <string>

namespace pomvane {
namespace {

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
