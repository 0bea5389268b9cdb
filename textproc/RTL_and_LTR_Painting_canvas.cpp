/*
 * Provides small drawing helpers for the painters and grids: ellipsis output, centring, measuring,
 * and putting strings down in either writing direction. TransparentPutAString moves a pen point pt
 * in the reading direction, so that successive calls lay strings side by side. OutLeftAligned
 * makes pt.X always the left edge of the drawn text and then restores the canvas's own alignment.
 */
#include "textproc/RTL_and_LTR_Painting_canvas.h"

#include <algorithm>

namespace RTL_and_LTR_Painting {

namespace {

// A full path: a drive or network path as older lists stored them, or a path from the root.
bool LooksLikeAPath(const rtl::String& s) {
    // Examples: text holding ":\" or "\\", or "/home" through its first character, counts as a
    // path; an empty string does not.
    return s.find(u":\\") != rtl::String::npos || s.find(u"\\\\") != rtl::String::npos ||
           (!s.empty() && s[0] == u'/');
}

// Draws at x with left alignment whatever alignment the canvas had, which it keeps.
void OutLeftAligned(gfx::TCanvas& Canvas, int32_t x, int32_t y, const rtl::String& s) {
    // The pt.X arithmetic of the callers treats x as the text's left edge, so the alignment is
    // forced to left and top for the draw and the old one is put back afterwards.
    const uint32_t old = Canvas.SetTextAlign(gfx::TA_LEFT | gfx::TA_TOP);
    Canvas.TextOut(x, y, s);
    Canvas.SetTextAlign(old);
}

// PutStringAsFilename for s already measured as width pixels wide.
void PutMeasuredFilename(const gfx::TRect& R, gfx::TCanvas& Canvas, const rtl::String& s,
                         int32_t width) {
    Canvas.FillRect(R);
    gfx::TRect r = R;
    // Example: R from 0 to 200 and width 100 give Left = max(4, 96) = 96, ending 4 pixels from the
    // right. A width of 300 gives Left 4, and DT_PATH_ELLIPSIS shortens the text.
    r.Left = std::max(R.Left + 4, R.Right - width - 4);
    Canvas.DrawText(s, r, gfx::DT_SINGLELINE | gfx::DT_NOPREFIX | gfx::DT_PATH_ELLIPSIS);
}

} // namespace

int32_t EllipsisOutputALine(gfx::TCanvas& DC, const rtl::String& s, const gfx::TRect& R,
                            int32_t width) {
    gfx::TRect r = R;
    // Only width decides the right edge; R.Right is ignored.
    r.Right = R.Left + width;
    const uint32_t ellipsis = LooksLikeAPath(s) ? gfx::DT_PATH_ELLIPSIS : gfx::DT_END_ELLIPSIS;
    return DC.DrawText(s, r, gfx::DT_SINGLELINE | gfx::DT_NOPREFIX | ellipsis);
}

void CentreOutputAWord(gfx::TCanvas& DC, const rtl::String& s, int32_t width, const gfx::TRect& R) {
    gfx::TSize size;
    if (!DC.GetTextExtentPoint(s, size))
        return;
    // Example: width 100 and a text 40 wide start at R.Left + 30; a text wider than width starts
    // left of R.Left.
    DC.ExtTextOut(R.Left + (width - size.cx) / 2, R.Top, 0, nullptr, s);
}

gfx::TPoint ComputedRectDeadCentre(const gfx::TRect& R, int32_t height) {
    const int32_t h = R.Bottom - R.Top;
    // Example: R.Top 10 and R.Bottom 70 (h 60) with height 20 give 60 >= 40, so y = 10 + 20 = 30;
    // with h 30, y stays 10.
    return {R.Left + (R.Right - R.Left) / 2, h >= 2 * height ? R.Top + (h - height) / 2 : R.Top};
}

int64_t ComputedTextDisplacement(gfx::TCanvas& Canvas, int32_t n) {
    if (n == 0)
        return 0;
    // n is widened to 64 bits before multiplying, so a large n times the glyph width cannot
    // overflow int32.
    return static_cast<int64_t>(n) * Canvas.TextWidth(u"n");
}

int32_t ComputedTextHeight(gfx::TCanvas& Canvas) {
    return Canvas.TextHeight(u"Yy");
}

void PutStringAsFilename(const gfx::TRect& R, gfx::TCanvas& Canvas, const rtl::String& s) {
    PutMeasuredFilename(R, Canvas, s, Canvas.TextWidth(s));
}

void TransparentPutAString(gfx::TBiDiMode BiDi, const gfx::TRect& R, gfx::TCanvas& Canvas,
                           gfx::TPoint& pt, const rtl::String& s, bool asFilename) {
    Canvas.Brush.Style = gfx::bsClear;
    if (asFilename) {
        const int32_t w = Canvas.TextWidth(s);
        PutMeasuredFilename(R, Canvas, s, w);
        // pt moves by the full measured width, however much DrawText shortened the text inside R.
        pt.X += BiDi == gfx::bdLeftToRight ? w : -w;
        return;
    }
    if (BiDi == gfx::bdLeftToRight) {
        OutLeftAligned(Canvas, pt.X, pt.Y, s);
        pt.X += Canvas.TextWidth(s);
        return;
    }
    // For "abc " pt.X first moves left by the width of "abc", which is drawn there; then it moves
    // left by a space and the space is drawn left of "abc", at the visual end of a right-to-left
    // word. A lone space has size 1 and takes the plain path.
    if (s.size() > 1 && s.back() == u' ') {
        const rtl::String rest = s.substr(0, s.size() - 1);
        pt.X -= Canvas.TextWidth(rest);
        OutLeftAligned(Canvas, pt.X, pt.Y, rest);
        pt.X -= Canvas.TextWidth(u" ");
        OutLeftAligned(Canvas, pt.X, pt.Y, u" ");
        return;
    }
    // Moving first and then drawing makes the text end at the old pt.X.
    pt.X -= Canvas.TextWidth(s);
    OutLeftAligned(Canvas, pt.X, pt.Y, s);
}

} // namespace RTL_and_LTR_Painting
