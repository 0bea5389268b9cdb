/*
 * Exercises TCanvas through TRecordingCanvas. Each call ends in a backend primitive that the
 * metafile stores as a TCanvasOp, carrying the rectangle, clip, alignment, font, brush, pen and
 * background mode then in force; a text op also carries the TTextRun handed to DoText. The
 * fixture's "Fixed Test" face gives every unit the same advance, so expected positions follow from
 * character counts. The shaped-text test uses real shaping faces instead and is skipped when they
 * are absent. One test changes the process-wide font folder and restores it.
 */
#include "gfx/canvas.h"

#include <gtest/gtest.h>

#include "gfx/metafile.h"
#include "gfx/shaping_testing.h"

namespace gfx {
namespace {

// A recording canvas in the "Fixed Test" face at an em height of 16: every character
// advances 8 pixels, the text height is 16 and the ascent 12.
class RecordingTest : public ::testing::Test {
protected:
    RecordingTest() : canvas(meta, 400, 300) {
        canvas.Font.Name = u"Fixed Test";
        canvas.Font.SetHeight(-16);
    }
    // Only the text ops of the metafile, in the order they were drawn.
    std::vector<const TCanvasOp*> Runs() const { return meta.TextRuns(); }
    TMetafile meta;
    TRecordingCanvas canvas;
};

TEST_F(RecordingTest, TextAlignmentPlacesTheRunFromItsReferencePoint) {
    struct Case {
        uint32_t align;
        int32_t left, top;
    } cases[] = {
        {TA_LEFT | TA_TOP, 100, 50},    {TA_RIGHT | TA_TOP, 76, 50}, // x is the right end of "abc"
        {TA_CENTER | TA_TOP, 88, 50},   {TA_LEFT | TA_BASELINE, 100, 38},
        {TA_LEFT | TA_BOTTOM, 100, 34},
    };
    // "abc" is 24 by 16 with an ascent of 12. Right alignment subtracts 24 from x and centre
    // alignment 12. Baseline alignment subtracts the ascent from y (50 - 12 = 38), and bottom
    // alignment the height (50 - 16 = 34).
    for (const Case& c : cases) {
        // Clearing the ops between cases leaves Runs() holding only this case's run.
        meta.Ops().clear();
        canvas.SetTextAlign(c.align);
        canvas.TextOut(100, 50, u"abc");
        ASSERT_EQ(Runs().size(), 1u);
        const TCanvasOp& op = *Runs()[0];
        EXPECT_EQ(op.Rect, Bounds(c.left, c.top, 24, 16)) << c.align;
        EXPECT_EQ(op.TextAlign, c.align);
        EXPECT_EQ(op.Run.Text, u"abc");
    }
    // TextOut leaves the pen after the text whatever the alignment.
    EXPECT_EQ(canvas.PenPos(), Point(124, 50));
}

TEST_F(RecordingTest, OnlyTheTextMappingModeIsTaken) {
    EXPECT_EQ(canvas.GetMapMode(), MM_TEXT);
    EXPECT_EQ(canvas.SetMapMode(MM_TEXT), MM_TEXT);
    // A refused mode answers 0 rather than the previous mode, and MM_TEXT stays in place.
    EXPECT_EQ(canvas.SetMapMode(6), 0) << "twips mapping is not supported";
    EXPECT_EQ(canvas.GetMapMode(), MM_TEXT);
}

TEST_F(RecordingTest, RunsCarryFontBrushPenAndBackgroundMode) {
    canvas.Font.Color = clRed;
    canvas.Font.Style = {fsBold, fsUnderline};
    canvas.Brush.Color = clYellow;
    canvas.Pen.Color = clBlue;
    canvas.TextOut(0, 0, u"x");
    // A clear brush makes the next run transparent.
    canvas.Brush.Style = bsClear;
    canvas.TextOut(0, 20, u"y");
    canvas.SetBkMode(OPAQUE); // holds until the brush changes again
    canvas.TextOut(0, 40, u"z");
    // A colour change counts as a brush change, so the mode is taken from the brush again, and its
    // style is still clear.
    canvas.Brush.Color = clWhite;
    canvas.TextOut(0, 60, u"w");
    auto runs = Runs();
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0]->Font.Color, clRed);
    EXPECT_TRUE(runs[0]->Font.Style.Contains(fsBold));
    EXPECT_TRUE(runs[0]->Font.Style.Contains(fsUnderline));
    EXPECT_FALSE(runs[0]->Font.Style.Contains(fsItalic));
    EXPECT_EQ(runs[0]->Pen.Color, clBlue);
    // The solid yellow brush makes the first run opaque, with the brush colour as its background.
    EXPECT_TRUE(runs[0]->Run.Opaque);
    EXPECT_EQ(runs[0]->Run.BkColor, clYellow);
    EXPECT_EQ(runs[1]->BkMode, TRANSPARENT);
    EXPECT_FALSE(runs[1]->Run.Opaque);
    EXPECT_EQ(runs[2]->BkMode, OPAQUE);
    EXPECT_EQ(runs[3]->BkMode, TRANSPARENT); // still a clear brush
}

