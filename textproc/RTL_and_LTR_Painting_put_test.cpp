// Writing texts at a running position, and file names shortened to fit.
#include "textproc/RTL_and_LTR_Painting_put.h"

#include <gtest/gtest.h>

#include "gfx/metafile.h"

namespace {

using namespace RTL_and_LTR_Painting;

// Every canvas call is recorded in mf, so each test reads back the text runs with their text and
// position; the fixed test font makes each character 5 pixels wide, so widths can be counted.
struct PutFixture : ::testing::Test {
    gfx::TMetafile mf;
    gfx::TRecordingCanvas canvas{mf, 0, 0};
    PutFixture() {
        canvas.Font.Name = u"Fixed Test";
        canvas.Font.SetHeight(-10); // every character 5 pixels wide
    }
};

TEST_F(PutFixture, PiecesFollowEachOtherInTheirDirection) {
    const gfx::TRect R = gfx::Rect(0, 0, 200, 20);
    gfx::TPoint pt{10, 3};
    TransparentPutAString(gfx::bdLeftToRight, R, canvas, pt, u"pre", false);
    TransparentPutAString(gfx::bdLeftToRight, R, canvas, pt, u"word", false);
    // "pre" is 15 pixels and "word" is 20, so the point moves from 10 to 45, and the second run
    // starts at 25.
    EXPECT_EQ(pt.X, 10 + 35);
    ASSERT_EQ(mf.TextRuns().size(), 2u);
    EXPECT_EQ(mf.TextRuns()[1]->Run.X, 25);
    EXPECT_EQ(mf.TextRuns()[1]->Run.Y, 3);
    EXPECT_EQ(canvas.Brush.Style, gfx::bsClear);

    // Right to left: leftwards, the trailing space on its own to the left of the rest.
    mf.Clear();
    pt = {190, 3};
    TransparentPutAString(gfx::bdRightToLeft, R, canvas, pt, u"ab ", false);
    // "ab " is 15 pixels wide: "ab" is drawn 10 pixels left of 190, at 180, and the space is drawn
    // 5 pixels further left, at 175.
    EXPECT_EQ(pt.X, 190 - 15);
    const auto runs = mf.TextRuns();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0]->Run.Text, u"ab");
    EXPECT_EQ(runs[0]->Run.X, 180);
    EXPECT_EQ(runs[1]->Run.Text, u" ");
    EXPECT_EQ(runs[1]->Run.X, 175);
}

TEST_F(PutFixture, AFileNameIsRightAlignedAndShortenedInItsMiddle) {
    canvas.Brush.Color = 0x123456;
    gfx::TPoint pt{0, 0};
    TransparentPutAString(gfx::bdLeftToRight, gfx::Rect(0, 0, 100, 20), canvas, pt, u"a.txt", true);
    EXPECT_EQ(pt.X, 0); // the position is not moved
    ASSERT_EQ(mf.TextRuns().size(), 1u);
    // "a.txt" is 25 pixels wide, so it starts 4 pixels in from the right edge: 100 - 25 - 4 = 71.
    EXPECT_EQ(mf.TextRuns()[0]->Run.X, 100 - 25 - 4);

    mf.Clear();
    canvas.Brush.Style = gfx::bsSolid;
    // The 27 characters take 135 pixels, more than the 60-pixel cell, so the text is pinned at 4
    // and shortened with "...".
    PutStringAsFilename(gfx::Rect(0, 0, 60, 20), canvas, u"/corpus/texts/long/name.txt");
    ASSERT_FALSE(mf.Ops().empty());
    // With a solid brush, the cell is filled before the text is drawn.
    EXPECT_EQ(mf.Ops()[0].Kind, gfx::opFillRect);
    ASSERT_EQ(mf.TextRuns().size(), 1u);
    const rtl::String shown = mf.TextRuns()[0]->Run.Text;
    EXPECT_NE(shown.find(u"..."), rtl::String::npos);
    EXPECT_EQ(mf.TextRuns()[0]->Run.X, 4);
}

} // namespace
