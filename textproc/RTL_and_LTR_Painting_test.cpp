#include "textproc/RTL_and_LTR_Painting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gfx/metafile.h"
#include "rtl/exceptions.h"
#include "rtl/strings.h"

namespace {

using namespace RTL_and_LTR_Painting;

struct PaintingFixture : ::testing::Test {
    gfx::TMetafile mf;
    gfx::TRecordingCanvas canvas{mf, 0, 0};
    PaintingFixture() {
        canvas.Font.Name = u"Fixed Test";
        canvas.Font.SetHeight(-10); // every character 5 pixels wide
    }
    // The chunks of the whole text (the midpoint at its end), with no hit and no padding.
    std::unique_ptr<TWordChunkList> Loaded(const rtl::String& text,
                                           const Wdef::TExtraFontList* spans = nullptr,
                                           uint32_t lcid = 0,
                                           gfx::TBiDiMode base = gfx::bdLeftToRight) {
        auto l = std::make_unique<TWordChunkList>(my_types_mini::BogStandardColoursAndTypeface(),
                                                  false, u' ');
        l->LoadFrom(text, static_cast<int32_t>(text.size()), 0, spans, canvas, lcid, base, false);
        return l;
    }
    static std::string Utf8(const rtl::String& s) { return rtl::StringToUtf8(s); }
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
        EXPECT_EQ(Words(*Loaded(c.text)), c.chunks);
    }
}

TEST_F(PaintingFixture, EmptyTextOrZeroMidpointLoadsNothing) {
    TWordChunkList l(my_types_mini::BogStandardColoursAndTypeface(), false, u' ');
    EXPECT_EQ(l.LoadFrom(u"", 0, 0, nullptr, canvas, 0, gfx::bdLeftToRight, false), -1);
    EXPECT_EQ(l.LoadFrom(u"abc", 0, 0, nullptr, canvas, 0, gfx::bdLeftToRight, false), -1);
    EXPECT_EQ(l.Count(), 0);
}

TEST_F(PaintingFixture, FittingWiderFirstChunkFitsNothing) {
    const auto l = Loaded(u"abcdef gh");
    TWordsWhichFit f = l->WhichWordsFit(0, 20, false);
    EXPECT_EQ(f.last_segment, -1);
    EXPECT_EQ(f.pixels, 0);
    f = l->WhichWordsFit(0, 40, false); // 'abcdef' and ' ', not 'gh'
    EXPECT_EQ(f.last_segment, 1);
    EXPECT_EQ(f.pixels, 35);
}

// 'ab cd ef': chunks 'ab' 0, ' ' 1, 'cd' 2, ' ' 3, 'ef' 4 of 10, 5, 10, 5 and 10 pixels.
TEST_F(PaintingFixture, FittingCountsEveryPixelAndTrimsSingleSpaces) {
    const auto l = Loaded(u"ab cd ef");
    ASSERT_EQ(l->Count(), 5);
    struct Case {
        int32_t start, width;
        bool trim;
        int32_t last, pixels;
    } cases[] = {
        {0, 25, false, 2, 25}, // 'ab cd' exactly as wide as the room: included
        {0, 24, false, 1, 15}, // one pixel less: 'cd' left out
        {0, 24, true, 1, 10},  // and the trailing space not counted
        {0, 45, false, 4, 40}, // everything fits
        {1, 15, false, 2, 15}, // ' cd'
        {1, 15, true, 3, 10},  // the leading space passed over, the trailing one not counted
        {1, 100, true, 4, 25}, // to the end: no trailing space to take off
        {3, 15, true, 4, 10},  // a leading space, then 'ef'
        {4, 9, true, 3, 0},    // 'ef' alone does not fit
        {2, 10, true, 2, 10},  // 'cd' exactly
        {5, 100, false, 4, 0}, // past the last chunk: nothing
    };
    for (const Case& c : cases) {
        const TWordsWhichFit f = l->WhichWordsFit(c.start, c.width, c.trim);
        EXPECT_EQ(f.first_segment, c.start) << c.start << " " << c.width << " " << c.trim;
        EXPECT_EQ(f.last_segment, c.last) << c.start << " " << c.width << " " << c.trim;
        EXPECT_EQ(f.pixels, c.pixels) << c.start << " " << c.width << " " << c.trim;
        EXPECT_FALSE(f.reorder_check_needed);
    }
}