TEST_F(RecordingTest, ClippingIsRecordedWithEachRun) {
    // TextRect fills with the default solid brush, hence ETO_OPAQUE beside ETO_CLIPPED. The run's
    // cell, six characters at 8, reaches past r, and only the clip bounds it.
    canvas.TextRect(Rect(10, 10, 30, 30), 5, 10, u"abcdef");
    canvas.SetClipRect(Rect(0, 0, 50, 50));
    const TRect r = Rect(40, 0, 80, 20);
    // The recorded clip is the canvas clip intersected with the option rectangle; without
    // ETO_CLIPPED, only the canvas clip is recorded.
    canvas.ExtTextOut(40, 0, ETO_CLIPPED, &r, u"abc");
    canvas.ExtTextOut(40, 0, 0, nullptr, u"abc");
    auto runs = Runs();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0]->Clip, Rect(10, 10, 30, 30));
    EXPECT_EQ(runs[0]->Run.Options, ETO_CLIPPED | ETO_OPAQUE);
    EXPECT_EQ(runs[0]->Rect, Bounds(5, 10, 48, 16));
    EXPECT_EQ(runs[1]->Clip, Rect(40, 0, 50, 20)); // canvas clip and run rectangle
    EXPECT_EQ(runs[2]->Clip, Rect(0, 0, 50, 50));
}

TEST_F(RecordingTest, MixedHebrewAndEnglishRunsInTheVisualOrderIcuGives) {
    const rtl::String text = u"abc \u05E9\u05DC\u05D5\u05DD def";
    // Text keeps the logical order, and Visual holds the left-to-right painting order.
    canvas.ExtTextOut(0, 0, 0, nullptr, text);
    canvas.ExtTextOut(0, 20, ETO_RTLREADING, nullptr, text);
    auto runs = Runs();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0]->Run.Text, text);
    // With a left-to-right base, only the Hebrew word is reversed. A right-to-left base also
    // reverses the order of the three words.
    EXPECT_EQ(runs[0]->Run.Visual, u"abc \u05DD\u05D5\u05DC\u05E9 def");
    EXPECT_FALSE(runs[0]->Run.RightToLeft);
    EXPECT_EQ(runs[1]->Run.Visual, u"def \u05DD\u05D5\u05DC\u05E9 abc");
    EXPECT_TRUE(runs[1]->Run.RightToLeft);
    // Right alignment with right-to-left reading puts the run's right end at x.
    canvas.SetTextAlign(TA_RIGHT | TA_RTLREADING);
    canvas.TextOut(200, 40, u"\u05E9\u05DC\u05D5\u05DD!");
    // The trailing '!' is neutral and takes the right-to-left base direction, so it is painted at
    // the left end.
    EXPECT_EQ(Runs()[2]->Run.Visual, u"!\u05DD\u05D5\u05DC\u05E9");
    EXPECT_EQ(Runs()[2]->Rect.Right, 200);
}

