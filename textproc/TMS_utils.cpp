/*
 * Supplies the base colour of each painted element for a colour style and assembles the standard
 * four-colour records and colour-plus-typeface records handed to painters. Per-style colours come
 * from constant tables indexed by the style ordinal through Pick, which sends every ordinal above
 * 12 to one shared last entry. Many element getters simply forward to the base background or base
 * text getter, so a table edit moves them together; the rest return one fixed colour whatever the
 * style. The record builders call the getters, and the search variants then exchange the selected
 * and unselected roles and set bold typefaces.
 */
#include "textproc/TMS_utils.h"

#include <array>

namespace TMS_utils {

namespace {

using my_types_mini::TMyCanvasColourRec;
using my_types_mini::TMyCanvasColourRecAndTypeface;

// One colour per style ordinal 0 to 12, then the colour of every higher ordinal.
using TStyleColumn = std::array<gfx::TColor, 14>;

// Last-column entry of six of the tables; the tests pin its raw value.
constexpr gfx::TColor kBtnFace = gfx::clBtnFace;

// Each table needs exactly 14 entries in ordinal order; a shorter initialiser would
// value-initialise the missing tail entries without complaint, and the tests compare every entry.
constexpr TStyleColumn kBackground{0xFDEADA, 0xCBC0FF, 0xCFF0EA, 0xFFF8F0, 0xFDEADA,
                                   0xF5F5F5, 0xFFF8F0, 0xFFFFFF, 0xC0C0C0, 0xFFFFFF,
                                   0xFFFFFF, 0xFFFFFF, 0xD3D3D3, 0xFDEADA};
// Entries written as 0 equal the base text colour, so in those styles the standard record's
// selected text matches its ordinary text.
constexpr TStyleColumn kHighlightedText{0x800000, 0, 0, 0, 0,        0x800000, 0,
                                        0,        0, 0, 0, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
constexpr TStyleColumn kHighlightBackground{0xFADAC4, 0xCBC0FF, 0x8CC0B1, 0xFFF8F0, 0xFFF8F8,
                                            0xFADAC4, 0x7BEEFF, 0x7BEEFF, 0x7BEEFF, 0x7BEEFF,
                                            0x7BEEFF, 0xA9A9A9, 0xA9A9A9, 0xE0A57D};
constexpr TStyleColumn kGradientLight{0xFDEADA, 0xE1E4FF, 0xE4F0F2, 0xFFFFF0, 0xFDEADA,
                                      0xFFFFFF, 0xFDEADA, 0xFFFFFF, 0xC0C0C0, 0xF5F5F5,
                                      0xF5F5F5, 0xF5F5F5, 0xC0C0C0, kBtnFace};
constexpr TStyleColumn kGradientDark{0xFADAC4, 0xB469FF, 0x8CC0B1, 0xFDF0D7, 0xFADAC4,
                                     0xC0C0C0, 0xFADAC4, 0xFAE6E6, 0x919191, 0xDCDCDC,
                                     0xDCDCDC, 0xDCDCDC, 0x908070, kBtnFace};
constexpr TStyleColumn kButton{0xE3B28D, 0xCBC0FF, 0x447A63, 0xFFF8F0, 0xFDEADA,
                               0xFFF8F0, 0xFADAC4, 0xFAE6E6, 0x919191, 0xDCDCDC,
                               0xF5F5F5, 0xA9A9A9, 0x363636, kBtnFace};
// Only ordinals 6 and 8 have a non-zero scroll text colour.
constexpr TStyleColumn kScrollText{0, 0, 0, 0, 0, 0, 0x73391F, 0, 0xFFFFFF, 0, 0, 0, 0, 0};
constexpr TStyleColumn kScrollLight{0xFADAC4, 0xC1B6FF, 0xCFF0EA, 0xFFFFFF, 0xFFF8F0,
                                    0xF3F3F3, 0xFFF8F0, 0xFFFFFF, 0xC0C0C0, 0xF3F3F3,
                                    0xF3F3F3, 0xF3F3F3, 0xF3F3F3, kBtnFace};
constexpr TStyleColumn kScrollDark{0xDEC4B0, 0xCBC0FF, 0x008080, 0xFDF0D7, 0xED9564,
                                   0xC0C0C0, 0xFDEADA, 0xEEEAE6, 0x4B4B4B, 0xD3D3D3,
                                   0xD3D3D3, 0xD3D3D3, 0xD3D3D3, kBtnFace};
constexpr TStyleColumn kUnused{0xFFF8F0, 0xE1E4FF, 0xE4F0F2, 0xFFFFFF, 0xFFF8F0,
                               0xFFF8F0, 0xF0FFFF, 0xF3F3F3, 0x808080, 0xF3F3F3,
                               0xF3F3F3, 0xC0DCC0, 0x808080, kBtnFace};
constexpr TStyleColumn kContrast{0x0000FF, 0x008000, 0x0000FF, 0x0000FF, 0x0000FF,
                                 0x0000FF, 0x0000FF, 0x800080, 0,        0,
                                 0,        0,        0,        0x0000FF};

// Clamps the index rather than rejecting it: ordinals 0 to 12 read their own entry and every
// higher ordinal reads index 13, so style 255 returns the same as style 13.
constexpr gfx::TColor Pick(const TStyleColumn& column, TTMSStyle style) {
    return column[style < 13 ? style : 13];
}

// Argument order is text, selected text, background, selected background; Swapped relies on this
// order to exchange the roles.
TMyCanvasColourRec ColourRec(gfx::TColor text, gfx::TColor selectedText, gfx::TColor background,
                             gfx::TColor selectedBackground) {
    TMyCanvasColourRec r;
    r.colours[my_types_mini::tct_text] = text;
    r.colours[my_types_mini::tct_selected_text] = selectedText;
    r.colours[my_types_mini::tct_background] = background;
    r.colours[my_types_mini::tct_selected_background] = selectedBackground;
    return r;
}

// Leaves both typeface sets at the record's default, which the tests read back as byte 0.
TMyCanvasColourRecAndTypeface Plain(const TMyCanvasColourRec& colours) {
    TMyCanvasColourRecAndTypeface r;
    r.colourset = colours;
    return r;
}

// For style 11 the set text 0, selected text 0xFFFFFF, background 0xFFFFFF, selected background
// 0xA9A9A9 becomes text 0xFFFFFF, selected text 0, background 0xA9A9A9, selected background
// 0xFFFFFF.
TMyCanvasColourRecAndTypeface Swapped(const TMyCanvasColourRec& c) {
    using namespace my_types_mini;
    TMyCanvasColourRecAndTypeface r;
    r.colourset = ColourRec(c.colours[tct_selected_text], c.colours[tct_text],
                            c.colours[tct_selected_background], c.colours[tct_background]);
    // Assigns a one-element set, replacing whatever the record held, so tf_bold is the only
    // member.
    r.default_typeface = Ttypeface_Set{tf_bold};
    r.highlight_typeface = Ttypeface_Set{tf_bold};
    return r;
}

} // namespace

// Ignores the style, so every getter that forwards here is style-independent too.
gfx::TColor GetABaseTMSTextColour(TTMSStyle) {
    return gfx::clBlack;
}
gfx::TColor GetABaseTMSBackgroundColour(TTMSStyle style) {
    return Pick(kBackground, style);
}
gfx::TColor GetABaseTMSHighlightedTextColour(TTMSStyle style) {
    return Pick(kHighlightedText, style);
}
gfx::TColor GetABaseTMSHighlightBackgroundColour(TTMSStyle style) {
    return Pick(kHighlightBackground, style);
}
gfx::TColor GetABaseTMSGradientBackgroundLightColour(TTMSStyle style) {
    return Pick(kGradientLight, style);
}
gfx::TColor GetABaseTMSGradientBackgroundDarkColour(TTMSStyle style) {
    return Pick(kGradientDark, style);
}
gfx::TColor GetABaseTMSButtonColour(TTMSStyle style) {
    return Pick(kButton, style);
}
gfx::TColor GetABaseTMSScrollTextColour(TTMSStyle style) {
    return Pick(kScrollText, style);
}
gfx::TColor GetABaseTMSScrollLightBackgroundColour(TTMSStyle style) {
    return Pick(kScrollLight, style);
}
gfx::TColor GetABaseTMSScrollDarkBackgroundColour(TTMSStyle style) {
    return Pick(kScrollDark, style);
}
gfx::TColor GetABaseTMSUnusedBackgroundColour(TTMSStyle style) {
    return Pick(kUnused, style);
}
gfx::TColor GetABaseTMSContrastBackgroundColour(TTMSStyle style) {
    return Pick(kContrast, style);
}

// These backgrounds forward to the base background instead of holding their own values, so an edit
// to kBackground changes all of them at once; the test of the deleted background at style 1
// depends on this.
gfx::TColor GetABaseTMSColour_CLOUD_WORD_BACKGROUND(TTMSStyle style) {
    return GetABaseTMSBackgroundColour(style);
}
gfx::TColor GetABaseTMSColour_CLOUD_BACKGROUND(TTMSStyle style) {
    return GetABaseTMSBackgroundColour(style);
}
gfx::TColor GetABaseTMSBackgroundColour_TAGS(TTMSStyle style) {
    return GetABaseTMSBackgroundColour(style);
}
gfx::TColor GetABaseTMSBackgroundColour_SEARCHWORD(TTMSStyle style) {
    return GetABaseTMSBackgroundColour(style);
}
gfx::TColor GetABaseTMSBackgroundColour_MAINSORT(TTMSStyle style) {
    return GetABaseTMSBackgroundColour(style);
}
gfx::TColor GetABaseTMSBackgroundColour_SECONDSORT(TTMSStyle style) {
    return GetABaseTMSBackgroundColour(style);
}
gfx::TColor GetABaseTMSBackgroundColour_THIRDSORT(TTMSStyle style) {
    return GetABaseTMSBackgroundColour(style);
}
gfx::TColor GetABaseTMSBackgroundColour_CONTEXTWORD(TTMSStyle style) {
    return GetABaseTMSBackgroundColour(style);
}
gfx::TColor GetABaseTMSBackgroundColour_DELETED(TTMSStyle style) {
    return GetABaseTMSBackgroundColour(style);
}
gfx::TColor GetABaseTMSBackgroundColour_MOSTFREQUENT(TTMSStyle style) {
    return GetABaseTMSBackgroundColour(style);
}
gfx::TColor GetABaseTMSBackgroundColour_VIEWTEXT(TTMSStyle style) {
    return GetABaseTMSBackgroundColour(style);
}

gfx::TColor GetABaseTMSColour_CLOUD_WORD(TTMSStyle style) {
    return GetABaseTMSTextColour(style);
}
gfx::TColor GetABaseTMSTextColour_VIEWTEXT(TTMSStyle style) {
    return GetABaseTMSTextColour(style);
}

// Values that coincide, such as 0x000080 for main-sort text, keyword text and the year divider,
// are separate literals, so changing one leaves the others as they are.
gfx::TColor GetABaseTMSTextColour_TAGS(TTMSStyle) {
    return 0x808080;
}
gfx::TColor GetABaseTMSTextColour_SEARCHWORD(TTMSStyle) {
    return 0xFF0000;
}
gfx::TColor GetABaseTMSTextColour_MAINSORT(TTMSStyle) {
    return 0x000080;
}
gfx::TColor GetABaseTMSTextColour_SECONDSORT(TTMSStyle) {
    return 0x006400;
}
gfx::TColor GetABaseTMSTextColour_THIRDSORT(TTMSStyle) {
    return 0xD30094;
}
gfx::TColor GetABaseTMSTextColour_CONTEXTWORD(TTMSStyle) {
    return 0x3C14DC;
}
gfx::TColor GetABaseTMSTextColour_DELETED(TTMSStyle) {
    return 0x696969;
}
gfx::TColor GetABaseTMSTextColour_MOSTFREQUENT(TTMSStyle) {
    return 0x0000FF;
}
gfx::TColor GetABaseTMSColour_CLOUD_SHAPE(TTMSStyle) {
    return 0x0000FF;
}
gfx::TColor GetABaseTMSTextColour_VIEWTEXT_KWS(TTMSStyle) {
    return 0x000080;
}
gfx::TColor GetABaseTMSBackgroundColour_VIEWTEXT_KWS(TTMSStyle) {
    return 0xCDFAFF;
}
gfx::TColor GetABaseTMSColour_PLOTLINE(TTMSStyle) {
    return 0xA9A9A9;
}
gfx::TColor GetABaseTMSColour_PLOT_OVERSPILL_LINE(TTMSStyle) {
    return 0x800080;
}
gfx::TColor GetABaseTMSColour_RULER(TTMSStyle) {
    return 0xC0C0C0;
}
gfx::TColor GetABaseTMSColour_TIMELINE_HITS_LINE(TTMSStyle) {
    return 0x008000;
}
gfx::TColor GetABaseTMSColour_TIMELINE_HITS_BLOB(TTMSStyle) {
    return 0x008000;
}
gfx::TColor GetABaseTMSColour_TIMELINE_HITS_PEAK_BLOB(TTMSStyle) {
    return 0x0000FF;
}
gfx::TColor GetABaseTMSColour_TIMELINE_PER1000LINEBLOB(TTMSStyle) {
    return 0x82004B;
}
gfx::TColor GetABaseTMSColour_TIMELINE_QUANTITY_BLOB(TTMSStyle) {
    return 0xC0C0C0;
}
gfx::TColor GetABaseTMSColour_TIMELINE_QUANTITY_OUTLINE(TTMSStyle) {
    return 0xC0C0C0;
}
gfx::TColor GetABaseTMSColour_TIMELINE_QUANTITY_FILL(TTMSStyle) {
    return 0xC0C0C0;
}
gfx::TColor GetABaseTMSColour_TIMELINE_QUANTITY_PEAK_FILL(TTMSStyle) {
    return 0x00FFFF;
}
gfx::TColor GetABaseTMSColour_TIMELINE_YEAR_DIVIDER(TTMSStyle) {
    return 0x000080;
}
gfx::TColor GetABaseTMSColour_TIMELINE_HORIZ_DIVIDER(TTMSStyle) {
    return 0xC0C0C0;
}
gfx::TColor GetABaseTMSColour_SORT_TRIANGLE(TTMSStyle) {
    return 0x0000FF;
}
gfx::TColor GetABaseTMSColour_WONT_FIT(TTMSStyle) {
    return 0x800080;
}
gfx::TColor GetABaseTMSUNwantedTextColour(TTMSStyle) {
    return 0x00D7FF;
}
gfx::TColor GetABaseTMSUNWantedBackgroundColour(TTMSStyle) {
    return 0x006400;
}

// Pairs the style-independent base text with three table lookups, so the text slot is the same in
// every style while the other three vary.
TMyCanvasColourRec StyleStandardColours(TTMSStyle style) {
    return ColourRec(GetABaseTMSTextColour(style), GetABaseTMSHighlightedTextColour(style),
                     GetABaseTMSBackgroundColour(style),
                     GetABaseTMSHighlightBackgroundColour(style));
}

// Because the viewer text and background getters forward to the base ones, this yields the same
// record as StyleStandardColours; the tests check that equality at style 0.
TMyCanvasColourRec StyleStandardColoursViewtext(TTMSStyle style) {
    return ColourRec(GetABaseTMSTextColour_VIEWTEXT(style), GetABaseTMSHighlightedTextColour(style),
                     GetABaseTMSBackgroundColour_VIEWTEXT(style),
                     GetABaseTMSHighlightBackgroundColour(style));
}

// Builds the colours first, then wraps them; the wrapper changes no colour.
TMyCanvasColourRecAndTypeface StyleStandardColoursAndTypeface(TTMSStyle style) {
    return Plain(StyleStandardColours(style));
}

TMyCanvasColourRecAndTypeface StyleStandardColoursAndTypefaceViewtext(TTMSStyle style) {
    return Plain(StyleStandardColoursViewtext(style));
}

// Swapping happens after the per-style lookup, so search hits take any table change to the
// highlight colours as their ordinary colours.
TMyCanvasColourRecAndTypeface SearchStandardColoursAndTypeface(TTMSStyle style) {
    return Swapped(StyleStandardColours(style));
}

TMyCanvasColourRecAndTypeface SearchStandardColoursAndTypefaceViewText(TTMSStyle style) {
    return Swapped(StyleStandardColoursViewtext(style));
}

} // namespace TMS_utils
