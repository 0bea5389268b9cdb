/*
 * Converts colours to and from text, turns a colour into the RGB value that is painted, and does
 * the basic rectangle arithmetic. One name table is searched from the top in both directions:
 * names are matched before any number is parsed, and a colour is printed by its first entry. The
 * rectangle routines treat Right and Bottom as exclusive and use TRect::IsEmpty to tell an empty
 * rectangle.
 */
#include "gfx/colors.h"

#include <algorithm>
#include <array>

#include "rtl/numbers.h"

namespace gfx {

namespace {

// The classic light-theme values of the platform's system colour indices 0 to 30.
constexpr std::array<TColor, 31> kSystemColours = {
    0xC8C8C8, 0x000000, 0xD1B499, 0xDBCDBF, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000,
    0x000000, 0x000000, 0xB4B4B4, 0xFCF7F4, 0xABABAB, 0xFF9933, 0xFFFFFF, 0xF0F0F0,
    0xA0A0A0, 0x6D6D6D, 0x000000, 0x000000, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000,
    0xE1FFFF, 0x000000, 0xCC6600, 0xEAD1B9, 0xF2E4D7, 0xFF9933, 0xF0F0F0,
};

// One entry of the table that both ColorToString and StringToColor search.
struct TColorName {
    TColor Color;
    const char16_t* Name;
};

constexpr TColorName kColorNames[] = {
    {clBlack, u"clBlack"},
    {clMaroon, u"clMaroon"},
    {clGreen, u"clGreen"},
    {clOlive, u"clOlive"},
    {clNavy, u"clNavy"},
    {clPurple, u"clPurple"},
    {clTeal, u"clTeal"},
    {clGray, u"clGray"},
    {clSilver, u"clSilver"},
    {clRed, u"clRed"},
    {clLime, u"clLime"},
    {clYellow, u"clYellow"},
    {clBlue, u"clBlue"},
    {clFuchsia, u"clFuchsia"},
    {clAqua, u"clAqua"},
    {clWhite, u"clWhite"},
    {clScrollBar, u"clScrollBar"},
    {clBackground, u"clBackground"},
    {clActiveCaption, u"clActiveCaption"},
    {clInactiveCaption, u"clInactiveCaption"},
    {clMenu, u"clMenu"},
    {clWindow, u"clWindow"},
    {clWindowFrame, u"clWindowFrame"},
    {clMenuText, u"clMenuText"},
    {clWindowText, u"clWindowText"},
    {clCaptionText, u"clCaptionText"},
    {clActiveBorder, u"clActiveBorder"},
    {clInactiveBorder, u"clInactiveBorder"},
    {clAppWorkSpace, u"clAppWorkSpace"},
    {clHighlight, u"clHighlight"},
    {clHighlightText, u"clHighlightText"},
    {clBtnFace, u"clBtnFace"},
    {clBtnShadow, u"clBtnShadow"},
    {clGrayText, u"clGrayText"},
    {clBtnText, u"clBtnText"},
    {clInactiveCaptionText, u"clInactiveCaptionText"},
    {clBtnHighlight, u"clBtnHighlight"},
    {cl3DDkShadow, u"cl3DDkShadow"},
    {cl3DLight, u"cl3DLight"},
    {clInfoText, u"clInfoText"},
    {clInfoBk, u"clInfoBk"},
    {clNone, u"clNone"},
    {clDefault, u"clDefault"},
};

} // namespace

rtl::String ColorToString(TColor color) {
    for (const TColorName& n : kColorNames) {
        if (n.Color == color)
            return n.Name;
    }
    // An unnamed colour prints as eight hex digits: 0x00123456 gives "$00123456".
    return u"$" + rtl::IntToHex(color, 8);
}

TColor StringToColor(const rtl::String& s) {
    for (const TColorName& n : kColorNames) {
        // Names are matched in any letter case, so "CLWHITE" gives clWhite; only text that matches
        // no name goes on to be parsed as a number.
        if (rtl::SameText(s, n.Name))
            return n.Color;
    }
    return rtl::StrToInt(s);
}

TColor ColorToRGB(TColor c) {
    const uint32_t u = static_cast<uint32_t>(c);
    // A system colour uses its low byte as the index: clBtnFace (0xFF00000F) picks entry 15. An
    // index of 31 or more gives black.
    if ((u & 0xFF000000u) == 0xFF000000u) {
        const uint32_t index = u & 0xFFu;
        return index < kSystemColours.size() ? kSystemColours[index] : clBlack;
    }
    // Without this step, clNone (0x1FFFFFFF) would keep its low bytes 0xFFFFFF and paint white.
    if (c == clNone || c == clDefault)
        return clBlack;
    // Example: 0x12345678 paints as 0x345678.
    return static_cast<TColor>(u & 0x00FFFFFFu);
}

bool IntersectRect(TRect& out, const TRect& a, const TRect& b) {
    // For (0,0,10,10) and (5,5,20,20) this gives (5,5,10,10). For (0,0,5,5) and (10,0,20,5) it
    // gives Left 10 and Right 5, which is empty, so out becomes all zero.
    TRect r{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
            std::min(a.Bottom, b.Bottom)};
    if (r.IsEmpty()) {
        out = TRect{};
        return false;
    }
    out = r;
    return true;
}

bool UnionRect(TRect& out, const TRect& a, const TRect& b) {
    // An empty input is skipped rather than stretched over: (0,0,0,0) with (2,2,4,4) gives
    // (2,2,4,4), not (0,0,4,4).
    if (a.IsEmpty()) {
        out = b.IsEmpty() ? TRect{} : b;
    } else if (b.IsEmpty()) {
        out = a;
    } else {
        out = TRect{std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
                    std::max(a.Bottom, b.Bottom)};
    }
    // False only when both inputs are empty.
    return !out.IsEmpty();
}

// Both edges move by the same amount, so the width and height stay the same.
void OffsetRect(TRect& r, int32_t dx, int32_t dy) {
    r.Left += dx;
    r.Right += dx;
    r.Top += dy;
    r.Bottom += dy;
}

// Each side moves out by dx or dy, so (10,10,20,20) with 2 and 3 becomes (8,7,22,23). Negative
// values shrink the rectangle.
void InflateRect(TRect& r, int32_t dx, int32_t dy) {
    r.Left -= dx;
    r.Right += dx;
    r.Top -= dy;
    r.Bottom += dy;
}

} // namespace gfx
