// Drawing helpers of the list windows: gradient fills, the sort triangle and the period circle
// of heading cells, the geometry of timeline periods, text heights with a margin, a canvas's
// settings as a record, and scaling of lengths and font sizes given for 96 dots per inch.
// Every shape routine leaves the canvas's brush and pen as it found them.
#pragma once

#include <cstdint>

#include "gfx/canvas.h"
#include "gfx/colors.h"
#include "gfx/fonts.h"
#include "rtl/strings.h"

namespace gfx {

// A canvas's font and colours, as a list window keeps them per cell.
struct TCanvasSettings {
    rtl::String font_name;
    int32_t font_size = 0; // points
    TFontStyles font_style;
    TColor brush_colour = clWhite;
    TColor font_colour = clBlack;
    friend bool operator==(const TCanvasSettings&, const TCanvasSettings&) = default;
};

// The settings the canvas has now.
TCanvasSettings GetCanvasSettings(const TCanvas& canvas);

// Fills r with bands of colour running from startColour to endColour: top to bottom, or left
// to right when horizontal is set. steps is the number of bands (at least 1, at most one per
// pixel). A clear brush is not needed: the bands are solid fills.
void MyDrawGradient(TCanvas& canvas, TColor startColour, TColor endColour, bool horizontal,
                    const TRect& r, int32_t steps);

// The sort mark of a heading cell: a filled triangle at the right end of r, vertically centred,
// pointing up (ascending) or down (descending).
void ComputeTriangleAndDrawit(TCanvas& canvas, TColor colour, const TRect& r, bool descending);

// Marks period n (1 .. count) of a heading cell divided into count periods: a filled circle
// centred in the period's part of r, near its bottom. Nothing for n outside 1 .. count.
void ComputeCircleAndDrawit(TCanvas& canvas, TColor colour, int32_t n, const TRect& r,
                            int32_t count);

// The width of one of count equal periods across r; 0 when count < 1.
double PeriodPxWidth(const TRect& r, int32_t count);

// Period i (from 0) of periods periodWidth wide: its left and right edges as offsets from the
// cell's left edge (each rounded, halves to even, so neighbouring periods share an edge) and
// its width (right - left).
struct TPeriodRec {
    int32_t left_offset = 0;
    int32_t right_offset = 0;
    int32_t width = 0;
    friend bool operator==(const TPeriodRec&, const TPeriodRec&) = default;
};
TPeriodRec PeriodRec(int32_t i, double periodWidth);

// The height of s in the canvas's font plus one eighth of it (integer division), room for a
// line's spacing.
int32_t HeightOfAStringPlusOneEighth(TCanvas& canvas, std::u16string_view s);

// A length given for 96 dots per inch, scaled to ppi (rounded to nearest, a ppi below 1 counts
// as 96); the first form scales to the screen's pixels per inch.
int32_t DimensionScaledForDPI(int32_t n);
int32_t DimensionScaledForDPI(int32_t n, int32_t ppi);

// A font size in points for a screen of ppi pixels per inch and a monitor font scale:
// points * ppi / 96 * monitorScale (a ppi below 1 counts as 96). The caller rounds.
double SpecifiedFontScaled(double points, int32_t ppi, double monitorScale);

} // namespace gfx
