/*
 * Checks that colours, named ones and plain hex values alike, turn into text and back unchanged.
 * Also checks that StringToColor reads names in any case, decimal numbers and "$" hex numbers, and
 * throws for anything else.
 */
#include "gfx/colors.h"

#include <gtest/gtest.h>

#include "rtl/exceptions.h"

namespace {

TEST(ColorTexts, NamesAndHexBothWays) {
    struct Case {
        gfx::TColor color;
        const char16_t* text;
    } cases[] = {
        {gfx::clRed, u"clRed"},         {gfx::clBlue, u"clBlue"},
        {gfx::clBtnFace, u"clBtnFace"}, {gfx::clNone, u"clNone"},
        {0x00123456, u"$00123456"},     {static_cast<gfx::TColor>(0xFF0000FFu), u"$FF0000FF"},
    };
    // Every case is checked in both directions.
    for (const Case& c : cases) {
        SCOPED_TRACE(rtl::StringToUtf8(c.text));
        EXPECT_EQ(gfx::ColorToString(c.color), c.text);
        EXPECT_EQ(gfx::StringToColor(c.text), c.color);
    }
}

TEST(ColorTexts, StringToColorReadsNumbersAndRejectsTheRest) {
    EXPECT_EQ(gfx::StringToColor(u"CLWHITE"), gfx::clWhite);
    // Red is the low byte, so 255 is clRed.
    EXPECT_EQ(gfx::StringToColor(u"255"), gfx::clRed);
    EXPECT_EQ(gfx::StringToColor(u"$FF00"), gfx::clLime);
    // "clRedd" matches no name and is not a number, so it throws; the empty string throws as well.
    for (const char16_t* bad : {u"", u"red", u"12ab", u"clRedd"})
        EXPECT_THROW(gfx::StringToColor(bad), rtl::EConvertError);
}

} // namespace
