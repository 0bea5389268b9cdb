/*
 * Maps a search word's number to the colours that mark its hits, and to a plain text colour. The
 * hit colours come from a fixed five-row table and are copied into a colour record; the typeface
 * variant wraps that record with both typeface sets holding only tf_bold. The text colour uses a
 * second table, except for slot 0, which takes the current global style's base text colour.
 */
#include "textproc/language_utils.h"

#include <array>

#include "textproc/My_TMSStyleBase.h"
#include "textproc/TMS_utils.h"

namespace language_utils {

namespace {

struct THitColours {
    gfx::TColor text;
    gfx::TColor background;
    gfx::TColor selected_text;
    gfx::TColor selected_background;
};

// Each row is in field order: text, background, selected text, selected background.
constexpr std::array<THitColours, 5> kHitColours{{
    {0xFFFFFF, 0x006400, 0x006400, 0xFFFFFF},
    {0xF0FBFF, 0x8B0000, 0x8B0000, 0xF0FBFF},
    {0xFFFFFF, 0x800080, 0xFFFFFF, 0x800080},
    {0xF0FBFF, 0x000080, 0x000080, 0xF0FBFF},
    {0xFFFFFF, 0x800000, 0x800000, 0xFFFFFF},
}};

constexpr std::array<gfx::TColor, 5> kTextColours{0, 0xFF0000, 0x006400, 0x8B0000, 0xD30094};

} // namespace

my_types_mini::TMyCanvasColourRec SearchFoundColoursFromNumber(int32_t n) {
    // In C++, n % 5 keeps the sign of n, so -1 would give -1, outside the table. Every negative n
    // is sent to row 4 instead, -5 included, even though -5 % 5 is 0.
    const THitColours& c = kHitColours[n < 0 ? 4 : n % 5];
    my_types_mini::TMyCanvasColourRec r;
    r.colours[my_types_mini::tct_text] = c.text;
    r.colours[my_types_mini::tct_selected_text] = c.selected_text;
    r.colours[my_types_mini::tct_background] = c.background;
    r.colours[my_types_mini::tct_selected_background] = c.selected_background;
    return r;
}

my_types_mini::TMyCanvasColourRecAndTypeface SearchFoundColoursAndFontStyleFromNumber(int32_t n) {
    my_types_mini::TMyCanvasColourRecAndTypeface r;
    r.colourset = SearchFoundColoursFromNumber(n);
    r.default_typeface = my_types_mini::Ttypeface_Set{my_types_mini::tf_bold};
    r.highlight_typeface = my_types_mini::Ttypeface_Set{my_types_mini::tf_bold};
    return r;
}

gfx::TColor TextColourFromNumber(int32_t n) {
    // A negative n lands in slot 0, the style colour, as does any multiple of 5. For example, 7
    // gives 2 and 10 gives 0.
    const int32_t k = n < 0 ? 0 : n % 5;
    if (k == 0) {
        return TMS_utils::GetABaseTMSTextColour(My_TMSStyleBase::Global_TMSStyle);
    }
    return kTextColours[k];
}

} // namespace language_utils
