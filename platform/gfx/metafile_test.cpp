/*
 * Tests that a metafile canvas leaves the metafile untouched until it is destroyed, then installs
 * its recording, comment and reused storage. Also tests that playback at half scale places fills
 * and text where expected.
 */
#include "gfx/metafile.h"

#include <gtest/gtest.h>

#include "gfx/raster.h"

namespace gfx {
namespace {

TEST(Metafile, TheCanvasCompletesTheMetafileWhenDestroyed) {
    TMetafile meta;
    meta.SetWidth(200);
    meta.SetHeight(100);
    TBitmap reference(10, 10);
    {
        TMetafileCanvas canvas(meta, &reference.Canvas(), u"Maker", u"Picture");
        canvas.Font.Name = u"Fixed Test";
        canvas.Font.SetHeight(-10);
        canvas.SetClipRect(Rect(0, 0, 50, 20));
        canvas.TextOut(5, 5, u"cell");
        canvas.Brush.Color = clRed;
        canvas.FillRect(Rect(0, 0, 4, 4));
        // Drawing so far sits in the canvas's pending recording only.
        EXPECT_TRUE(meta.Empty());
    }
    // The size set before recording survives, since the destructor never touches it.
    EXPECT_EQ(meta.Width(), 200);
    EXPECT_EQ(meta.Height(), 100);
    EXPECT_EQ(meta.CreatedBy(), u"Maker");
    EXPECT_EQ(meta.Description(), u"Picture");
    ASSERT_EQ(meta.Ops().size(), 2u);
    const TCanvasOp& run = *meta.TextRuns()[0];
    EXPECT_EQ(run.Run.Text, u"cell");
    EXPECT_EQ(run.Rect, Bounds(5, 5, 20, 10));
    EXPECT_EQ(run.Clip, Rect(0, 0, 50, 20));
    EXPECT_EQ(run.Font.Name, u"Fixed Test");
    EXPECT_EQ(meta.Ops()[1].FillColor, clRed);

    // A second recording replaces the first, which stays whole until the canvas is done; the
    // storage handed back for reuse holds nothing of it.
    {
        TMetafileCanvas canvas(meta, nullptr);
        canvas.TextOut(1, 1, u"next");
        // The previous two ops are still there while the second canvas is alive.
        EXPECT_EQ(meta.Ops().size(), 2u);
    }
    ASSERT_EQ(meta.TextRuns().size(), 1u);
    EXPECT_EQ(meta.TextRuns()[0]->Run.Text, u"next");
    EXPECT_EQ(meta.Ops().size(), 1u);
    { TMetafileCanvas canvas(meta, nullptr); }
    EXPECT_TRUE(meta.Empty());
    EXPECT_EQ(meta.CreatedBy(), u"");
    {
        TMetafileCanvas canvas(meta, nullptr);
        canvas.TextOut(1, 1, u"last");
    }
    ASSERT_EQ(meta.Ops().size(), 1u);
    EXPECT_EQ(meta.TextRuns()[0]->Run.Text, u"last");
}

TEST(Metafile, PlaybackPaintsTheRecordingScaled) {
    TMetafile meta;
    TRecordingCanvas rec(meta, 100, 100);
    rec.Brush.Color = clBlue;
    rec.FillRect(Rect(10, 10, 20, 20));
    rec.Font.Name = u"Fixed Test";
    rec.Font.SetHeight(-20);
    rec.Font.Color = clRed;
    rec.Brush.Style = bsClear;
    rec.SetTextAlign(TA_RIGHT);
    rec.TextOut(100, 60, u"AB");

    TBitmap half(50, 50);
    PlayMetafile(meta, half.Canvas(), 0.5);
    // The fill from 10 to 20 becomes 5 to 10; 7 is inside and 10 lies just past the right and
    // bottom edges.
    EXPECT_EQ(half.Pixel(7, 7), clBlue);
    EXPECT_EQ(half.Pixel(10, 10), clWhite);
    // "AB" was 20 pixels wide ending at x = 100; at half size it runs from 40 to 50.
    EXPECT_EQ(half.Pixel(41, 35), clRed);
    EXPECT_EQ(half.Pixel(39, 35), clWhite);
}

} // namespace
} // namespace gfx
