/*
 * Checks the colour getters and record builders against literal expected values. Spot cases sample
 * single styles from many getters; a full-table test walks ordinals 0 to 12 of each per-style
 * getter plus 13 and 255 for the clamped last column; the record tests check the four colour
 * roles, their exchange for search hits, and the typeface bytes. Each case carries a name or its
 * style, so a failing expectation says which entry differed.
 */
#include "textproc/TMS_utils.h"

#include <gtest/gtest.h>

namespace {

using namespace TMS_utils;
using My_TMSStyleBase::TTMSStyle;
using my_types_mini::TMyCanvasColourRec;
using my_types_mini::TypefaceSetByte;

// Converts a plain int to the style type so the tables can list ordinals as numbers, including 13
// and 255.
TTMSStyle S(int n) {
    return static_cast<TTMSStyle>(n);
}

using TBaseColourFn = gfx::TColor (*)(TTMSStyle);

// One getter checked at one style; name is only streamed into the failure message.
struct SpotCase {
    const char* name;
    TBaseColourFn fn;
    int style;
    gfx::TColor expected;
};

// Mixes per-style and fixed getters; the deleted-background case at style 1 expects kBackground's
// ordinal-1 entry, which holds only while that getter forwards to the base background.
TEST(TMSBaseColours, SpotColoursByStyle) {
    const SpotCase cases[] = {
        {"background 0", &GetABaseTMSBackgroundColour, 0, 0xFDEADA},
        {"background 7", &GetABaseTMSBackgroundColour, 7, 0xFFFFFF},
        {"background 12", &GetABaseTMSBackgroundColour, 12, 0xD3D3D3},
        {"highlighted text 0", &GetABaseTMSHighlightedTextColour, 0, 0x800000},
        {"highlighted text 11", &GetABaseTMSHighlightedTextColour, 11, 0xFFFFFF},
        {"highlight background 4", &GetABaseTMSHighlightBackgroundColour, 4, 0xFFF8F8},
        {"gradient light 3", &GetABaseTMSGradientBackgroundLightColour, 3, 0xFFFFF0},
        {"gradient dark 12", &GetABaseTMSGradientBackgroundDarkColour, 12, 0x908070},
        {"button 2", &GetABaseTMSButtonColour, 2, 0x447A63},
        {"scroll text 6", &GetABaseTMSScrollTextColour, 6, 0x73391F},
        {"scroll text 8", &GetABaseTMSScrollTextColour, 8, 0xFFFFFF},
        {"scroll light 1", &GetABaseTMSScrollLightBackgroundColour, 1, 0xC1B6FF},
        {"scroll dark 4", &GetABaseTMSScrollDarkBackgroundColour, 4, 0xED9564},
        {"unused 6", &GetABaseTMSUnusedBackgroundColour, 6, 0xF0FFFF},
        {"contrast 1", &GetABaseTMSContrastBackgroundColour, 1, 0x008000},
        {"contrast 7", &GetABaseTMSContrastBackgroundColour, 7, 0x800080},
        {"text 5", &GetABaseTMSTextColour, 5, 0},
        {"deleted background follows style", &GetABaseTMSBackgroundColour_DELETED, 1, 0xCBC0FF},
        {"viewtext text is black", &GetABaseTMSTextColour_VIEWTEXT, 9, 0},
        {"main sort text", &GetABaseTMSTextColour_MAINSORT, 3, 0x000080},
        {"per-1000 blob", &GetABaseTMSColour_TIMELINE_PER1000LINEBLOB, 0, 0x82004B},
        {"unwanted text", &GetABaseTMSUNwantedTextColour, 12, 0x00D7FF},
    };
    for (const SpotCase& c : cases) {
        EXPECT_EQ(c.fn(S(c.style)), c.expected) << c.name;
    }
}

// The whole table of the per-style colours: ordinals 0 to 12, then the column of every higher
// ordinal (checked at 13 and 255).
TEST(TMSBaseColours, EveryStyleOfEveryPerStyleFunction) {
    // Must equal the kBtnFace used in the tables, so the last column of six rows compares equal.
    constexpr gfx::TColor kBtn = gfx::clBtnFace;
    // Holds the 14 expected colours of one getter, indexed by ordinal, with index 13 standing for
    // every higher ordinal.
    struct Row {
        const char* name;
        TBaseColourFn fn;
        gfx::TColor byStyle[14];
    };
    // These rows repeat the tables in TMS_utils.cpp entry for entry, so any table edit must be
    // mirrored here.
    const Row rows[] = {
        {"Background",
         &GetABaseTMSBackgroundColour,
         {0xFDEADA, 0xCBC0FF, 0xCFF0EA, 0xFFF8F0, 0xFDEADA, 0xF5F5F5, 0xFFF8F0, 0xFFFFFF, 0xC0C0C0,
          0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xD3D3D3, 0xFDEADA}},
        {"HighlightedText",
         &GetABaseTMSHighlightedTextColour,
         {0x800000, 0x000000, 0x000000, 0x000000, 0x000000, 0x800000, 0x000000, 0x000000, 0x000000,
          0x000000, 0x000000, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF}},
        {"HighlightBackground",
         &GetABaseTMSHighlightBackgroundColour,
         {0xFADAC4, 0xCBC0FF, 0x8CC0B1, 0xFFF8F0, 0xFFF8F8, 0xFADAC4, 0x7BEEFF, 0x7BEEFF, 0x7BEEFF,
          0x7BEEFF, 0x7BEEFF, 0xA9A9A9, 0xA9A9A9, 0xE0A57D}},
        {"GradientBackgroundLight",
         &GetABaseTMSGradientBackgroundLightColour,
         {0xFDEADA, 0xE1E4FF, 0xE4F0F2, 0xFFFFF0, 0xFDEADA, 0xFFFFFF, 0xFDEADA, 0xFFFFFF, 0xC0C0C0,
          0xF5F5F5, 0xF5F5F5, 0xF5F5F5, 0xC0C0C0, kBtn}},
        {"GradientBackgroundDark",
         &GetABaseTMSGradientBackgroundDarkColour,
         {0xFADAC4, 0xB469FF, 0x8CC0B1, 0xFDF0D7, 0xFADAC4, 0xC0C0C0, 0xFADAC4, 0xFAE6E6, 0x919191,
          0xDCDCDC, 0xDCDCDC, 0xDCDCDC, 0x908070, kBtn}},
        {"Button",
         &GetABaseTMSButtonColour,
         {0xE3B28D, 0xCBC0FF, 0x447A63, 0xFFF8F0, 0xFDEADA, 0xFFF8F0, 0xFADAC4, 0xFAE6E6, 0x919191,
          0xDCDCDC, 0xF5F5F5, 0xA9A9A9, 0x363636, kBtn}},
        {"ScrollText",
         &GetABaseTMSScrollTextColour,
         {0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x000000, 0x73391F, 0x000000, 0xFFFFFF,
          0x000000, 0x000000, 0x000000, 0x000000, 0x000000}},
        {"ScrollLightBackground",
         &GetABaseTMSScrollLightBackgroundColour,
         {0xFADAC4, 0xC1B6FF, 0xCFF0EA, 0xFFFFFF, 0xFFF8F0, 0xF3F3F3, 0xFFF8F0, 0xFFFFFF, 0xC0C0C0,
          0xF3F3F3, 0xF3F3F3, 0xF3F3F3, 0xF3F3F3, kBtn}},
        {"ScrollDarkBackground",
         &GetABaseTMSScrollDarkBackgroundColour,
         {0xDEC4B0, 0xCBC0FF, 0x008080, 0xFDF0D7, 0xED9564, 0xC0C0C0, 0xFDEADA, 0xEEEAE6, 0x4B4B4B,
          0xD3D3D3, 0xD3D3D3, 0xD3D3D3, 0xD3D3D3, kBtn}},
        {"UnusedBackground",
         &GetABaseTMSUnusedBackgroundColour,
         {0xFFF8F0, 0xE1E4FF, 0xE4F0F2, 0xFFFFFF, 0xFFF8F0, 0xFFF8F0, 0xF0FFFF, 0xF3F3F3, 0x808080,
          0xF3F3F3, 0xF3F3F3, 0xC0DCC0, 0x808080, kBtn}},
        {"ContrastBackground",
         &GetABaseTMSContrastBackgroundColour,
         {0x0000FF, 0x008000, 0x0000FF, 0x0000FF, 0x0000FF, 0x0000FF, 0x0000FF, 0x800080, 0x000000,
          0x000000, 0x000000, 0x000000, 0x000000, 0x0000FF}},
    };
    for (const Row& r : rows) {
        // Ordinals 0 to 12 map one-to-one onto the row; 13 and 255 below both read byStyle[13],
        // which checks the clamp at its first value and at a distant one.
        for (int style = 0; style <= 12; ++style) {
            EXPECT_EQ(r.fn(S(style)), r.byStyle[style]) << r.name << " style " << style;
        }
        EXPECT_EQ(r.fn(S(13)), r.byStyle[13]) << r.name << " style 13";
        EXPECT_EQ(r.fn(S(255)), r.byStyle[13]) << r.name << " style 255";
    }
    // Selected text of style 5 is navy, as in style 0, in the standard record too.
    EXPECT_EQ(StyleStandardColours(S(5)).colours[my_types_mini::tct_selected_text], 0x800000);
}

// Every ordinal above 12 gives the colour of the last column.
TEST(TMSBaseColours, OrdinalsAbove12AllGiveTheLastColumn) {
    // Restates only the last column of each getter in a separate test, so a change to the clamp
    // fails here even when the full-table rows are edited alongside the tables.
    struct AboveCase {
        TBaseColourFn fn;
        gfx::TColor expected;
    };
    const AboveCase cases[] = {
        {&GetABaseTMSBackgroundColour, 0xFDEADA},
        {&GetABaseTMSHighlightedTextColour, 0xFFFFFF},
        {&GetABaseTMSHighlightBackgroundColour, 0xE0A57D},
        {&GetABaseTMSGradientBackgroundLightColour, gfx::clBtnFace},
        {&GetABaseTMSGradientBackgroundDarkColour, gfx::clBtnFace},
        {&GetABaseTMSButtonColour, gfx::clBtnFace},
        {&GetABaseTMSScrollTextColour, 0},
        {&GetABaseTMSScrollLightBackgroundColour, gfx::clBtnFace},
        {&GetABaseTMSScrollDarkBackgroundColour, gfx::clBtnFace},
        {&GetABaseTMSUnusedBackgroundColour, gfx::clBtnFace},
        {&GetABaseTMSContrastBackgroundColour, 0x0000FF},
    };
    for (const AboveCase& c : cases) {
        EXPECT_EQ(c.fn(S(13)), c.expected);
        EXPECT_EQ(c.fn(S(255)), c.expected);
    }
    // Pins the raw value of gfx::clBtnFace, so a change in that constant shows up here rather than
    // only as shifted table expectations.
    EXPECT_EQ(static_cast<uint32_t>(gfx::clBtnFace), 0xFF00000Fu);
}

TEST(TMSStandardColours, PlainAndViewerSets) {
    // Style 0 traces as: text from the base text getter, selected text from the highlighted-text
    // table, background 0xFDEADA from the background table, selected background 0xFADAC4 from the
    // highlight-background table.
    const TMyCanvasColourRec plain = StyleStandardColours(S(0));
    EXPECT_EQ(plain.colours[my_types_mini::tct_text], 0);
    EXPECT_EQ(plain.colours[my_types_mini::tct_selected_text], 0x800000);
    EXPECT_EQ(plain.colours[my_types_mini::tct_background], 0xFDEADA);
    EXPECT_EQ(plain.colours[my_types_mini::tct_selected_background], 0xFADAC4);
    // Viewer and plain records agree because the viewer getters forward to the base ones.
    EXPECT_EQ(StyleStandardColoursViewtext(S(0)).colours, plain.colours);

    const auto withFaces = StyleStandardColoursAndTypeface(S(11));
    EXPECT_EQ(withFaces.colourset.colours, StyleStandardColours(S(11)).colours);
    // A plain record carries no typefaces, read back as byte 0.
    EXPECT_EQ(TypefaceSetByte(withFaces.default_typeface), 0);
    EXPECT_EQ(TypefaceSetByte(withFaces.highlight_typeface), 0);
    EXPECT_EQ(StyleStandardColoursAndTypefaceViewtext(S(11)).colourset.colours,
              StyleStandardColoursViewtext(S(11)).colours);
}

TEST(TMSStandardColours, SearchSetsSwapTheRolesAndAreBold) {
    // Style 11 has differing text and selected text and differing background and selected
    // background, so an exchange left out would fail; both search builders share the expectations
    // because the viewer colours equal the plain ones.
    for (const auto& search : {SearchStandardColoursAndTypeface(S(11)),
                               SearchStandardColoursAndTypefaceViewText(S(11))}) {
        EXPECT_EQ(search.colourset.colours[my_types_mini::tct_text], 0xFFFFFF);
        EXPECT_EQ(search.colourset.colours[my_types_mini::tct_selected_text], 0);
        EXPECT_EQ(search.colourset.colours[my_types_mini::tct_background], 0xA9A9A9);
        EXPECT_EQ(search.colourset.colours[my_types_mini::tct_selected_background], 0xFFFFFF);
        // Byte 1 is what the test expects for the set holding tf_bold alone.
        EXPECT_EQ(TypefaceSetByte(search.default_typeface), 1);
        EXPECT_EQ(TypefaceSetByte(search.highlight_typeface), 1);
    }
}

} // namespace