TEST_F(RecordingTest, ArabicIsShapedBeforeReordering) {
    canvas.ExtTextOut(0, 0, ETO_RTLREADING, nullptr, u"\u0633\u0644\u0627\u0645");
    const rtl::String& v = Runs()[0]->Run.Visual;
    // Shaping maps the letters to presentation forms in U+FE70..U+FEFF and keeps the run at four
    // units.
    ASSERT_EQ(v.size(), 4u);
    for (char16_t c : v)
        EXPECT_TRUE((c >= 0xFE70 && c <= 0xFEFF) || c == u' ') << std::hex << int(c);
    // Seen first in logical order, the initial seen (U+FEB3) ends up rightmost.
    EXPECT_EQ(v.back(), u'\uFEB3');
}

TEST_F(RecordingTest, DrawTextAlignsAndReturnsTheHeight) {
    struct Case {
        uint32_t flags;
        int32_t left, top;
    } cases[] = {
        {DT_SINGLELINE, 0, 0},
        {DT_SINGLELINE | DT_RIGHT, 76, 0},
        {DT_SINGLELINE | DT_CENTER, 38, 0},
        {DT_SINGLELINE | DT_VCENTER, 0, 12},
        {DT_SINGLELINE | DT_BOTTOM, 0, 24},
    };
    for (const Case& c : cases) {
        meta.Ops().clear();
        TRect r = Rect(0, 0, 100, 40);
        // Expected positions for "abc" (24 by 16) in a 100 by 40 rect: right 100 - 24 = 76, centre
        // 38, vertical centre (40 - 16) / 2 = 12, and bottom 24.
        const int32_t h = canvas.DrawText(u"abc", r, c.flags);
        ASSERT_EQ(Runs().size(), 1u);
        EXPECT_EQ(Runs()[0]->Rect, Bounds(c.left, c.top, 24, 16)) << c.flags;
        EXPECT_EQ(Runs()[0]->Clip, Rect(0, 0, 100, 40));
        // The result is the bottom of the text measured from r's top, so it grows with the
        // vertical offset. Without DT_CALCRECT, r is untouched and the clip is r.
        EXPECT_EQ(h, c.top + 16);
        EXPECT_EQ(r, Rect(0, 0, 100, 40));
    }
}

TEST_F(RecordingTest, DrawTextEllipsesKeepTheCallersString) {
    struct Case {
        rtl::String text;
        uint32_t flags;
        rtl::String shown;
    } cases[] = {
        {u"abcdefghij", DT_END_ELLIPSIS, u"abc..."},
        {u"abcdef", DT_END_ELLIPSIS, u"abcdef"},
        {u"C:\\dir\\sub\\file.txt", DT_PATH_ELLIPSIS, u"C:\\...\\file.txt"},
        {u"/home/user/docs/file.txt", DT_PATH_ELLIPSIS, u"/ho.../file.txt"},
        {u"abcdefghijklmnop", DT_PATH_ELLIPSIS, u"abcdef...klmnop"},
    };
    for (const Case& c : cases) {
        meta.Ops().clear();
        const rtl::String copy = c.text;
        // End ellipses get 50 pixels, room for six characters: "abc..." is 48 wide, and "abcdef"
        // fits whole. Path ellipses get 120 pixels, or fifteen characters, keeping the last path
        // component whole, or eliding the middle when the text has no separator.
        TRect r = Rect(0, 0, c.flags == DT_END_ELLIPSIS ? 50 : 120, 16);
        canvas.DrawText(copy, r, DT_SINGLELINE | DT_NOPREFIX | c.flags);
        ASSERT_EQ(Runs().size(), 1u);
        EXPECT_EQ(Runs()[0]->Run.Text, c.shown);
        EXPECT_LE(Runs()[0]->Rect.Width(), r.Width());
        // The ellipsis is applied to a copy inside DrawText; the caller's string stays as given.
        EXPECT_EQ(copy, c.text);
    }
}