// A concordancing list answers the chunk that holds the midpoint, and the last chunk when the
// midpoint lies beyond the text; a list that is not concordancing answers -1.
TEST_F(PaintingFixture, ConcordanceLoadAnswersTheHitsChunk) {
    struct Case {
        bool concordancing;
        int32_t midpoint;
        int32_t result;
        int32_t count;
    } cases[] = {
        {true, 1, 0, 5},   // 'ab'
        {true, 3, 1, 5},   // the space after it
        {true, 8, 4, 5},   // 'ef', its last character
        {true, 9, 4, 5},   // just beyond the text: the last chunk
        {true, 500, 4, 5}, // far beyond it
        {true, 0, -1, 0},  // no midpoint: nothing loaded
        {false, 500, -1, 5}, {false, 4, -1, 5},
    };
    for (const Case& c : cases) {
        TWordChunkList l(my_types_mini::BogStandardColoursAndTypeface(), c.concordancing, u'_');
        EXPECT_EQ(
            l.LoadFrom(u"ab cd ef", c.midpoint, 2, nullptr, canvas, 0, gfx::bdLeftToRight, false),
            c.result)
            << c.concordancing << " " << c.midpoint;
        EXPECT_EQ(l.Count(), c.count) << c.concordancing << " " << c.midpoint;
    }
}

// Right-aligned and centred text that fits its cell exactly is painted whole; one pixel
// narrower, it is shortened with an ellipsis.
TEST_F(PaintingFixture, AlignedTextThatFitsExactlyIsPaintedWhole) {
    for (const Wdef::TQXAlignment aligned : {Wdef::right_aligned, Wdef::centre_aligned}) {
        for (const int32_t width : {25, 24}) {
            mf.Clear();
            TMyTextDrawer d;
            d.DrawAChunkofText(u"12345", canvas, gfx::TRect{10, 0, 10 + width, 20}, 0, aligned,
                               false, false, false, false);
            const auto runs = mf.TextRuns();
            ASSERT_EQ(runs.size(), 1u) << aligned << " " << width;
            if (width == 25) {
                EXPECT_EQ(runs[0]->Run.Text, u"12345") << aligned;
            } else {
                EXPECT_NE(runs[0]->Run.Text.find(u"\u2026"), rtl::String::npos) << aligned;
            }
        }
    }
}

TEST(TypefaceRoutines, TypefacesAsFontStyles) {
    using my_types_mini::Ttypeface_Set;
    using namespace my_types_mini;
    struct Case {
        Ttypeface_Set a, b;
        gfx::TFontStyles styles_of_a, larger_styles;
        Ttypeface_Set larger_of_two;
    } cases[] = {
        {{}, {}, {}, {}, {}},
        {{tf_bold}, {}, {gfx::fsBold}, {gfx::fsBold}, {tf_bold}},
        {{}, {tf_italics}, {}, {gfx::fsItalic}, {tf_italics}},
        {{tf_underline},
         {tf_bold},
         {gfx::fsUnderline},
         {gfx::fsUnderline, gfx::fsBold},
         {tf_underline}},
        {{tf_strikeout},
         {tf_strikeout, tf_italics},
         {gfx::fsStrikeOut},
         {gfx::fsStrikeOut, gfx::fsItalic},
         {tf_strikeout}},
        {{tf_bold, tf_italics, tf_underline, tf_strikeout},
         {},
         {gfx::fsBold, gfx::fsItalic, gfx::fsUnderline, gfx::fsStrikeOut},
         {gfx::fsBold, gfx::fsItalic, gfx::fsUnderline, gfx::fsStrikeOut},
         {tf_bold, tf_italics, tf_underline, tf_strikeout}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TypeFaceToFontStyles(c.a), c.styles_of_a) << TypefaceSetByte(c.a);
        EXPECT_EQ(LargerTypeFaceToFontStyles(c.a, c.b), c.larger_styles) << TypefaceSetByte(c.a);
        EXPECT_EQ(LargerTypeFaceToFontStyles(c.b, c.a), c.larger_styles) << TypefaceSetByte(c.a);
        EXPECT_EQ(LargerOfTwoTypeFaces(c.a, c.b), c.larger_of_two) << TypefaceSetByte(c.a);
    }
}

