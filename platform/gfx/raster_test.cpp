#include "gfx/raster.h"

#include <gtest/gtest.h>

#include "gfx/metafile.h"
#include "gfx/shaping_testing.h"

namespace gfx {
namespace {

bool InRect(const TRect& r, int32_t x, int32_t y) {
    return r.Contains({x, y});
}

// Counts pixels that are not white inside and outside r.
std::pair<int, int> InkInsideOutside(const TBitmap& b, const TRect& r) {
    int inside = 0, outside = 0;
    for (int32_t y = 0; y < b.Height(); ++y)
        for (int32_t x = 0; x < b.Width(); ++x)
            if (b.Pixel(x, y) != clWhite)
                ++(InRect(r, x, y) ? inside : outside);
    return {inside, outside};
}

TEST(Raster, TextIsPaintedInsideItsExtentOnly) {
    // A character beyond U+FFFF last: its second unit is no character of its own, whichever
    // units make the pair (the ends of both ranges included).
    for (const char16_t* text :
         {u"Hello, Wörld gjy", u"Hello \U000F0001", u"Hello \U0001F468", u"Hello \U00010000",
          u"Hello \U000F03FF", u"Hello \U0010FC00", u"Hello \U0010FFFD"})
        for (const char16_t* face : {u"Arial", u"Times New Roman", u"Courier New", u"Fixed Test"}) {
            SCOPED_TRACE(rtl::StringToUtf8(face) + " " + rtl::StringToUtf8(text));
            TBitmap b(240, 60);
            TCanvas& c = b.Canvas();
            c.Font.Name = face;
            c.Font.SetSize(14);
            c.Font.Color = clBlack;
            c.Brush.Style = bsClear;
            const TSize ext = c.TextExtent(text);
            ASSERT_GT(ext.cx, 50);
            ASSERT_GT(ext.cy, 10);
            c.TextOut(10, 12, text);
            auto [inside, outside] = InkInsideOutside(b, Bounds(10, 12, ext.cx, ext.cy));
            EXPECT_GT(inside, 100);
            EXPECT_EQ(outside, 0);
        }
}

// Two units that make no surrogate pair (a high unit before one past the low range, or the two
// in the wrong order) are painted as each is alone, one after the other.
TEST(Raster, UnitsThatMakeNoPairArePaintedOneByOne) {
    const std::u16string cases[] = {
        {u'\xD800', u'\uFFFD'}, {u'\xDBFF', u'\uE000'}, {u'\xDC00', u'\xD800'}, {u'\xD800', u'A'}};
    for (const std::u16string& two : cases)
        for (const char16_t* face : {u"Arial", u"Fixed Test"}) {
            SCOPED_TRACE(rtl::StringToUtf8(face));
            TBitmap together(120, 40), apart(120, 40);
            for (TBitmap* b : {&together, &apart}) {
                b->Canvas().Font.Name = face;
                b->Canvas().Font.SetSize(14);
                b->Canvas().Font.Color = clBlack;
                b->Canvas().Brush.Style = bsClear;
            }
            together.Canvas().TextOut(10, 8, rtl::String(two));
            const rtl::String first(1, two[0]), second(1, two[1]);
            apart.Canvas().TextOut(10, 8, first);
            apart.Canvas().TextOut(10 + apart.Canvas().TextExtent(first).cx, 8, second);
            int differ = 0;
            for (int32_t y = 0; y < 40; ++y)
                for (int32_t x = 0; x < 120; ++x)
                    differ += together.Pixel(x, y) != apart.Pixel(x, y);
            EXPECT_EQ(differ, 0);
            EXPECT_GT(InkInsideOutside(together, Bounds(0, 0, 120, 40)).first, 20);
        }
}

// A bitmap with a canvas in the font and size given, black ink on a clear brush.
void Prepare(TBitmap& b, const char16_t* face, int32_t points) {
    b.Canvas().Font.Name = face;
    b.Canvas().Font.SetSize(points);
    b.Canvas().Font.Color = clBlack;
    b.Canvas().Brush.Style = bsClear;
}

// How many pixels of columns [left, right) differ between a and b.
int Differing(const TBitmap& a, const TBitmap& b, int32_t left, int32_t right) {
    int differ = 0;
    for (int32_t y = 0; y < a.Height(); ++y)
        for (int32_t x = left; x < right; ++x)
            differ += a.Pixel(x, y) != b.Pixel(x, y);
    return differ;
}

bool ShapingFacesInstalled() {
    return qx_testing::TShapingFaces::Installed(qx_testing::kLohitDevanagari) &&
           qx_testing::TShapingFaces::Installed(qx_testing::kGaruda);
}

// A shaped run's glyphs are painted inside its extent: the Devanagari words at their shaped
// widths, Thai's tone mark in its low form inside the cell (its high form stands above it); a
// script no installed face has is painted as boxes and counted.
TEST(Raster, ShapedRunsArePaintedInsideTheirExtent) {
    if (!ShapingFacesInstalled())
        GTEST_SKIP() << "Lohit Devanagari or Garuda is not installed";
    const qx_testing::TShapingFaces faces;
    const struct {
        const char16_t* text;
        int32_t width;
        int32_t spill;           // columns each side the face's design paints beyond the advances
        const char16_t* without; // the text without its mark, painting less ink
        size_t boxes;
    } cases[] = {
        // Devanagari's headline joins the next letter: it reaches a column past each end.
        {u"\u0926\u093F\u0932\u094D\u0932\u0940", 22, 1, nullptr, 0},
        {u"\u0915\u094D\u0937\u0924\u094D\u0930\u093F\u092F", 26, 1, nullptr, 0},
        {u"\u0E01\u0E48\u0E2D\u0E19", 24, 0, u"\u0E01\u0E2D\u0E19", 0},
        {u"\u0F40\u0F72", -1, 0, nullptr, 2},
        // A mark the item's face lacks is its missing glyph, a box, and counted.
        {u"\u0915\u0301", -1, 1, nullptr, 1},
    };
    for (const auto& c : cases)
        for (const char16_t* face : {u"Arial", u"Times New Roman"}) {
            SCOPED_TRACE(rtl::StringToUtf8(face) + " " + rtl::StringToUtf8(c.text));
            TBitmap b(120, 50), less(120, 50);
            Prepare(b, face, 10);
            Prepare(less, face, 10);
            const TSize ext = b.Canvas().TextExtent(c.text);
            if (c.width >= 0) {
                EXPECT_EQ(ext.cx, c.width);
            }
            const TMissingGlyphCount missing;
            b.Canvas().TextOut(10, 15, c.text);
            EXPECT_EQ(missing.Count(), c.boxes);
            auto [inside, outside] =
                InkInsideOutside(b, Bounds(10 - c.spill, 15, ext.cx + 2 * c.spill, ext.cy));
            EXPECT_GT(inside, 20);
            EXPECT_EQ(outside, 0);
            if (c.without != nullptr) {
                less.Canvas().TextOut(10, 15, c.without);
                EXPECT_GT(inside, InkInsideOutside(less, Bounds(0, 0, 120, 50)).first);
            }
        }
}

// The ink of a shaped run is its glyphs' images where HarfBuzz places them: each at the pen
// kept in 26.6 from the run's start, its offsets applied, rounded to pixels where painted (Thai
// marks over their base have fractional offsets), and nothing else.
TEST(Raster, ShapedGlyphsArePaintedAtTheirShapedPositions) {
    if (!ShapingFacesInstalled())
        GTEST_SKIP() << "Lohit Devanagari or Garuda is not installed";
    const qx_testing::TShapingFaces faces;
    for (const char16_t* text : {u"\u0E27\u0E31\u0E19\u0E19\u0E35\u0E49 \u0E01\u0E34\u0E19",
                                 u"ab \u0915\u094D\u0937\u0924\u094D\u0930\u093F\u092F"}) {
        SCOPED_TRACE(rtl::StringToUtf8(text));
        TMetafile meta;
        TRecordingCanvas rec(meta, 200, 60);
        rec.Font.Name = u"Arial";
        rec.Font.SetSize(10);
        rec.TextOut(10, 20, text);
        ASSERT_EQ(meta.TextRuns().size(), 1u);
        const TTextRun& run = meta.TextRuns()[0]->Run;
        ASSERT_FALSE(run.Shaped.empty());
        // Where the glyphs' ink must be: the units before the items are Latin or spaces, drawn
        // unshaped, so the picture's other ink is theirs.
        std::vector<bool> ink(200 * 60, false);
        int32_t x = run.Box.Left;
        size_t unit = 0;
        for (const TShapedItem& item : run.Shaped) {
            for (; unit < item.Start; ++unit)
                x += run.Advances[unit];
            int64_t pen = 0;
            for (const TShapedGlyph& g : item.Glyphs) {
                const TGlyphImage* img = item.Face->IndexGlyph(g.Index);
                const int64_t gx = x + ((pen + g.XOffset + 32) >> 6);
                const int64_t gy = run.Baseline - ((g.YOffset + 32) >> 6);
                pen += g.XAdvance;
                if (img == nullptr)
                    continue;
                for (int32_t r = 0; r < img->Rows; ++r)
                    for (int32_t col = 0; col < img->Width; ++col)
                        if (img->Coverage[static_cast<size_t>(r) * img->Width + col] != 0)
                            ink[static_cast<size_t>(gy - img->Top + r) * 200 + gx + img->Left +
                                col] = true;
            }
            for (size_t k = 0; k < item.Length; ++k, ++unit)
                x += run.Advances[unit];
        }
        TBitmap b(200, 60), before(200, 60);
        Prepare(b, u"Arial", 10);
        Prepare(before, u"Arial", 10);
        b.Canvas().TextOut(10, 20, text);
        // The unshaped start alone gives the rest of the ink.
        before.Canvas().TextOut(10, 20, std::u16string(text).substr(0, run.Shaped[0].Start));
        int wrong = 0, painted = 0;
        for (int32_t yy = 0; yy < 60; ++yy)
            for (int32_t xx = 0; xx < 200; ++xx) {
                if (before.Pixel(xx, yy) != clWhite)
                    continue;
                const bool has = b.Pixel(xx, yy) != clWhite;
                painted += has;
                wrong += has != ink[static_cast<size_t>(yy) * 200 + xx];
            }
        EXPECT_GT(painted, 50);
        EXPECT_EQ(wrong, 0);
    }
}

// The Latin part of a line with a shaped run is measured and painted as the Latin alone, before
// the run and after it.
TEST(Raster, LatinBesideAShapedRunIsPaintedAsAlone) {
    if (!ShapingFacesInstalled())
        GTEST_SKIP() << "Lohit Devanagari or Garuda is not installed";
    const qx_testing::TShapingFaces faces;
    const std::u16string latin = u"AVATAR Wave ", dilli = u"\u0926\u093F\u0932\u094D\u0932\u0940";
    for (const char16_t* face : {u"Arial", u"Times New Roman", u"Courier New"}) {
        SCOPED_TRACE(rtl::StringToUtf8(face));
        TBitmap mixed(260, 40), alone(260, 40);
        Prepare(mixed, face, 10);
        Prepare(alone, face, 10);
        int32_t latinWidth = 0;
        for (char16_t u : latin)
            latinWidth += alone.Canvas().TextWidth(std::u16string(1, u));
        const int32_t dilliWidth = alone.Canvas().TextWidth(dilli);
        EXPECT_EQ(dilliWidth, 22); // shaped
        EXPECT_EQ(mixed.Canvas().TextWidth(latin + dilli), latinWidth + dilliWidth);
        mixed.Canvas().TextOut(10, 10, latin + dilli);
        // The Latin alone, painted letter by letter: unkerned, as it always was.
        for (int32_t i = 0, x = 10; i < static_cast<int32_t>(latin.size()); ++i) {
            alone.Canvas().TextOut(x, 10, latin.substr(i, 1));
            x += alone.Canvas().TextWidth(latin.substr(i, 1));
        }
        // Up to the Latin's last letter (the headline reaches into the space before the run).
        EXPECT_EQ(Differing(mixed, alone, 0, 10 + alone.Canvas().TextWidth(u"AVATAR Wave")), 0);
        EXPECT_GT(Differing(mixed, alone, 10 + latinWidth, 260), 20); // the run is painted

        TBitmap after(260, 40), alone2(260, 40);
        Prepare(after, face, 10);
        Prepare(alone2, face, 10);
        after.Canvas().TextOut(10, 10, dilli + u" " + latin);
        const int32_t start = 10 + alone2.Canvas().TextWidth(dilli + u" ");
        for (int32_t i = 0, x = start; i < static_cast<int32_t>(latin.size()); ++i) {
            alone2.Canvas().TextOut(x, 10, latin.substr(i, 1));
            x += alone2.Canvas().TextWidth(latin.substr(i, 1));
        }
        EXPECT_EQ(start, 10 + dilliWidth + alone2.Canvas().TextWidth(u" "));
        EXPECT_EQ(Differing(after, alone2, start, 260), 0);
    }
}

// A character beyond U+FFFF followed by others takes its whole advance: the line paints as the
// pair alone, then the rest at the pair's extent.
TEST(Raster, ACharacterBeyondTheBmpIsFollowedAtItsExtent) {
    for (const char16_t* text : {u"\U0001D400bc", u"\U0001F600\U0001F600\U0001F600",
                                 u"\U00020BB7\u91CE\u5BB6", u"\U0010FFFDx"})
        for (const char16_t* face : {u"Arial", u"Fixed Test"}) {
            SCOPED_TRACE(rtl::StringToUtf8(face) + " " + rtl::StringToUtf8(text));
            TBitmap together(160, 40), apart(160, 40);
            for (TBitmap* b : {&together, &apart}) {
                b->Canvas().Font.Name = face;
                b->Canvas().Font.SetSize(14);
                b->Canvas().Font.Color = clBlack;
                b->Canvas().Brush.Style = bsClear;
            }
            const rtl::String line(text), pair = line.substr(0, 2), rest = line.substr(2);
            together.Canvas().TextOut(10, 8, line);
            apart.Canvas().TextOut(10, 8, pair);
            apart.Canvas().TextOut(10 + apart.Canvas().TextExtent(pair).cx, 8, rest);
            int differ = 0;
            for (int32_t y = 0; y < 40; ++y)
                for (int32_t xx = 0; xx < 160; ++xx)
                    differ += together.Pixel(xx, y) != apart.Pixel(xx, y);
            EXPECT_EQ(differ, 0);
            EXPECT_GT(InkInsideOutside(together, Bounds(0, 0, 160, 40)).first, 40);
        }
}

TEST(Raster, OpaqueBackgroundFillsTheTextCellAndClippingHoldsTheInk) {
    TBitmap b(100, 40);
    TCanvas& c = b.Canvas();
    c.Font.Name = u"Fixed Test";
    c.Font.SetHeight(-16);
    c.Font.Color = clRed;
    c.Brush.Color = clBlue;
    c.TextOut(0, 0, u" ");
    EXPECT_EQ(b.Pixel(0, 0), clBlue); // the cell of a space, opaque
    EXPECT_EQ(b.Pixel(7, 15), clBlue);
    EXPECT_EQ(b.Pixel(8, 0), clWhite);

    c.Brush.Style = bsClear;
    const TRect clip = Rect(20, 0, 30, 40);
    c.ExtTextOut(16, 20, ETO_CLIPPED, &clip, u"XXXX");
    auto [inside, outside] = InkInsideOutside(b, Rect(0, 0, 30, 40));
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0);
    for (int32_t y = 20; y < 36; ++y)
        EXPECT_EQ(b.Pixel(19, y), clWhite);
    EXPECT_EQ(b.Pixel(24, 25), clRed); // inside the second character's box
}

TEST(Raster, ShapesLinesAndBitmaps) {
    TBitmap b(50, 50);
    TCanvas& c = b.Canvas();
    c.Brush.Color = clLime;
    c.Pen.Color = clRed;
    c.Rectangle(10, 10, 20, 20);
    EXPECT_EQ(b.Pixel(10, 10), clRed);
    EXPECT_EQ(b.Pixel(19, 19), clRed);
    EXPECT_EQ(b.Pixel(15, 15), clLime);
    EXPECT_EQ(b.Pixel(20, 15), clWhite); // right edge exclusive

    c.MoveTo(0, 30);
    c.LineTo(10, 30);
    EXPECT_EQ(b.Pixel(0, 30), clRed);
    EXPECT_EQ(b.Pixel(9, 30), clRed);
    EXPECT_EQ(b.Pixel(10, 30), clWhite); // the end point is not drawn

    c.Pen.Style = psDot; // three on, three off
    c.MoveTo(20, 48);
    c.LineTo(40, 48);
    EXPECT_EQ(b.Pixel(22, 48), clRed);
    EXPECT_EQ(b.Pixel(23, 48), clWhite);
    EXPECT_EQ(b.Pixel(26, 48), clRed);

    c.Pen.Style = psClear;
    c.Brush.Color = clNavy;
    c.Polygon({{30, 30}, {40, 30}, {30, 40}});
    EXPECT_EQ(b.Pixel(31, 31), clNavy);
    EXPECT_EQ(b.Pixel(39, 39), clWhite);
    c.Ellipse(0, 40, 10, 50);
    EXPECT_EQ(b.Pixel(5, 45), clNavy);
    EXPECT_EQ(b.Pixel(0, 40), clWhite);

    TBitmap small(2, 2);
    small.SetPixel(1, 1, clPurple);
    c.StretchDraw(Rect(40, 0, 50, 10), small);
    EXPECT_EQ(b.Pixel(48, 8), clPurple);
    EXPECT_EQ(b.Pixel(41, 1), clWhite);
    c.Draw(44, 44, small);
    EXPECT_EQ(b.Pixel(45, 45), clPurple);
}

TEST(Raster, SystemColoursResolveWhenPainting) {
    TBitmap b(4, 4);
    b.Canvas().Brush.Color = clBtnFace;
    b.Canvas().FillRect(Rect(0, 0, 4, 4));
    EXPECT_EQ(b.Pixel(2, 2), ColorToRGB(clBtnFace));
    EXPECT_EQ(ColorToRGB(clBtnFace), 0xF0F0F0);
    EXPECT_EQ(b.Pixel(4, 0), clNone);
    b.SetSize(6, 2); // kept pixels stay, new ones are white
    EXPECT_EQ(b.Pixel(1, 1), ColorToRGB(clBtnFace));
    EXPECT_EQ(b.Pixel(5, 1), clWhite);
}

} // namespace
} // namespace gfx

