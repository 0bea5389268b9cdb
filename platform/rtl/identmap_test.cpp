/*
 * Tests both look-ups on a table that lists 10 twice, checking first-match order, untouched
 * outputs on a miss, and empty maps and names.
 */
#include "rtl/identmap.h"

#include <array>

#include <gtest/gtest.h>

namespace {

const std::array<rtl::TIdentMapEntry, 3> kMap{{
    {10, u"Ten"},
    {20, u"Twenty"},
    {10, u"Dix"},
}};

TEST(IdentMap, IntToIdentGivesTheFirstNameOfAValue) {
    rtl::String name = u"unchanged";
    EXPECT_TRUE(rtl::IntToIdent(10, name, kMap));
    EXPECT_EQ(name, u"Ten");
    name = u"unchanged";
    EXPECT_FALSE(rtl::IntToIdent(30, name, kMap));
    EXPECT_EQ(name, u"unchanged");
    EXPECT_FALSE(rtl::IntToIdent(10, name, {}));
}

TEST(IdentMap, IdentToIntIgnoresAsciiCase) {
    int32_t v = -1;
    EXPECT_TRUE(rtl::IdentToInt(u"tWENTY", v, kMap));
    EXPECT_EQ(v, 20);
    v = -1;
    // A trailing space makes this miss: only ASCII case is ignored, not blanks.
    EXPECT_FALSE(rtl::IdentToInt(u"Twenty ", v, kMap));
    EXPECT_EQ(v, -1);
    EXPECT_FALSE(rtl::IdentToInt(u"", v, kMap));
}

} // namespace
