#include "gfx/raster.h"

#include <gtest/gtest.h>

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