namespace gfx {
namespace {

TEST(Raster, WildCoordinatesCostOnlyTheVisiblePart) {
    TBitmap b(20, 20);
    TCanvas& c = b.Canvas();
    c.Pen.Color = clRed;
    c.MoveTo(-2000000000, 5);
    c.LineTo(2000000000, 5);
    EXPECT_EQ(b.Pixel(0, 5), clRed);
    EXPECT_EQ(b.Pixel(19, 5), clRed);
    EXPECT_EQ(b.Pixel(10, 6), clWhite);
    c.Brush.Color = clBlue;
    c.Polygon({{5, -2000000000}, {15, -2000000000}, {15, 2000000000}, {5, 2000000000}});
    EXPECT_EQ(b.Pixel(10, 0), clBlue);
    EXPECT_EQ(b.Pixel(10, 19), clBlue);
    c.Ellipse(-2000000000, -2000000000, 2000000000, 2000000000);
    EXPECT_EQ(b.Pixel(10, 10), clBlue);
    c.Font.SetHeight(-2147483647 - 1); // bounded, not overflowing
    EXPECT_GT(c.TextHeight(u"x"), 0);
}

// A bitmap with no pixels clips everything away, however its canvas was reached.
TEST(Raster, AnEmptyBitmapDrawsNothing) {
    TBitmap source(4, 4);
    const std::pair<int32_t, int32_t> sizes[] = {{0, 0}, {0, 10}, {10, 0}};
    for (const auto& [w, h] : sizes) {
        TBitmap made(w, h);
        TBitmap resized(5, 5);
        resized.SetSize(w, h);
        for (TBitmap* b : {&made, &resized}) {
            TCanvas& c = b->Canvas();
            EXPECT_TRUE(c.ClipRect().IsEmpty()) << w << "x" << h;
            c.SetClipRect(TRect{0, 0, 100, 100});
            EXPECT_TRUE(c.ClipRect().IsEmpty()) << w << "x" << h;
            c.Brush.Color = clBlue;
            c.FillRect(TRect{0, 0, 50, 50});
            c.Rectangle(0, 0, 20, 20);
            c.Ellipse(0, 0, 20, 20);
            c.Polygon({{0, 0}, {20, 0}, {20, 20}});
            c.MoveTo(0, 0);
            c.LineTo(20, 20);
            c.TextOut(0, 0, u"text");
            c.Draw(0, 0, source);
            c.StretchDraw(TRect{0, 0, 30, 30}, source);
            EXPECT_EQ(b->Pixels().size(), 0u);
        }
    }
    TBitmap unsized;
    unsized.Canvas().FillRect(TRect{0, 0, 10, 10});
    EXPECT_TRUE(unsized.Canvas().ClipRect().IsEmpty());
}

} // namespace
} // namespace gfx
