#include "ui/usable_sizes.h"

#include <gtest/gtest.h>

#include <climits>

namespace pomvane {
namespace {

struct LengthCase {
    int stored;
    int expected;
};

// The window works from 200 on and is designed at 708.
TEST(UsableWindowLength, TooSmallLengthsOpenAtTheDesignAndUsableOnesStayExactly) {
    const LengthCase cases[] = {
        {INT_MIN, 708}, {-1, 708},  {0, 708},   {1, 708},     {199, 708},
        {200, 200},     {201, 201}, {708, 708}, {2000, 2000}, {INT_MAX, INT_MAX},
    };
    for (const LengthCase& c : cases) {
        EXPECT_EQ(UsableWindowLength(c.stored, 200, 708), c.expected) << c.stored;
    }
}

}  // namespace
}  // namespace pomvane