TEST_F(RecordingTest, DrawTextWrapsAtWordsAndCalculatesTheRect) {
    TRect r = Rect(10, 20, 90, 200);
    // 80 pixels hold ten characters. "the cat sat" (11) would not fit and "sat on the" (10) fits
    // exactly, so the three 16-pixel lines give 48 and start at y 20, 36 and 52.
    const int32_t h = canvas.DrawText(u"the cat sat on the mat", r, DT_WORDBREAK | DT_NOPREFIX);
    EXPECT_EQ(h, 48);
    auto runs = Runs();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0]->Run.Text, u"the cat");
    EXPECT_EQ(runs[1]->Run.Text, u"sat on the");
    EXPECT_EQ(runs[2]->Run.Text, u"mat");
    EXPECT_EQ(runs[1]->Rect, Bounds(10, 36, 80, 16));
    EXPECT_EQ(runs[2]->Rect.TopLeft(), Point(10, 52));

    meta.Ops().clear();
    TRect calc = Rect(10, 20, 90, 200);
    // DT_CALCRECT records nothing and sets r's bottom to top + 48.
    EXPECT_EQ(canvas.DrawText(u"the cat sat on the mat", calc, DT_WORDBREAK | DT_CALCRECT), 48);
    EXPECT_TRUE(meta.Ops().empty());
    EXPECT_EQ(calc, Rect(10, 20, 90, 68));

    // A word longer than the line: kept whole, or broken by an edit control's rule.
    meta.Ops().clear();
    TRect narrow = Rect(0, 0, 40, 100);
    // 40 pixels hold five characters. By default the eight-letter word overflows on one line of
    // its own, while DT_EDITCONTROL breaks it after five.
    canvas.DrawText(u"abcdefgh ij", narrow, DT_WORDBREAK);
    ASSERT_EQ(Runs().size(), 2u);
    EXPECT_EQ(Runs()[0]->Run.Text, u"abcdefgh");
    meta.Ops().clear();
    canvas.DrawText(u"abcdefgh ij", narrow, DT_WORDBREAK | DT_EDITCONTROL);
    ASSERT_EQ(Runs().size(), 3u);
    EXPECT_EQ(Runs()[0]->Run.Text, u"abcde");
    EXPECT_EQ(Runs()[1]->Run.Text, u"fgh");
    EXPECT_EQ(Runs()[2]->Run.Text, u"ij");
}

TEST_F(RecordingTest, DrawTextLineBreaksAndPrefixes) {
    TRect r = Rect(0, 0, 200, 100);
    // Both "\r\n" and "\n" end a line, giving three lines of 16. "&&" shows one ampersand, and a
    // lone "&" before a letter is dropped.
    EXPECT_EQ(canvas.DrawText(u"one\r\ntwo\nA&&B &x", r, 0), 48);
    auto runs = Runs();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[2]->Run.Text, u"A&B x");
    meta.Ops().clear();
    // DT_NOPREFIX keeps the ampersands as given, and DT_RTLREADING gives the run a right-to-left
    // base.
    canvas.DrawText(u"A&&B", r, DT_SINGLELINE | DT_NOPREFIX | DT_RTLREADING);
    EXPECT_EQ(Runs()[0]->Run.Text, u"A&&B");
    EXPECT_TRUE(Runs()[0]->Run.RightToLeft);
}

TEST_F(RecordingTest, ExtentWithFitCountAndPerCharacterExtents) {
    TSize size;
    int32_t fit = -1;
    std::vector<int32_t> dx;
    // dx is cumulative at 8 per character. The fit count is 2 because 16 fits within 20 and 24
    // does not.
    ASSERT_TRUE(canvas.GetTextExtentExPoint(u"abcdef", 20, &fit, &dx, size));
    EXPECT_EQ(size, (TSize{48, 16}));
    EXPECT_EQ(fit, 2);
    EXPECT_EQ(dx, (std::vector<int32_t>{8, 16, 24, 32, 40, 48}));
    // Empty text has zero width but still the full cell height.
    EXPECT_EQ(canvas.TextExtent(u""), (TSize{0, 16}));
    // The surrogate pair is measured as one 8-pixel character, not as two units of 8.
    EXPECT_EQ(canvas.TextWidth(u"\U0001F600"), 8); // one character, two units
}

