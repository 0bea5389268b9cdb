#include "textproc/RTL_and_LTR_Painting.h"

#include <gtest/gtest.h>

#include <vector>

#include "gfx/metafile.h"

namespace {

using namespace RTL_and_LTR_Painting;

struct PaintingFixture : ::testing::Test {
    gfx::TMetafile mf;
    gfx::TRecordingCanvas canvas{mf, 0, 0};
    PaintingFixture() {
        canvas.Font.Name = u"Fixed Test";
        canvas.Font.SetHeight(-10); // every character 5 pixels wide
    }
    std::vector<rtl::String> Words(const TWordChunkList& l) {
        std::vector<rtl::String> w;
        for (int32_t i = 0; i < l.Count(); ++i)
            w.push_back(l.Chunk(i).w);
        return w;
    }
    static Wdef::TSearch_word_format_rec Word(const rtl::String& s) {
        Wdef::TSearch_word_format_rec r;
        r.typed_in_text = s;
        r.search_text = s;
        r.flags = {my_types::myLeftBounded, my_types::myRightBounded};
        return r;
    }
};

TEST_F(PaintingFixture, ChunksOfLeftToRightText) {
    struct Case {
        rtl::String text;
        std::vector<rtl::String> chunks;
    } cases[] = {
        {u"abc def", {u"abc", u" ", u"def"}},
        {u"abc  def", {u"abc", u" ", u" def"}},
        {u"word,", {u"word", u","}},
        {u"1,000.50", {u"1,000.50"}},
        {u"hi!", {u"hi!"}},
        {u"a <b>c", {u"a", u" ", u"<b>", u"c"}},
    };
    for (const auto& c : cases) {
        TWordChunkList l(my_types_mini::BogStandardColoursAndTypeface(), false, u' ');
        l.LoadFrom(c.text, static_cast<int32_t>(c.text.size()), 0, nullptr, canvas, 0,
                   gfx::bdLeftToRight, false);
        EXPECT_EQ(Words(l), c.chunks);
    }
}

TEST_F(PaintingFixture, EmptyTextOrZeroMidpointLoadsNothing) {
    TWordChunkList l(my_types_mini::BogStandardColoursAndTypeface(), false, u' ');
    EXPECT_EQ(l.LoadFrom(u"", 0, 0, nullptr, canvas, 0, gfx::bdLeftToRight, false), -1);
    EXPECT_EQ(l.LoadFrom(u"abc", 0, 0, nullptr, canvas, 0, gfx::bdLeftToRight, false), -1);
    EXPECT_EQ(l.Count(), 0);
}

TEST_F(PaintingFixture, FittingWiderFirstChunkFitsNothing) {
    TWordChunkList l(my_types_mini::BogStandardColoursAndTypeface(), false, u' ');
    l.LoadFrom(u"abcdef gh", 9, 0, nullptr, canvas, 0, gfx::bdLeftToRight, false);
    TWordsWhichFit f = l.WhichWordsFit(0, 20, false);
    EXPECT_EQ(f.last_segment, -1);
    EXPECT_EQ(f.pixels, 0);
    f = l.WhichWordsFit(0, 40, false); // 'abcdef' and ' ', not 'gh'
    EXPECT_EQ(f.last_segment, 1);
    EXPECT_EQ(f.pixels, 35);
}

// The colour of a chunk is the span holding its middle character; spans end before their
// switch_off_at_char.
TEST_F(PaintingFixture, CallerSpanColoursOnlyTheChunksInsideIt) {
    Wdef::TExtraFontList spans;
    Wdef::TExtraFontRec r;
    r.basics.switch_on_at_char = 4; // 'def' at 0-based 4..6
    r.basics.switch_off_at_char = 7;
    r.basics.colour_rec.colours = {1, 2, 3, 4};
    spans.AddOne(r);
    TWordChunkList l(my_types_mini::BogStandardColoursAndTypeface(), false, u' ');
    l.LoadFrom(u"abc def ghi", 11, 0, &spans, canvas, 0, gfx::bdLeftToRight, false);
    ASSERT_EQ(l.Count(), 5);
    EXPECT_TRUE(l.Chunk(0).colourAndFont.default_colours);
    EXPECT_FALSE(l.Chunk(2).colourAndFont.default_colours);
    EXPECT_EQ(l.Chunk(2).colourAndFont.basics.colour_rec.colours[0], 1);
    EXPECT_TRUE(l.Chunk(3).colourAndFont.default_colours);
    EXPECT_TRUE(l.Chunk(4).colourAndFont.default_colours);
}

TEST_F(PaintingFixture, HitsArePaintedInTheSearchColours) {
    struct Case {
        rtl::String text;
        rtl::String word;
        std::vector<rtl::String> hit_runs;
    } cases[] = {
        {u"cat concatenate cat.", u"cat", {u"cat", u"cat"}},
        {u"a b", u"a", {u"a"}},
        {u"cats", u"cat", {}},
    };
    const gfx::TColor search_text = my_types_mini::StyleSearchColours().colours[0];
    for (const auto& c : cases) {
        mf.Clear();
        TMyTextDrawer d;
        d.AddASearch(Word(c.word));
        d.DrawAChunkofText(c.text, canvas, gfx::TRect{0, 0, 400, 20}, 0, Wdef::default_aligned,
                           false, false, false, false);
        std::vector<rtl::String> hits;
        for (const gfx::TCanvasOp* op : mf.TextRuns())
            if (op->Font.Color == search_text) {
                hits.push_back(op->Run.Text);
                EXPECT_TRUE(op->Font.Style.Contains(gfx::fsBold));
            }
        EXPECT_EQ(hits, c.hit_runs) << std::string(c.text.begin(), c.text.end());
    }
}

TEST_F(PaintingFixture, EmptySearchTextFindsNothing) {
    search_engines::TSearchWordItems list;
    list.AddOneSW(Word(u""));
    EXPECT_EQ(FindBoundedSWPositionsInString(&list, u"abc")->Count(), 0);
}

TEST_F(PaintingFixture, HeightUsedAndEllipsis) {
    TMyTextDrawer d;
    EXPECT_EQ(d.DrawAChunkofText(u"", canvas, gfx::TRect{0, 0, 100, 100}, 0), 0);
    EXPECT_TRUE(mf.Empty());
    const int32_t used = d.DrawAChunkofText(u"abc def", canvas, gfx::TRect{0, 0, 100, 100}, 0);
    EXPECT_EQ(used, d.line_height + 2);
    mf.Clear();
    d.DrawAChunkofText(u"abcdefghijklmnop", canvas, gfx::TRect{0, 0, 50, 20}, 0);
    bool found = false;
    for (const gfx::TCanvasOp* op : mf.TextRuns())
        found = found || op->Run.Text.find(u"\u2026") != rtl::String::npos;
    EXPECT_TRUE(found);
}

TEST_F(PaintingFixture, WrappingPaintsFurtherLines) {
    TMyTextDrawer d;
    // 'M' margin 5 each side: 30 pixels of room, 'aaa bbb ccc' wraps.
    const int32_t h = d.DrawAChunkofText(u"aaa bbb ccc", canvas, gfx::TRect{0, 0, 40, 200}, 0,
                                         Wdef::default_aligned, false, false, true, false);
    EXPECT_GT(h, d.line_height + 2);
    std::vector<int32_t> ys;
    for (const gfx::TCanvasOp* op : mf.TextRuns())
        if (op->Run.Text == u"ccc")
            ys.push_back(op->Run.Y);
    ASSERT_EQ(ys.size(), 1u);
    EXPECT_GT(ys[0], 0);
}

} // namespace
