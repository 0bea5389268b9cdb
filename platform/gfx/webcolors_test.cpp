/*
 * Tests the web colour table: its size, its name prefix, its value range and that values are
 * distinct, then one lookup from value to name and one from name to value.
 */
#include "gfx/webcolors.h"

#include <set>

#include <gtest/gtest.h>

namespace {

TEST(WebNamedColors, HoldsOneNamedEntryPerColour) {
    const auto table = gfx::WebNamedColors();
    ASSERT_EQ(table.size(), 138u);
    std::set<int32_t> values;
    for (const rtl::TIdentMapEntry& e : table) {
        EXPECT_EQ(e.Name.substr(0, 5), u"clWeb");
        // The top byte must be zero, so every value fits the $00BBGGRR layout.
        EXPECT_EQ(static_cast<uint32_t>(e.Value) >> 24, 0u);
        values.insert(e.Value);
    }
    EXPECT_EQ(values.size(), table.size());
}

TEST(WebNamedColors, ValuesAreBlueGreenRed) {
    rtl::String name;
    ASSERT_TRUE(rtl::IntToIdent(0xF0FAFF, name, gfx::WebNamedColors()));
    EXPECT_EQ(name, u"clWebFloralWhite");
    int32_t v = 0;
    ASSERT_TRUE(rtl::IdentToInt(u"clWebCrimson", v, gfx::WebNamedColors()));
    EXPECT_EQ(v, 0x3C14DC);
}

} // namespace
