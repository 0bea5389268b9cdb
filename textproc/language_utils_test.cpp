/*
 * Checks both number-to-colour maps against fixed expectations. The checks cover wrapping past 5,
 * the negative cases and the bold-only typeface sets of the combined record.
 */
#include "textproc/language_utils.h"

#include <gtest/gtest.h>

namespace {

using namespace language_utils;
using my_types_mini::tct_background;
using my_types_mini::tct_selected_background;
using my_types_mini::tct_selected_text;
using my_types_mini::tct_text;

TEST(HitColours, ByNumberModFive) {
    struct Case {
        int32_t n;
        gfx::TColor text, selected_text, background, selected_background;
    };
    // Each case lists selected_text before background, unlike the table in language_utils.cpp.
    // Here 6 and 7 wrap to rows 1 and 2, and -1 and -5 must both give row 4.
    const Case cases[] = {
        {0, 0xFFFFFF, 0x006400, 0x006400, 0xFFFFFF},  {6, 0xF0FBFF, 0x8B0000, 0x8B0000, 0xF0FBFF},
        {7, 0xFFFFFF, 0xFFFFFF, 0x800080, 0x800080}, // white on purple, selected the same
        {3, 0xF0FBFF, 0x000080, 0x000080, 0xF0FBFF},  {4, 0xFFFFFF, 0x800000, 0x800000, 0xFFFFFF},
        {-1, 0xFFFFFF, 0x800000, 0x800000, 0xFFFFFF}, // negative: as 4
        {-5, 0xFFFFFF, 0x800000, 0x800000, 0xFFFFFF},
    };
    for (const Case& c : cases) {
        const auto r = SearchFoundColoursFromNumber(c.n);
        EXPECT_EQ(r.colours[tct_text], c.text) << c.n;
        EXPECT_EQ(r.colours[tct_selected_text], c.selected_text) << c.n;
        EXPECT_EQ(r.colours[tct_background], c.background) << c.n;
        EXPECT_EQ(r.colours[tct_selected_background], c.selected_background) << c.n;
        const auto withFaces = SearchFoundColoursAndFontStyleFromNumber(c.n);
        // The combined record must carry the very same colours that the plain call gives.
        EXPECT_EQ(withFaces.colourset.colours, r.colours);
        // The test expects the byte value 1 for a set holding only tf_bold.
        EXPECT_EQ(my_types_mini::TypefaceSetByte(withFaces.default_typeface), 1);
        EXPECT_EQ(my_types_mini::TypefaceSetByte(withFaces.highlight_typeface), 1);
    }
}

TEST(HitColours, TextColourByNumber) {
    EXPECT_EQ(TextColourFromNumber(1), 0xFF0000);
    EXPECT_EQ(TextColourFromNumber(7), 0x006400);
    EXPECT_EQ(TextColourFromNumber(3), 0x8B0000);
    EXPECT_EQ(TextColourFromNumber(4), 0xD30094);
    // 5 wraps to slot 0, and -2 also takes slot 0. Both then give the global style's base colour,
    // which this test expects to be 0.
    EXPECT_EQ(TextColourFromNumber(5), 0);
    EXPECT_EQ(TextColourFromNumber(-2), 0);
}

} // namespace
