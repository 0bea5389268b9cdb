// Small canvas routines of the painters and grids: a line shortened with an ellipsis, a word
// centred over a width, the dead centre of a rectangle, text displacements and heights, file
// names shortened in the middle, and strings put down transparently in either direction.
#pragma once

#include <cstdint>

#include "gfx/bidimode.h"
#include "gfx/canvas.h"
#include "rtl/strings.h"

namespace RTL_and_LTR_Painting {

// Draws s on one line in R with R's right edge moved to R.Left + width, shortened with a path
// ellipsis when s is a path (it holds ":\" or "\\", or begins with "/"), else with an end
// ellipsis. The result is the height of the text drawn (0 when the font cannot be measured).
int32_t EllipsisOutputALine(gfx::TCanvas& DC, const rtl::String& s, const gfx::TRect& R,
                            int32_t width);
// Draws s at R.Top, centred between R.Left and R.Left + width; nothing when it cannot be
// measured.
void CentreOutputAWord(gfx::TCanvas& DC, const rtl::String& s, int32_t width, const gfx::TRect& R);
// The middle of R across; down, the top of a text of this height centred in R when R is at
// least twice as high, else R.Top.
gfx::TPoint ComputedRectDeadCentre(const gfx::TRect& R, int32_t height);
// n widths of "n" in the canvas's font (0 for n = 0).
int64_t ComputedTextDisplacement(gfx::TCanvas& Canvas, int32_t n);
// The height of "Yy" in the canvas's font.
int32_t ComputedTextHeight(gfx::TCanvas& Canvas);
// Fills R with the current brush and draws s flush right (4 pixels in from the side, and no
// further left than 4 pixels in from R.Left), shortened with a path ellipsis when too long.
void PutStringAsFilename(const gfx::TRect& R, gfx::TCanvas& Canvas, const rtl::String& s);
// With a clear brush, puts s down at pt and moves pt past it: rightwards for left to right;
// for right to left s ends at pt.X (a trailing space drawn on its own to the left of the
// rest). asFilename draws it with PutStringAsFilename in R instead.
void TransparentPutAString(gfx::TBiDiMode BiDi, const gfx::TRect& R, gfx::TCanvas& Canvas,
                           gfx::TPoint& pt, const rtl::String& s, bool asFilename);

} // namespace RTL_and_LTR_Painting
