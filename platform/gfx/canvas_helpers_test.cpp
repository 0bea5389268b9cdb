/*
 * Checks the drawing helpers against a recording canvas. Each helper draws onto a TRecordingCanvas
 * whose metafile keeps one op per primitive, with the brush, pen, rectangle or points in force,
 * and the tests compare those ops. The fixture sets a brush and pen unlike any a routine sets, so
 * ExpectStateKept can show that a routine put them back. The geometry and scaling tests call the
 * pure functions directly, and one of them briefly changes the screen's pixels per inch, which is
 * process-wide.
 */
#include "gfx/canvas_helpers.h"

#include <gtest/gtest.h>

#include "gfx/metafile.h"
#include "ui/application.h"

namespace gfx {
namespace {

class CanvasHelpersTest : public ::testing::Test {
protected:
    // The yellow brush and the aqua pen three pixels wide differ from what the routines set, so a
    // routine that left its own state behind would show.
    CanvasHelpersTest() : canvas(meta, 400, 300) {
        canvas.Font.Name = u"Fixed Test";
        canvas.Font.SetHeight(-16);
        canvas.Brush.Color = clYellow;
        canvas.Pen.Color = clAqua;
        canvas.Pen.Width = 3;
    }
    // The brush and pen the fixture set, as every shape routine must leave them.
    void ExpectStateKept() const {
        EXPECT_EQ(canvas.Brush, (TBrush{clYellow, bsSolid}));
        EXPECT_EQ(canvas.Pen, (TPen{clAqua, 3, psSolid}));
    }
    TMetafile meta;
    TRecordingCanvas canvas;
};

TEST_F(CanvasHelpersTest, GradientBandsRunFromStartToEndColourAndCoverTheRect) {
    const TRect r = Rect(10, 20, 110, 24); // 4 pixels high
    // Blend over n = 4 gives the second band green 180 * 1 / 3 = 60, red 30 and blue 10; the
    // fourth band reaches the end colour exactly.
    MyDrawGradient(canvas, RGB(0, 0, 0), RGB(90, 180, 30), false, r, 128);
    // 128 bands asked, but at most one per pixel row.
    ASSERT_EQ(meta.Ops().size(), 4u);
    const TColor expected[] = {RGB(0, 0, 0), RGB(30, 60, 10), RGB(60, 120, 20), RGB(90, 180, 30)};
    for (int k = 0; k < 4; ++k) {
        const TCanvasOp& op = meta.Ops()[k];
        EXPECT_EQ(op.Kind, opFillRect);
        EXPECT_EQ(op.Rect, Rect(10, 20 + k, 110, 21 + k));
        EXPECT_EQ(op.FillColor, expected[k]);
    }
    ExpectStateKept();

    // Left to right: two bands split the width; system colours are resolved.
    meta.Clear();
    // The split is 11 * 1 / 2 = 5. With n = 2 the second band is Blend's k = n - 1, which is the
    // end colour.
    MyDrawGradient(canvas, clWhite, clBlack, true, Rect(0, 0, 11, 5), 2);
    ASSERT_EQ(meta.Ops().size(), 2u);
    EXPECT_EQ(meta.Ops()[0].Rect, Rect(0, 0, 5, 5));
    EXPECT_EQ(meta.Ops()[0].FillColor, clWhite);
    EXPECT_EQ(meta.Ops()[1].Rect, Rect(5, 0, 11, 5));
    EXPECT_EQ(meta.Ops()[1].FillColor, clBlack);

    meta.Clear();
    // An empty rect draws nothing, so the single op checked below comes from the next call's
    // clamped step count.
    MyDrawGradient(canvas, clWhite, clBlack, false, Rect(0, 0, 0, 5), 128);
    MyDrawGradient(canvas, clWhite, clBlack, false, Rect(0, 0, 5, 5), 0); // one band
    ASSERT_EQ(meta.Ops().size(), 1u);
    EXPECT_EQ(meta.Ops()[0].FillColor, clWhite);
}

TEST_F(CanvasHelpersTest, SortTrianglePointsUpWhenAscendingAndDownWhenDescending) {
    const TRect r = Rect(0, 0, 100, 20); // a = 5, centre x 90, from y 8 to 13
    // With a = 5 and cx = 90 the base spans 85..95. Ascending puts the base at y 13 and the apex
    // at y 8.
    ComputeTriangleAndDrawit(canvas, clRed, r, false);
    ComputeTriangleAndDrawit(canvas, clRed, r, true);
    ASSERT_EQ(meta.Ops().size(), 2u);
    const TCanvasOp& up = meta.Ops()[0];
    EXPECT_EQ(up.Kind, opPolygon);
    EXPECT_EQ(up.Points, (std::vector<TPoint>{{85, 13}, {95, 13}, {90, 8}}));
    EXPECT_EQ(up.Brush, (TBrush{clRed, bsSolid}));
    EXPECT_EQ(up.Pen, (TPen{clRed, 1, psSolid}));
    EXPECT_EQ(meta.Ops()[1].Points, (std::vector<TPoint>{{85, 8}, {95, 8}, {90, 13}}));
    ExpectStateKept();
    // Too small a cell draws nothing.
    meta.Clear();
    // A height of 3 gives a = 3 / 4 = 0.
    ComputeTriangleAndDrawit(canvas, clRed, Rect(0, 0, 100, 3), false);
    EXPECT_TRUE(meta.Empty());
}

TEST_F(CanvasHelpersTest, PeriodCircleSitsInItsPeriodNearTheBottom) {
    // Four periods of 25 pixels; the circle is 8 wide (the scaled limit), 2 above the bottom.
    const TRect r = Rect(100, 0, 200, 40);
    // Period 3 is 50..75 from the cell's left edge. The diameter is min(23, 13, 8) = 8, placed at
    // x 158 and y 30..38. The expected rect assumes the screen's scaling leaves 8 at 8.
    ComputeCircleAndDrawit(canvas, clBlue, 3, r, 4);
    ASSERT_EQ(meta.Ops().size(), 1u);
    const TCanvasOp& op = meta.Ops()[0];
    EXPECT_EQ(op.Kind, opEllipse);
    EXPECT_EQ(op.Rect, Rect(100 + 50 + 8, 30, 100 + 50 + 16, 38));
    EXPECT_EQ(op.Brush.Color, clBlue);
    ExpectStateKept();
    // Narrow periods still get a mark two pixels wide; periods outside the count get none.
    meta.Clear();
    // A 1-pixel period gives p.width - 2 = -1, so the lower bound of 2 applies.
    ComputeCircleAndDrawit(canvas, clBlue, 1, Rect(0, 0, 30, 40), 30);
    ASSERT_EQ(meta.Ops().size(), 1u);
    EXPECT_EQ(meta.Ops()[0].Rect.Width(), 2);
    meta.Clear();
    // 0 and -1 are below 1 and 5 is above the count of 4; a count of 0 is refused as well.
    for (int32_t n : {0, 5, -1})
        ComputeCircleAndDrawit(canvas, clBlue, n, r, 4);
    ComputeCircleAndDrawit(canvas, clBlue, 1, r, 0);
    EXPECT_TRUE(meta.Empty());
}

TEST(PeriodGeometryTest, PeriodsShareEdgesAndFillTheCell) {
    EXPECT_DOUBLE_EQ(PeriodPxWidth(Rect(10, 0, 110, 5), 3), 100.0 / 3);
    EXPECT_EQ(PeriodPxWidth(Rect(10, 0, 110, 5), 0), 0.0);
    const double p = PeriodPxWidth(Rect(10, 0, 110, 5), 3);
    // 100 / 3 is rounded at each edge: 33.3 -> 33, 66.7 -> 67, 100 -> 100. The widths 33, 34 and
    // 33 therefore add up to the full 100.
    EXPECT_EQ(PeriodRec(0, p), (TPeriodRec{0, 33, 33}));
    EXPECT_EQ(PeriodRec(1, p), (TPeriodRec{33, 67, 34}));
    EXPECT_EQ(PeriodRec(2, p), (TPeriodRec{67, 100, 33}));
    // Halves go to the even neighbour: 2.5 -> 2, 7.5 -> 8.
    EXPECT_EQ(PeriodRec(1, 2.5), (TPeriodRec{2, 5, 3}));
    EXPECT_EQ(PeriodRec(2, 2.5), (TPeriodRec{5, 8, 3}));
}

TEST_F(CanvasHelpersTest, HeightPlusOneEighthAndCanvasSettings) {
    // A height of -16 gives a text height of 16 in the test face, and 16 / 8 = 2.
    EXPECT_EQ(HeightOfAStringPlusOneEighth(canvas, u"gh"), 18); // 16 + 2
    canvas.Font.SetHeight(-7);
    EXPECT_EQ(HeightOfAStringPlusOneEighth(canvas, u"gh"), 7); // 7 div 8 adds nothing

    canvas.Font.Name = u"Arial";
    canvas.Font.SetSize(12);
    canvas.Font.Style = {fsBold};
    canvas.Font.Color = clMaroon;
    // The brush colour still comes from the fixture, and the size is read back in points after
    // SetSize(12).
    EXPECT_EQ(GetCanvasSettings(canvas),
              (TCanvasSettings{u"Arial", 12, TFontStyles{fsBold}, clYellow, clMaroon}));
}

TEST(ScalingTest, LengthsAndFontSizesFollowTheResolution) {
    struct Case {
        int32_t n, ppi, scaled;
    } cases[] = {{5, 96, 5},    {10, 144, 15},  {5, 120, 6}, {7, 120, 9},
                 {-5, 144, -8}, {96, 192, 192}, {20, 0, 20}};
    for (const Case& c : cases)
        EXPECT_EQ(DimensionScaledForDPI(c.n, c.ppi), c.scaled) << c.n << " at " << c.ppi;

    // The one-argument form reads the screen's pixels per inch, so the test sets it to 144 and
    // restores it afterwards. The EXPECT in between does not return early, so the restore runs
    // even when the check fails.
    const int32_t saved = ui::Screen().PixelsPerInch;
    ui::Screen().PixelsPerInch = 144;
    EXPECT_EQ(DimensionScaledForDPI(10), 15);
    ui::Screen().PixelsPerInch = saved;

    EXPECT_DOUBLE_EQ(SpecifiedFontScaled(10, 96, 1.0), 10.0);
    EXPECT_DOUBLE_EQ(SpecifiedFontScaled(10, 144, 1.0), 15.0);
    EXPECT_DOUBLE_EQ(SpecifiedFontScaled(10, 96, 1.25), 12.5);
    // A ppi of 0 counts as 96.
    EXPECT_DOUBLE_EQ(SpecifiedFontScaled(10, 0, 1.0), 10.0);
}

} // namespace
} // namespace gfx
