/*
 * Draws a cell's text with a clear brush at a running point that moves in the writing direction,
 * or, for a file name, right-aligns it in the cell with a path ellipsis and leaves the point where
 * it was.
 */
#include "textproc/RTL_and_LTR_Painting_put.h"

#include <algorithm>

#include "textproc/RTL_and_LTR_Painting_chunks.h"

namespace RTL_and_LTR_Painting {

void PutStringAsFilename(const gfx::TRect& R, gfx::TCanvas& Canvas, const rtl::String& s) {
    Canvas.FillRect(R);
    gfx::TRect r = R;
    // The text starts 4 pixels in from the right edge, but never closer than 4 pixels to the left
    // edge: with 5-pixel characters, "a.txt" in a 100-pixel cell starts at 71, while a name wider
    // than the cell starts at 4 and is shortened.
    r.Left = std::max(R.Left + 4, R.Right - Canvas.TextWidth(s) - 4);
    Canvas.DrawText(s, r, gfx::DT_PATH_ELLIPSIS | gfx::DT_SINGLELINE | gfx::DT_NOPREFIX);
}

void TransparentPutAString(gfx::TBiDiMode BiDi, const gfx::TRect& R, gfx::TCanvas& Canvas,
                           gfx::TPoint& pt, const rtl::String& s, bool asFilename) {
    Canvas.Brush.Style = gfx::bsClear;
    if (asFilename) {
        PutStringAsFilename(R, Canvas, s);
        return;
    }
    if (!IsRightToLeft(BiDi)) {
        Canvas.TextOut(pt.X, pt.Y, s);
        pt.X += Canvas.TextWidth(s);
        return;
    }
    // Right to left, a trailing space is drawn on its own to the left of the rest: "ab " at 190
    // gives "ab" at 180 and " " at 175.
    const bool trailingSpace = !s.empty() && s.back() == u' ';
    const rtl::String rest = trailingSpace ? s.substr(0, s.size() - 1) : s;
    pt.X -= Canvas.TextWidth(rest);
    Canvas.TextOut(pt.X, pt.Y, rest);
    if (trailingSpace) {
        pt.X -= Canvas.TextWidth(u" ");
        Canvas.TextOut(pt.X, pt.Y, u" ");
    }
}

} // namespace RTL_and_LTR_Painting
