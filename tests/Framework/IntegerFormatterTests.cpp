/*
 * Checks the short integer format through one table of values and expected strings. Values below
 * 1000, negatives included, stay plain digits. Larger ones keep at most three significant digits,
 * cut rather than rounded and without trailing zeros, followed by a K, M or B in a smaller
 * rich-text size.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "IntegerFormatter.h"

using namespace Vorad;

namespace {

const std::string K = "<size=85%>K</size>";
const std::string M = "<size=85%>M</size>";
const std::string B = "<size=85%>B</size>";

TEST(IntegerFormatter, FormatToShort) {
    struct Case {
        int value;
        std::string expected;
    };
    const Case cases[] = {
        {0, "0"},
        {999, "999"},
        {-5, "-5"},
        {-1500, "-1500"},
        {INT_MIN, "-2147483648"}, // negatives stay plain however large
        {1000, "1" + K},
        {1234, "1.23" + K},
        {1239, "1.23" + K}, // truncated, never rounded up
        {1200, "1.2" + K},
        {1150, "1.14" + K}, // 1.15 is just below itself in double precision
        {12345, "12.3" + K},
        {12999, "12.9" + K},
        {99999, "99.9" + K},
        {123456, "123" + K},
        {999999, "999" + K},
        {1000000, "1" + M},
        {1050000, "1.05" + M},
        {25000000, "25" + M},
        {999999999, "999" + M},
        {1000000000, "1" + B},
        {INT_MAX, "2.14" + B},
    };
    // All cases share this loop, so the value is printed to tell which one failed.
    for (const Case& c : cases) EXPECT_EQ(IntegerFormatter::FormatToShort(c.value), c.expected) << c.value;
}

} // namespace