TEST_F(PaintingFixture, WidthAndHeightAddOnePixelPerSpaceWhenAsked) {
    struct Case {
        rtl::String text;
        bool add;
        int32_t cx;
    } cases[] = {
        {u"a b  c", false, 30}, {u"a b  c", true, 33}, {u"abc", true, 15},
        {u"   ", true, 18},     {u"", true, 0},        {u"a\tb", true, 15}, // a tab is no space
    };
    for (const Case& c : cases) {
        const gfx::TSize size = CanvasPixelWidthAndHeight(c.text, canvas, c.add);
        EXPECT_EQ(size.cx, c.cx) << Utf8(c.text) << " " << c.add;
        EXPECT_EQ(size.cy, CanvasPixelWidthAndHeight(c.text, canvas).cy) << Utf8(c.text);
    }
    EXPECT_EQ(CanvasPixelWidthAndHeight(u"a b", canvas), canvas.TextExtent(u"a b"));
    EXPECT_EQ(CanvasPixelWidthAndHeight(u"a b", canvas).cy, 10);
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
    const auto l = Loaded(u"abc def ghi", &spans);
    ASSERT_EQ(l->Count(), 5);
    EXPECT_TRUE(l->Chunk(0).colourAndFont.default_colours);
    EXPECT_FALSE(l->Chunk(2).colourAndFont.default_colours);
    EXPECT_EQ(l->Chunk(2).colourAndFont.basics.colour_rec.colours[0], 1);
    EXPECT_TRUE(l->Chunk(3).colourAndFont.default_colours);
    EXPECT_TRUE(l->Chunk(4).colourAndFont.default_colours);
}

