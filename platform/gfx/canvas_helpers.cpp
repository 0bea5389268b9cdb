/*
 * Implements the list-window drawing helpers on top of TCanvas's public state and primitives. Each
 * shape routine first saves the brush and pen in a SavedBrushAndPen, then sets its own colours,
 * works out its geometry from r and issues FillRect, Polygon or Ellipse. The keeper puts the brush
 * and pen back when the routine returns. The period circle takes its placement from PeriodPxWidth
 * and PeriodRec, and its size limit from DimensionScaledForDPI, which reads the screen's pixels
 * per inch on each call.
 */
#include "gfx/canvas_helpers.h"

#include <algorithm>
#include <cstdlib>

#include "rtl/keep_value.h"
#include "rtl/numbers.h"
#include "ui/application.h"

namespace gfx {

namespace {

// Restores the brush and pen when a shape routine returns.
struct SavedBrushAndPen {
    explicit SavedBrushAndPen(TCanvas& c) : brush(c.Brush), pen(c.Pen) {}
    rtl::TKeepValue<TBrush> brush;
    rtl::TKeepValue<TPen> pen;
};

// The brush and pen get the same colour, so the one-pixel solid outline matches the fill; the
// callers restore both through SavedBrushAndPen.
void SolidShapeColour(TCanvas& canvas, TColor colour) {
    canvas.Brush.Color = colour;
    canvas.Brush.Style = bsSolid;
    canvas.Pen.Color = colour;
    canvas.Pen.Width = 1;
    canvas.Pen.Style = psSolid;
}

// The channel k of n steps (0 .. n - 1) from a to b.
uint8_t Blend(uint8_t a, uint8_t b, int32_t k, int32_t n) {
    // With a single step there is no second end to reach, and n - 1 would divide by zero.
    // Otherwise k = n - 1 gives b exactly: 0 to 90 over n = 4 gives 0, 30, 60 and 90, with the
    // integer division truncating toward zero.
    if (n <= 1)
        return a;
    return static_cast<uint8_t>(a + (static_cast<int32_t>(b) - a) * k / (n - 1));
}

} // namespace

TCanvasSettings GetCanvasSettings(const TCanvas& canvas) {
    TCanvasSettings s;
    s.font_name = canvas.Font.Name;
    // The size is recorded in points, and the brush colour as set, without ColorToRGB.
    s.font_size = canvas.Font.Size();
    s.font_style = canvas.Font.Style;
    s.brush_colour = canvas.Brush.Color;
    s.font_colour = canvas.Font.Color;
    return s;
}

void MyDrawGradient(TCanvas& canvas, TColor startColour, TColor endColour, bool horizontal,
                    const TRect& r, int32_t steps) {
    if (r.IsEmpty())
        return;
    const int32_t extent = horizontal ? r.Width() : r.Height();
    // Clamping keeps at least one band and at most one per pixel, so no band is empty; a steps of
    // 0 makes one band in startColour.
    const int32_t n = std::clamp(steps, 1, extent);
    const TColor from = ColorToRGB(startColour);
    const TColor to = ColorToRGB(endColour);
    SavedBrushAndPen saved(canvas);
    canvas.Brush.Style = bsSolid;
    for (int32_t k = 0; k < n; ++k) {
        // Both edges are 64-bit products divided by n, so neighbouring bands share an edge and the
        // last band ends at extent: 11 pixels in 2 bands give 0..5 and 5..11.
        const int32_t a = static_cast<int32_t>(static_cast<int64_t>(extent) * k / n);
        const int32_t b = static_cast<int32_t>(static_cast<int64_t>(extent) * (k + 1) / n);
        canvas.Brush.Color = RGB(Blend(GetRValue(from), GetRValue(to), k, n),
                                 Blend(GetGValue(from), GetGValue(to), k, n),
                                 Blend(GetBValue(from), GetBValue(to), k, n));
        if (horizontal)
            canvas.FillRect(Rect(r.Left + a, r.Top, r.Left + b, r.Bottom));
        else
            canvas.FillRect(Rect(r.Left, r.Top + a, r.Right, r.Top + b));
    }
}

void ComputeTriangleAndDrawit(TCanvas& canvas, TColor colour, const TRect& r, bool descending) {
    // a: half the base and the height of the triangle; the cell keeps a margin of a on the right.
    const int32_t a = std::min(r.Width(), r.Height()) / 4;
    // A cell under 4 pixels in width or height gives a = 0 and draws nothing.
    if (a < 1)
        return;
    const int32_t cx = r.Right - 2 * a;
    // For r = (0, 0, 100, 20): a = 5, cx = 90, top = 8 and bottom = 13.
    const int32_t top = (r.Top + r.Bottom) / 2 - a / 2;
    const int32_t bottom = top + a;
    SavedBrushAndPen saved(canvas);
    SolidShapeColour(canvas, colour);
    if (descending)
        canvas.Polygon({Point(cx - a, top), Point(cx + a, top), Point(cx, bottom)});
    else
        canvas.Polygon({Point(cx - a, bottom), Point(cx + a, bottom), Point(cx, top)});
}

void ComputeCircleAndDrawit(TCanvas& canvas, TColor colour, int32_t n, const TRect& r,
                            int32_t count) {
    if (count < 1 || n < 1 || n > count || r.IsEmpty())
        return;
    const TPeriodRec p = PeriodRec(n - 1, PeriodPxWidth(r, count));
    // The diameter is at least 2, even when the period is narrower. It is at most the period width
    // less 2, a third of the height, and 8 scaled for the screen. For r = (100, 0, 200, 40), count
    // 4 and n 3 at 96 ppi, the period is 50..75, d = 8 and left = 158, so the ellipse is 158..166
    // by 30..38.
    const int32_t d =
        std::max(2, std::min({p.width - 2, r.Height() / 3, DimensionScaledForDPI(8)}));
    const int32_t left = r.Left + p.left_offset + (p.width - d) / 2;
    const int32_t bottom = r.Bottom - 2;
    SavedBrushAndPen saved(canvas);
    SolidShapeColour(canvas, colour);
    canvas.Ellipse(left, bottom - d, left + d, bottom);
}

double PeriodPxWidth(const TRect& r, int32_t count) {
    if (count < 1)
        return 0.0;
    return static_cast<double>(r.Width()) / count;
}

TPeriodRec PeriodRec(int32_t i, double periodWidth) {
    TPeriodRec p;
    // Each absolute edge is rounded, rather than rounded widths being added, so neighbouring
    // periods share an edge and the last period ends at the cell's width: 100 / 3 gives 0..33,
    // 33..67 and 67..100.
    p.left_offset = static_cast<int32_t>(rtl::Round(i * periodWidth));
    p.right_offset = static_cast<int32_t>(rtl::Round((i + 1.0) * periodWidth));
    p.width = p.right_offset - p.left_offset;
    return p;
}

int32_t HeightOfAStringPlusOneEighth(TCanvas& canvas, std::u16string_view s) {
    const int32_t h = canvas.TextHeight(s);
    return h + h / 8;
}

int32_t DimensionScaledForDPI(int32_t n) {
    return DimensionScaledForDPI(n, ui::Screen().PixelsPerInch);
}

int32_t DimensionScaledForDPI(int32_t n, int32_t ppi) {
    // 96 is the identity, and a ppi below 1 also leaves n unscaled.
    if (ppi < 1 || ppi == 96)
        return n;
    // For 7 at 120: 840 + 48 = 888, and 888 / 96 = 9. For -5 at 144: -(720 + 48) / 96 = -8.
    const int64_t v = static_cast<int64_t>(n) * ppi;
    // Rounded to nearest, halves away from zero, for negative lengths too.
    const int64_t q = (std::llabs(v) + 48) / 96;
    return static_cast<int32_t>(v < 0 ? -q : q);
}

double SpecifiedFontScaled(double points, int32_t ppi, double monitorScale) {
    if (ppi < 1)
        ppi = 96;
    // For 10 points at 144 ppi and a scale of 1.25: 10 * 1.5 * 1.25 = 18.75.
    return points * ppi / 96.0 * monitorScale;
}

} // namespace gfx