TEST_F(RecordingTest, AFontThatCannotBeLoadedReportsFailureAndDrawsNothing) {
    const std::string folder = FontFolder();
    // Pointing the font folder at a missing directory leaves Arial unloadable. The old folder is
    // restored at the end, and no ASSERT comes before that could skip the restore.
    SetFontFolder("/nonexistent-font-folder");
    canvas.Font.Name = u"Arial";
    // The size is preset to non-zero so the test can see the failing query clear it.
    TSize size{5, 5};
    EXPECT_FALSE(canvas.GetTextExtentPoint(u"abc", size));
    EXPECT_EQ(size, (TSize{0, 0}));
    EXPECT_EQ(canvas.TextWidth(u"abc"), 0);
    TRect r = Rect(0, 0, 100, 20);
    EXPECT_EQ(canvas.DrawText(u"abc", r, DT_SINGLELINE), 0);
    EXPECT_FALSE(canvas.ExtTextOut(0, 0, 0, nullptr, u"abc"));
    EXPECT_TRUE(meta.Ops().empty());
    SetFontFolder(folder);
    // Measuring succeeds again once the folder is back, so the canvas does not keep the failed
    // load.
    EXPECT_GT(canvas.TextWidth(u"abc"), 0);
}

TEST_F(RecordingTest, ShapesAreRecordedWithTheirState) {
    // A system colour is resolved to RGB when it is recorded.
    canvas.Brush.Color = clBtnFace;
    canvas.FillRect(Rect(0, 0, 10, 10));
    canvas.Brush.Style = bsClear;
    canvas.FillRect(Rect(0, 0, 10, 10)); // a clear brush fills nothing
    canvas.Pen.Style = psDot;
    canvas.Pen.Width = 2;
    canvas.MoveTo(1, 2);
    canvas.LineTo(30, 2);
    canvas.Polygon({{0, 0}, {5, 0}, {0, 5}});
    // Corners given in reverse are recorded in order, as (1, 1, 9, 9).
    canvas.Rectangle(9, 9, 1, 1);
    // There are four ops because the clear-brush FillRect records nothing.
    ASSERT_EQ(meta.Ops().size(), 4u);
    EXPECT_EQ(meta.Ops()[0].Kind, opFillRect);
    EXPECT_EQ(meta.Ops()[0].FillColor, ColorToRGB(clBtnFace));
    EXPECT_EQ(meta.Ops()[1].Kind, opLine);
    EXPECT_EQ(meta.Ops()[1].Points, (std::vector<TPoint>{{1, 2}, {30, 2}}));
    // The line carries the pen then in force: the default black colour with the width and style
    // just set.
    EXPECT_EQ(meta.Ops()[1].Pen, (TPen{clBlack, 2, psDot}));
    EXPECT_EQ(meta.Ops()[2].Points.size(), 3u);
    EXPECT_EQ(meta.Ops()[3].Rect, Rect(1, 1, 9, 9));
    // Of these shape calls, only MoveTo and LineTo move the pen; Polygon and Rectangle leave it at
    // the line's end.
    EXPECT_EQ(canvas.PenPos(), Point(30, 2));
}

// Per-unit extents of text measured character by character, each from the face's Advance, from
// start on: what an unshaped text measures.
std::vector<int32_t> Unshaped(TFontInstance& face, std::u16string_view text, int32_t start) {
    std::vector<int32_t> dx;
    for (char16_t u : text)
        dx.push_back(start += face.Advance(u));
    return dx;
}