TEST_F(PaintingFixture, HitsArePaintedInTheSearchColours) {
    const rtl::String ab = u"\u05D0\u05D1", gd = u"\u05D2\u05D3";
    struct Case {
        rtl::String text;
        rtl::String word; // typed through the search-word parser when typed is set
        bool typed;
        uint32_t lcid;
        std::vector<rtl::String> hit_runs;
    } cases[] = {
        {u"cat concatenate cat.", u"cat", false, 0, {u"cat", u"cat"}},
        {u"a b", u"a", false, 0, {u"a"}},
        {u"cats", u"cat", false, 0, {}},
        {u"cat cut", u"c?t", true, 0, {}}, // wildcard codes never match literally
        {ab + u" " + gd + u" " + ab, ab, false, 0x040D, {ab, ab}},
        {ab + u" cat " + gd, u"cat", false, 0x040D, {u"cat"}},
        {u"one " + gd + u" two", gd, false, 0, {gd}},
    };
    const gfx::TColor search_text = my_types_mini::StyleSearchColours().colours[0];
    for (const auto& c : cases) {
        mf.Clear();
        TMyTextDrawer d;
        if (c.typed)
            d.AddASearchRequest(c.word);
        else
            d.AddASearch(Word(c.word));
        d.DrawAChunkofText(c.text, canvas, gfx::TRect{0, 0, 400, 20}, c.lcid, Wdef::default_aligned,
                           false, false, false, false);
        std::vector<rtl::String> hits;
        for (const gfx::TCanvasOp* op : mf.TextRuns())
            if (op->Font.Color == search_text) {
                hits.push_back(op->Run.Text);
                EXPECT_TRUE(op->Font.Style.Contains(gfx::fsBold));
            } else {
                EXPECT_FALSE(op->Font.Style.Contains(gfx::fsBold));
            }
        EXPECT_EQ(hits, c.hit_runs) << Utf8(c.text);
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

// A word too wide for its cell loses three characters at a time at its middle until it is
// narrower than the cell less an "M" (or fewer than four are left), then shows an ellipsis
// there: the same text for short and for very long words as taking them out one round at a
// time gives.
TEST_F(PaintingFixture, ShortenedWordIsTheOneRoundByRoundGives) {
    const auto by_rounds = [](rtl::String w, int32_t room) {
        do {
            rtl::Delete(w, static_cast<int32_t>(w.size()) / 2, 3);
        } while (w.size() >= 4 && static_cast<int32_t>(w.size()) * 5 >= room);
        rtl::Insert(u"\u2026", w, static_cast<int32_t>(w.size()) / 2);
        return w;
    };
    rtl::String alphabet;
    for (int i = 0; i < 5000; ++i)
        alphabet += static_cast<char16_t>(u'a' + i % 26);
    for (const size_t length : {5u, 6u, 7u, 8u, 13u, 26u, 27u, 100u, 5000u}) {
        for (const int32_t width : {4, 10, 24, 25, 26, 40, 61}) {
            const rtl::String word = alphabet.substr(0, length);
            if (static_cast<int32_t>(length) * 5 <= width)
                continue;
            mf.Clear();
            TMyTextDrawer d;
            d.DrawAChunkofText(word, canvas, gfx::TRect{0, 0, width, 20}, 0);
            const auto runs = mf.TextRuns();
            ASSERT_EQ(runs.size(), 1u) << length << " " << width;
            EXPECT_EQ(runs[0]->Run.Text, by_rounds(word, width - 5)) << length << " " << width;
        }
    }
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

constexpr uint32_t kHebrew = 0x040D;

// The painted runs of one row, left to right on the page.
struct PaintedRun {
    rtl::String text;
    int32_t left;
    int32_t right;
};

struct DrawerFixture : PaintingFixture {
    std::vector<PaintedRun> Row(int32_t y) const {
        std::vector<PaintedRun> row;
        for (const gfx::TCanvasOp* op : mf.TextRuns())
            if (op->Run.Y == y)
                row.push_back({op->Run.Text, op->Run.Box.Left, op->Run.Box.Right});
        std::stable_sort(row.begin(), row.end(),
                         [](const PaintedRun& a, const PaintedRun& b) { return a.left < b.left; });
        return row;
    }
    // The row's chunk texts as they stand on the page, left to right, joined by '|'.
    std::string Visual(int32_t y) const {
        std::string s;
        for (const PaintedRun& r : Row(y)) {
            if (!s.empty())
                s += '|';
            s += Utf8(r.text);
        }
        return s;
    }
    std::vector<int32_t> RowsPainted() const {
        std::vector<int32_t> ys;
        for (const gfx::TCanvasOp* op : mf.TextRuns())
            if (std::find(ys.begin(), ys.end(), op->Run.Y) == ys.end())
                ys.push_back(op->Run.Y);
        std::sort(ys.begin(), ys.end());
        return ys;
    }
};

// Hebrew words of two letters: AB, GD, HW, ZH, TY.
const rtl::String kAB = u"\u05D0\u05D1";
const rtl::String kGD = u"\u05D2\u05D3";
const rtl::String kHW = u"\u05D4\u05D5";
const rtl::String kZH = u"\u05D6\u05D7";
const rtl::String kTY = u"\u05D8\u05D9";

TEST_F(DrawerFixture, ChunkDirectionsOfRightToLeftAndMixedText) {
    struct Case {
        rtl::String text;
        gfx::TBiDiMode base;
        std::vector<rtl::String> chunks;
        std::vector<bool> odd;
    } cases[] = {
        {kAB + u" " + kGD, gfx::bdRightToLeft, {kAB, u" ", kGD}, {false, false, false}},
        {kAB + u" one " + kGD,
         gfx::bdRightToLeft,
         {kAB, u" ", u"one", u" ", kGD},
         {false, false, true, true, false}},
        {u"one " + kAB + u" two",
         gfx::bdLeftToRight,
         {u"one", u" ", kAB, u" ", u"two"},
         {false, false, true, true, false}},
    };
    for (const auto& c : cases) {
        const auto l = Loaded(c.text, nullptr, c.base == gfx::bdRightToLeft ? kHebrew : 0, c.base);
        EXPECT_EQ(Words(*l), c.chunks) << Utf8(c.text);
        std::vector<bool> odd;
        for (int32_t i = 0; i < l->Count(); ++i)
            odd.push_back(l->Chunk(i).odd_direction);
        EXPECT_EQ(odd, c.odd) << Utf8(c.text);
        EXPECT_EQ(l->has_odd_directions,
                  std::find(c.odd.begin(), c.odd.end(), true) != c.odd.end());
    }
}

// Right-to-left text starts at the right edge; an English phrase of three words inside it
// reads left to right, a single English word stays where it is.
TEST_F(DrawerFixture, RightToLeftCellIsPaintedFromTheRightInVisualOrder) {
    struct Case {
        rtl::String text;
        std::string visual;
    } cases[] = {
        {kAB + u" " + kGD, "GD| |AB"},
        {kAB + u" one two three " + kGD, "GD| |one| |two| |three| |AB"},
        {kAB + u" one " + kGD, "GD| |one| |AB"},
    };
    for (const auto& c : cases) {
        mf.Clear();
        TMyTextDrawer d;
        d.DrawAChunkofText(c.text, canvas, gfx::TRect{0, 0, 200, 20}, kHebrew,
                           Wdef::default_aligned, false, false, false, false);
        std::string v = Visual(0);
        for (const auto& [heb, name] : {std::pair{kAB, "AB"}, std::pair{kGD, "GD"}})
            for (size_t p; (p = v.find(Utf8(heb))) != std::string::npos;)
                v.replace(p, Utf8(heb).size(), name);
        EXPECT_EQ(v, c.visual);
        const std::vector<PaintedRun> row = Row(0);
        ASSERT_FALSE(row.empty());
        EXPECT_EQ(row.back().text, kAB);
        EXPECT_EQ(row.back().right, 200 - d.edge_margin);
        for (const gfx::TCanvasOp* op : mf.TextRuns())
            EXPECT_TRUE(op->Run.Options & gfx::ETO_RTLREADING);
    }
}

// A deleted entry is painted with the font colour and style the caller set, hits included.
TEST_F(DrawerFixture, DeletedEntryKeepsTheCallersStruckOutFont) {
    TMyTextDrawer d;
    d.SetMainFontFaceDeleted(true);
    EXPECT_TRUE(
        d.main_colours_and_typefaces.default_typeface.Contains(my_types_mini::tf_strikeout));
    d.AddASearch(Word(u"cat"));
    canvas.Font.Color = gfx::clGray;
    canvas.Font.Style = {gfx::fsStrikeOut};
    d.DrawAChunkofText(u"the cat sat", canvas, gfx::TRect{0, 0, 200, 20}, 0, Wdef::default_aligned,
                       true, false, false, false);
    ASSERT_EQ(mf.TextRuns().size(), 5u);
    for (const gfx::TCanvasOp* op : mf.TextRuns()) {
        EXPECT_EQ(op->Font.Color, gfx::clGray);
        EXPECT_EQ(op->Font.Style, gfx::TFontStyles{gfx::fsStrikeOut});
    }
    d.SetMainFontFaceDeleted(false);
    EXPECT_FALSE(d.DeletedEntry);
    EXPECT_FALSE(
        d.main_colours_and_typefaces.default_typeface.Contains(my_types_mini::tf_strikeout));
}

// 'one two hit three four': the hit 'hit' at 1-based 9, chunks 5 pixels a character.
const rtl::String kLine = u"one two hit three four";

TEST_F(DrawerFixture, ConcordanceLineStandsOnTheHitBothWays) {
    struct Case {
        const char* name;
        gfx::TRect R;
        int32_t displacement;
        std::string visual;
        int32_t hit_left;
        bool fits;
    } cases[] = {
        // Room for everything: the hit starts at the centre, context either side.
        {"wide", {0, 0, 200, 10}, 0, "one| |two| |hit| |three| |four", 100, true},
        {"displaced", {0, 0, 200, 10}, 3, "one| |two| |hit| |three| |four", 115, true},
        // Each side stops one space's width from the edge; the rest would wrap out.
        {"narrow", {0, 0, 60, 10}, 0, " |two| |hit| ", 30, false},
        // A cell as wide as the hit: the hit and no context.
        {"as wide as the hit", {0, 0, 15, 10}, 0, "hit", 7, false},
    };
    for (const auto& c : cases) {
        mf.Clear();
        TMyTextDrawer d;
        d.HorizontalConcDisplacement = c.displacement;
        const gfx::TRect res =
            d.DrawConcText(kLine, 9, 3, canvas, 0, nullptr, c.R, false, false, Wdef::pra_screen);
        EXPECT_EQ(res, c.R) << c.name;
        EXPECT_EQ(Visual(0), c.visual) << c.name;
        EXPECT_EQ(RowsPainted(), std::vector<int32_t>{0}) << c.name;
        EXPECT_EQ(d.text_fits_within_Rect, c.fits) << c.name;
        for (const PaintedRun& r : Row(0)) {
            if (r.text == u"hit") {
                EXPECT_EQ(r.left, c.hit_left) << c.name;
            } else {
                EXPECT_GE(r.left, c.R.Left + d.edge_margin) << c.name;
                EXPECT_LE(r.right, c.R.Right - d.edge_margin) << c.name;
            }
        }
        EXPECT_EQ(canvas.GetTextAlign(), gfx::TA_LEFT);
    }
}

// In right-to-left text the hit ends at the centre, the text after it runs to the left and
// the text before it to the right.
TEST_F(DrawerFixture, RightToLeftConcordanceLine) {
    const rtl::String text = kAB + u" " + kGD + u" " + kHW + u" " + kZH + u" " + kTY;
    TMyTextDrawer d;
    d.DrawConcText(text, 7, 2, canvas, kHebrew, nullptr, gfx::TRect{0, 0, 200, 10}, false, false,
                   Wdef::pra_screen);
    const std::vector<PaintedRun> row = Row(0);
    std::vector<rtl::String> texts;
    for (const PaintedRun& r : row)
        texts.push_back(r.text);
    EXPECT_EQ(texts, (std::vector<rtl::String>{kTY, u" ", kZH, u" ", kHW, u" ", kGD, u" ", kAB}));
    for (const PaintedRun& r : row) {
        if (r.text == kHW) {
            EXPECT_EQ(r.right, 100);
        }
    }
    for (size_t i = 1; i < row.size(); ++i)
        EXPECT_EQ(row[i].left, row[i - 1].right); // no gaps, no overlaps
}

TEST_F(DrawerFixture, ConcordanceHitIsPaddedBothSides) {
    struct Case {
        rtl::String text;
        int32_t midpoint;
        int32_t hit;
        std::string visual;
    } cases[] = {
        {u"a hit, b", 3, 3, "a| |_hit_|,| |b"},
        {u"a New York b", 3, 8, "a| |_New| |York_| |b"},
    };
    for (const auto& c : cases) {
        mf.Clear();
        TMyTextDrawer d;
        d.searchword_padding_character = u'_';
        d.DrawConcText(c.text, c.midpoint, c.hit, canvas, 0, nullptr, gfx::TRect{0, 0, 200, 10},
                       false, true, Wdef::pra_screen);
        EXPECT_EQ(Visual(0), c.visual);
    }
}

TEST_F(DrawerFixture, MeasuringGrowsTheRectangleByTheWrappedLines) {
    rtl::String long_text;
    for (int i = 0; i < 40; ++i)
        long_text += u"word ";
    struct Case {
        rtl::String text;
        int32_t midpoint;
        gfx::TRect grown;
    } cases[] = {
        {kLine, 9, {0, -10, 60, 20}},       // one more line each side
        {long_text, 101, {0, -80, 60, 90}}, // at most eight each side
        {u"hit", 1, {0, 0, 60, 10}},        // no context
    };
    for (const auto& c : cases) {
        mf.Clear();
        TMyTextDrawer d;
        d.fjust_measuring = true;
        const gfx::TRect res =
            d.DrawConcText(c.text, c.midpoint, 3, canvas, 0, nullptr, gfx::TRect{0, 0, 60, 10},
                           true, false, Wdef::pra_screen);
        EXPECT_EQ(res, c.grown);
        EXPECT_TRUE(mf.TextRuns().empty());
    }
}

// A tall cell shows the wrapped context; every chunk is painted once, each line in reading
// order; on paper only the hit's line is painted as selected.
TEST_F(DrawerFixture, ConcordanceLinesInATallCell) {
    const auto selected =
        my_types_mini::BogStandardColours().colours[my_types_mini::tct_selected_text];
    const auto plain = my_types_mini::BogStandardColours().colours[my_types_mini::tct_text];
    for (const Wdef::TQXoutput out : {Wdef::pra_screen, Wdef::pra_printer}) {
        mf.Clear();
        TMyTextDrawer d;
        // Hit centred at y 45; further lines 10 apart.
        d.DrawConcText(u"aa bb cc dd hit ee ff gg hh", 13, 3, canvas, 0, nullptr,
                       gfx::TRect{0, 0, 60, 100}, true, false, out);
        EXPECT_TRUE(d.text_fits_within_Rect);
        EXPECT_EQ(Visual(35), "aa| |bb| |cc");
        EXPECT_EQ(Visual(45), " |dd| |hit| ");
        EXPECT_EQ(Visual(55), "ee| |ff| |gg| ");
        EXPECT_EQ(Visual(65), "hh");
        EXPECT_EQ(mf.TextRuns().size(), 17u);
        for (const gfx::TCanvasOp* op : mf.TextRuns()) {
            const bool want = op->Run.Y == 45 || out == Wdef::pra_screen;
            EXPECT_EQ(op->Font.Color, want ? selected : plain) << op->Run.Y;
        }
    }
}

// Right to left with an English phrase after the hit running over three lines: each line is
// put into reading order once, on its own, and the hit keeps its place at the centre.
TEST_F(DrawerFixture, RightToLeftConcordanceLinesReadInOrder) {
    TMyTextDrawer d;
    d.DrawConcText(kAB + u" " + kHW + u" one two three four five six", 4, 2, canvas, kHebrew,
                   nullptr, gfx::TRect{0, 0, 80, 100}, false, false, Wdef::pra_screen);
    EXPECT_EQ(Visual(45), " |one| |" + Utf8(kHW) + "| |" + Utf8(kAB));
    EXPECT_EQ(Visual(55), "two| |three| |four");
    EXPECT_EQ(Visual(65), " |five| |six");
    EXPECT_EQ(RowsPainted(), (std::vector<int32_t>{45, 55, 65}));
    for (const PaintedRun& r : Row(45)) {
        if (r.text == kHW) {
            EXPECT_EQ(r.right, 40);
        }
    }
}

// A recording canvas that fails on its n-th text run.
class FailingCanvas : public gfx::TRecordingCanvas {
public:
    FailingCanvas(gfx::TMetafile& mf, int runs_before)
        : TRecordingCanvas(mf, 0, 0), left_(runs_before) {}

protected:
    void DoText(const gfx::TTextRun& run, gfx::TFontInstance& face) override {
        if (left_-- == 0)
            throw rtl::Exception(u"device lost");
        TRecordingCanvas::DoText(run, face);
    }

private:
    int left_;
};

TEST_F(DrawerFixture, ConcordancePaintKeepsTheTransparencySetting) {
    TMyTextDrawer d;
    d.DrawConcText(kLine, 9, 3, canvas, 0, nullptr, gfx::TRect{0, 0, 200, 10}, false, false,
                   Wdef::pra_screen);
    EXPECT_FALSE(d.Transparent_Background);
    d.Transparent_Background = true;
    d.DrawConcText(kLine, 9, 3, canvas, 0, nullptr, gfx::TRect{0, 0, 200, 10}, false, false,
                   Wdef::pra_screen);
    EXPECT_TRUE(d.Transparent_Background);

    gfx::TMetafile other;
    FailingCanvas failing(other, 2);
    failing.Font.Name = u"Fixed Test";
    failing.Font.SetHeight(-10);
    d.Transparent_Background = false;
    EXPECT_THROW(d.DrawConcText(kLine, 9, 3, failing, 0, nullptr, gfx::TRect{0, 0, 200, 10}, false,
                                false, Wdef::pra_screen),
                 rtl::Exception);
    EXPECT_FALSE(d.Transparent_Background);
}

TEST_F(DrawerFixture, ConcordanceSpansColourTheirChunks) {
    Wdef::TExtraFontList spans;
    Wdef::TExtraFontRec r;
    r.basics.switch_on_at_char = 8; // 'hit', 0-based 8..10
    r.basics.switch_off_at_char = 11;
    r.basics.colour_rec.colours = {0x0000FF, 0xFFFFFF, 0xFFFFFF, 0};
    r.default_typeface = {my_types_mini::tf_bold};
    spans.AddOne(r);
    TMyTextDrawer d;
    d.DrawConcText(kLine, 9, 3, canvas, 0, &spans, gfx::TRect{0, 0, 200, 10}, false, false,
                   Wdef::pra_screen);
    EXPECT_EQ(d.concExtraFontList, &spans);
    for (const gfx::TCanvasOp* op : mf.TextRuns()) {
        const bool hit = op->Run.Text == u"hit";
        EXPECT_EQ(op->Font.Color, hit ? 0x0000FF : gfx::clBlack) << Utf8(op->Run.Text);
        EXPECT_EQ(op->Font.Style.Contains(gfx::fsBold), hit);
    }
}

TEST_F(DrawerFixture, NextWordFitsAgainstTheSideLessTheMargin) {
    const auto loaded = Loaded(u"abc de");
    const TWordChunkList& l = *loaded;
    TMyTextDrawer d;
    d.edge_margin = 5;
    const gfx::TRect R{0, 0, 40, 10};
    EXPECT_EQ(d.NextWordFitsOK(20, 2, l, R), nw_fits_OK);  // 'de' 20..30, side 35
    EXPECT_EQ(d.NextWordFitsOK(26, 2, l, R), nw_wont_fit); // 26..36
    EXPECT_EQ(d.NextWordFitsOK(0, 3, l, R), nw_done_all);
    d.BaseDirection = gfx::bdRightToLeft;
    EXPECT_EQ(d.NextWordFitsOK(15, 2, l, R), nw_fits_OK);  // 5..15
    EXPECT_EQ(d.NextWordFitsOK(14, 2, l, R), nw_wont_fit); // 4..14
}

TEST_F(DrawerFixture, SmallCanvasRoutines) {
    EXPECT_EQ(ComputedRectDeadCentre(gfx::TRect{10, 0, 31, 40}, 10), (gfx::TPoint{20, 15}));
    EXPECT_EQ(ComputedRectDeadCentre(gfx::TRect{10, 5, 30, 24}, 10), (gfx::TPoint{20, 5}));
    EXPECT_EQ(ComputedTextDisplacement(canvas, 3), 15);
    EXPECT_EQ(ComputedTextDisplacement(canvas, 0), 0);
    EXPECT_EQ(ComputedTextHeight(canvas), 10);

    CentreOutputAWord(canvas, u"abc", 40, gfx::TRect{10, 7, 100, 20});
    ASSERT_EQ(mf.TextRuns().size(), 1u);
    EXPECT_EQ(mf.TextRuns()[0]->Run.X, 22);
    EXPECT_EQ(mf.TextRuns()[0]->Run.Y, 7);
}

TEST_F(DrawerFixture, EllipsisOutputShortensPathsInTheMiddle) {
    struct Case {
        rtl::String text;
        bool path;
    } cases[] = {
        {u"/home/user/corpora/texts/novel.txt", true},
        {u"C:\\corpora\\texts\\novel.txt", true},
        {u"\\\\server\\share\\novel.txt", true},
        {u"a long sentence that will not fit", false},
    };
    for (const auto& c : cases) {
        mf.Clear();
        const rtl::String before = c.text;
        EXPECT_EQ(EllipsisOutputALine(canvas, c.text, gfx::TRect{0, 0, 500, 20}, 100), 10);
        EXPECT_EQ(c.text, before);
        ASSERT_EQ(mf.TextRuns().size(), 1u);
        const gfx::TCanvasOp* op = mf.TextRuns()[0];
        EXPECT_LE(op->Run.Box.Right, 100);
        const rtl::String& shown = op->Run.Text;
        const size_t dots = shown.find(u"...");
        ASSERT_NE(dots, rtl::String::npos) << Utf8(shown);
        // A path keeps its file name at the end; other text loses its end.
        EXPECT_EQ(dots + 3 < shown.size(), c.path) << Utf8(shown);
    }
}

TEST_F(DrawerFixture, PutStringsDownInEitherDirection) {
    gfx::TPoint pt{100, 4};
    canvas.SetTextAlign(gfx::TA_RIGHT); // left over by an earlier painter
    TransparentPutAString(gfx::bdLeftToRight, gfx::TRect{}, canvas, pt, u"ab", false);
    EXPECT_EQ(pt.X, 110);
    TransparentPutAString(gfx::bdRightToLeft, gfx::TRect{}, canvas, pt, u"cd ", false);
    EXPECT_EQ(pt.X, 95);
    const auto runs = mf.TextRuns();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0]->Run.Text, u"ab");
    EXPECT_EQ(runs[0]->Run.Box.Left, 100);
    EXPECT_EQ(runs[1]->Run.Text, u"cd");
    EXPECT_EQ(runs[1]->Run.Box.Left, 100);
    EXPECT_EQ(runs[2]->Run.Text, u" ");
    EXPECT_EQ(runs[2]->Run.Box.Left, 95);
    for (const gfx::TCanvasOp* op : runs)
        EXPECT_EQ(op->Brush.Style, gfx::bsClear);
    EXPECT_EQ(canvas.GetTextAlign(), gfx::TA_RIGHT);

    // A file name stands flush right, 4 pixels in, shortened when it does not fit.
    mf.Clear();
    canvas.Brush.Style = gfx::bsSolid;
    PutStringAsFilename(gfx::TRect{0, 0, 100, 10}, canvas, u"abc");
    ASSERT_EQ(mf.TextRuns().size(), 1u);
    EXPECT_EQ(mf.TextRuns()[0]->Run.Box.Left, 81);
    EXPECT_EQ(mf.Ops()[0].Kind, gfx::opFillRect);
    mf.Clear();
    PutStringAsFilename(gfx::TRect{0, 0, 100, 10}, canvas, u"/a/very/long/folder/name/file.txt");
    ASSERT_EQ(mf.TextRuns().size(), 1u);
    EXPECT_EQ(mf.TextRuns()[0]->Run.Box.Left, 4);
    EXPECT_NE(mf.TextRuns()[0]->Run.Text.find(u"..."), rtl::String::npos);
}

} // namespace
