#include "base/error_box_text.h"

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

}  // namespace
}  // namespace pomvane