std::vector<int32_t> Joined(std::vector<int32_t> a, const std::vector<int32_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A run that needs shaping is measured from its shaped advances (a cluster's whole advance on
// its first unit, 0 on the others), the same in every extent query, in DrawText and in the
// run handed to the backend; the Latin beside it is measured character by character as alone.
TEST(ShapedText, ExtentsComeFromTheShapedAdvancesAndTheRestAsUnshaped) {
    // The test needs two shaping faces on the machine and is skipped without them.
    if (!qx_testing::TShapingFaces::Installed(qx_testing::kLohitDevanagari) ||
        !qx_testing::TShapingFaces::Installed(qx_testing::kGaruda))
        GTEST_SKIP() << "Lohit Devanagari or Garuda is not installed";
    const qx_testing::TShapingFaces faces;
    TMetafile meta;
    TRecordingCanvas canvas(meta, 400, 300);
    canvas.Font.Name = u"Arial";
    canvas.Font.SetSize(10);
    TFont f = canvas.Font;
    // The face the canvas's font resolves to, used to work out the expected Latin extents.
    TFontInstance& face = *FontInstanceFor(f);
    const std::u16string dilli = u"\u0926\u093F\u0932\u094D\u0932\u0940";
    // A cluster's whole advance sits on its first unit, with 0 on the rest. Advances of 10 and
    // then 12 more give the cumulative extents 10, 10, 22, 22, 22, 22.
    const std::vector<int32_t> dilliDx{10, 10, 22, 22, 22, 22};
    const std::u16string latin = u"AVATAR ";
    const int32_t latinWidth = Unshaped(face, latin, 0).back();
    const struct {
        std::u16string text;
        std::vector<int32_t> dx;
    } cases[] = {
        {dilli, dilliDx},
        {u"\u0915\u094D\u0937\u0924\u094D\u0930\u093F\u092F", {8, 8, 8, 18, 18, 18, 18, 26}},
        {u"\u0E01\u0E48\u0E2D\u0E19", {8, 8, 15, 24}},
        {latin + dilli,
         Joined(Unshaped(face, latin, 0), {10 + latinWidth, 10 + latinWidth, 22 + latinWidth,
                                           22 + latinWidth, 22 + latinWidth, 22 + latinWidth})},
        {dilli + u" " + latin, Joined(dilliDx, Unshaped(face, u" " + latin, 22))},
    };
    // In the mixed runs, the Devanagari extents are shifted by the Latin width, or the Latin
    // extents continue from 22 after the Devanagari.
    for (const auto& c : cases) {
        SCOPED_TRACE(rtl::StringToUtf8(c.text));
        TSize size;
        std::vector<int32_t> dx;
        int32_t fit = -1;
        // The same widths must come from every path: the extent queries, TextWidth, DrawText's
        // calculated rect, and the run that TextOut hands the backend.
        ASSERT_TRUE(canvas.GetTextExtentExPoint(c.text, c.dx[1], &fit, &dx, size));
        EXPECT_EQ(dx, c.dx);
        EXPECT_EQ(size.cx, c.dx.back());
        // The expected fit count takes entries in order up to c.dx[1], so zero-advance units that
        // follow it are counted too.
        int32_t fits = 0;
        while (fits < static_cast<int32_t>(c.dx.size()) && c.dx[fits] <= c.dx[1])
            ++fits;
        EXPECT_EQ(fit, fits);
        EXPECT_EQ(canvas.TextWidth(c.text), c.dx.back());
        TRect r = Rect(0, 0, 300, 100);
        canvas.DrawText(c.text, r, DT_SINGLELINE | DT_CALCRECT);
        EXPECT_EQ(r.Width(), c.dx.back());
        meta.Ops().clear();
        canvas.TextOut(5, 5, c.text);
        ASSERT_EQ(meta.TextRuns().size(), 1u);
        const TTextRun& run = meta.TextRuns()[0]->Run;
        EXPECT_EQ(run.Box.Width(), c.dx.back());
        // Advances are per unit: the differences between consecutive cumulative extents.
        ASSERT_EQ(run.Advances.size(), c.dx.size());
        for (size_t i = 0; i < c.dx.size(); ++i)
            EXPECT_EQ(run.Advances[i], c.dx[i] - (i ? c.dx[i - 1] : 0)) << i;
        // TextOut moves the pen by the shaped width.
        EXPECT_EQ(canvas.PenPos().X, 5 + c.dx.back());
    }
    // The face "Fixed Test" measures every unit alike, shaped scripts too.
    canvas.Font.Name = u"Fixed Test";
    canvas.Font.SetHeight(-16);
    // Six units at 8 each give 48, since the fixed face measures shaped scripts like any other.
    EXPECT_EQ(canvas.TextWidth(dilli), 48);
}

} // namespace
} // namespace gfx
