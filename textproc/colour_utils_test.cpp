/*
 * Checks the colour routines against worked values: the contrast threshold, the round-down in
 * MixColors, web names both ways, the first-match and nearest rules on a small table, and the
 * shape of MyColourArray. The last test and the style test depend on the state set up at load,
 * before any test runs.
 */
#include "textproc/colour_utils.h"

#include <array>
#include <set>

#include <gtest/gtest.h>

#include "textproc/My_TMSStyleBase.h"

namespace {

using namespace colour_utils;

// Reads the global as set at load, before any test could change it.
TEST(MyTMSStyleBase, StyleIsSevenAtLoad) {
    EXPECT_EQ(My_TMSStyleBase::Global_TMSStyle, 7);
}

TEST(ContrastingTextColour, ByBrightness) {
    struct Case {
        gfx::TColor c;
        gfx::TColor expected;
    };
    // Each case sits at an edge: 0x808080 and 0x7F7F7F fall on either side of 0.5, clBtnFace takes
    // the negative branch, and clNone shows that bits above the low three bytes are ignored.
    const Case cases[] = {
        {0x808080, gfx::clBlack}, // 1 - 128/255 is just below 0.5
        {0x7F7F7F, gfx::clWhite},       {0, gfx::clWhite},
        {gfx::clBtnFace, gfx::clWhite},                           // system colours are negative
        {0xFFFFFF, gfx::clBlack},       {0x0000FF, gfx::clWhite}, // red is dark by weight
        {0x00FFFF, gfx::clBlack},                                 // yellow is light
        {gfx::clNone, gfx::clBlack},                              // only the low bytes count
    };
    for (const Case& k : cases) {
        EXPECT_EQ(GetContrastingTextColour(k.c), k.expected) << std::hex << k.c;
    }
}

TEST(MixColors, ChannelsDividedBy256) {
    struct Case {
        gfx::TColor c1;
        gfx::TColor c2;
        uint8_t alpha;
        gfx::TColor expected;
    };
    // For 0x0000FF with 0xFF0000 at 128: red is 255*128/256 = 127 (0x7F), blue is 255*127/256 =
    // 126 (0x7E), and green is 0.
    const Case cases[] = {
        {0xFFFFFF, 0xFFFFFF, 128, 0xFEFEFE},
        {0x804020, 0x000000, 255, 0x7F3F1F}, // c1 scaled by 255/256, rounded down
        {0xFFFFFF, 0x102030, 0, 0x0F1F2F},   // c2 scaled likewise
        {0x0000FF, 0xFF0000, 128, 0x7E007F}, // 255 * 128 and 255 * 127, each div 256
        {gfx::clBtnFace, 0, 255, 0x00000E},  // system colours are not resolved
    };
    for (const Case& k : cases) {
        EXPECT_EQ(MixColors(k.c1, k.c2, k.alpha), k.expected) << std::hex << k.c1 << " " << k.c2;
    }
}

TEST(WebColourNames, BothWays) {
    EXPECT_EQ(WebColourToName(0x3C14DC), u"Crimson");
    EXPECT_EQ(WebColourToName(0x123457), u"Black");
    EXPECT_EQ(NameToWebColour(u"crimson"), 0x3C14DC);
    EXPECT_EQ(NameToWebColour(u"NoSuchColour"), 0);
    // NameToWebColour adds the prefix itself, so a name that already carries it finds nothing.
    EXPECT_EQ(NameToWebColour(u"clWebCrimson"), 0);
}

TEST(NamedColours, LookUpsInAnArray) {
    // The green value appears twice so that the look-ups can show they take the first match.
    const std::array<rtl::TIdentMapEntry, 4> arr{{
        {0x000000, u"Black"},
        {0xFFFFFF, u"White"},
        {0x00FF00, u"Lime"},
        {0x00FF00, u"Green again"},
    }};
    EXPECT_EQ(NameOfAMyColourArrayColour(0x00FF00, arr), u"Lime");
    EXPECT_EQ(NameOfAMyColourArrayColour(0x0000FF, arr), u"");
    EXPECT_EQ(ColourOfAMyColourArrayName(u"white", arr), 0xFFFFFF);
    EXPECT_EQ(ColourOfAMyColourArrayName(u"Grey", arr), gfx::clNone);

    EXPECT_EQ(NearestColourIndex(0x00FF00, arr), 2); // present twice: the first
    // 0x010101 is 3 from black and 3 * 254² = 193548 from white.
    EXPECT_EQ(NearestColourIndex(0x010101, arr), 0); // nearer black than white
    // The two green entries are at the same distance, so the earlier one wins.
    EXPECT_EQ(NearestColourIndex(0x10F010, arr), 2); // nearest of two equal: the first
    EXPECT_EQ(NearestColourIndex(0xFEFEFE, arr), 1);
    EXPECT_EQ(NearestColourIndex(0x808080, {}), -1);
}

// The web part is found by counting back from the end, since the TMS part has a known size.
TEST(NamedColours, MyColourArrayIsWebColoursThenTheSystemsOwn) {
    ASSERT_GE(MyColourArray.size(), TMS_colours().size());
    const size_t webPart = MyColourArray.size() - TMS_colours().size();
    std::set<int32_t> webValues;
    for (size_t i = 0; i < webPart; ++i) {
        EXPECT_NE(MyColourArray[i].Value, 0xF0FAFF);
        // substr(0, 5) is exactly the length of "clWeb".
        EXPECT_NE(MyColourArray[i].Name.substr(0, 5), u"clWeb");
        // set::insert reports false for a value already seen, which catches a duplicate the build
        // should have dropped.
        EXPECT_TRUE(webValues.insert(MyColourArray[i].Value).second) << "value held twice";
    }
    // The count is the number of distinct values in gfx::WebNamedColors, less the skipped one.
    EXPECT_EQ(webPart, 137u); // every web colour but $F0FAFF
    EXPECT_EQ(MyColourArray[0].Name, u"AliceBlue");
    for (size_t i = 0; i < TMS_colours().size(); ++i) {
        EXPECT_EQ(MyColourArray[webPart + i].Value, TMS_colours()[i].Value);
        EXPECT_EQ(MyColourArray[webPart + i].Name, TMS_colours()[i].Name);
    }
    EXPECT_EQ(TMS_colours()[0].Name, u"VLightOlive");
    EXPECT_EQ(TMS_colours()[17].Value, 0xFDF0D7);
    // The name's hyphen is matched as it stands; only the case differs.
    EXPECT_EQ(ColourOfAMyColourArrayName(u"grey-blue", MyColourArray), 0x73391F);
}

} // namespace
