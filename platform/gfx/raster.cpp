/*
 * Implements the raster backend. TBitmap keeps row-major 32-bit pixels as $00RRGGBB and owns a
 * TBitmapCanvas that paints into them; it calls Resized whenever its size changes, so the canvas's
 * surface follows. The canvas's Do* methods reduce each drawing call to three primitives: Fill for
 * a rectangle clipped to ClipRect, Plot for one pixel inside a given clip, and Blend for a pixel
 * weighted by coverage. Lines step with Bresenham's method and repeat on/off patterns for thin
 * styled pens; ellipses and polygons are tested at pixel centres; text blends glyph coverage in
 * the font colour, either per character or at the positions of shaped items.
 */
#include "gfx/raster.h"

#include <algorithm>
#include <cmath>

#include "gfx/bitmapfiles.h"

namespace gfx {

namespace {

// Red goes into bits 16-23, green into 8-15 and blue into the low byte after ColorToRGB resolves
// the colour: RGB(1, 2, 3) becomes 0x010203.
uint32_t ToPixel(TColor c) {
    const TColor rgb = ColorToRGB(c);
    return (static_cast<uint32_t>(GetRValue(rgb)) << 16) |
           (static_cast<uint32_t>(GetGValue(rgb)) << 8) | GetBValue(rgb);
}

// The inverse of ToPixel; the top byte is dropped.
TColor FromPixel(uint32_t p) {
    return RGB(static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8),
               static_cast<uint8_t>(p));
}

// On/off run lengths of the styled pens (width 1), repeating.
const std::vector<int>& PenPattern(TPenStyle s) {
    // Runs alternate on, off, on and so on, starting with on: kDash is 18 pixels on, then 6 off.
    // The empty vector stands for a solid line.
    static const std::vector<int> kNone;
    static const std::vector<int> kDash = {18, 6};
    static const std::vector<int> kDot = {3, 3};
    static const std::vector<int> kDashDot = {9, 6, 3, 6};
    static const std::vector<int> kDashDotDot = {9, 3, 3, 3, 3, 3};
    switch (s) {
    case psDash:
        return kDash;
    case psDot:
        return kDot;
    case psDashDot:
        return kDashDot;
    case psDashDotDot:
        return kDashDotDot;
    default:
        return kNone;
    }
}

bool PatternOn(const std::vector<int>& pat, int step) {
    if (pat.empty())
        return true;
    int period = 0;
    for (int v : pat)
        period += v;
    // The step is wrapped into one period and the runs are walked; an even run index is on. With
    // kDashDot (period 24), step 16 leaves 7 after the first run and 1 after the second, so it
    // falls in run 2 and is on.
    int k = step % period;
    for (size_t i = 0; i < pat.size(); ++i) {
        if (k < pat[i])
            return i % 2 == 0;
        k -= pat[i];
    }
    return true;
}

} // namespace

// The canvas is built over the still empty 0 x 0 bitmap; SetSize later tells it the real size.
TBitmap::TBitmap() : canvas_(std::make_unique<TBitmapCanvas>(*this)) {}

TBitmap::TBitmap(int32_t width, int32_t height) : TBitmap() {
    SetSize(width, height);
}

TBitmap::~TBitmap() = default;

void TBitmap::SetSize(int32_t width, int32_t height) {
    // Negative sizes become 0; an unchanged size keeps the pixels and does not notify the canvas.
    width = std::max(0, width);
    height = std::max(0, height);
    if (width == width_ && height == height_)
        return;
    // The new buffer starts white and the overlapping area is copied row by row using each
    // buffer's own width: going from 4 x 3 to 2 x 5 keeps columns 0-1 of rows 0-2 and leaves rows
    // 3-4 white.
    std::vector<uint32_t> next(static_cast<size_t>(width) * height, 0xFFFFFFu);
    for (int32_t y = 0; y < std::min(height, height_); ++y)
        for (int32_t x = 0; x < std::min(width, width_); ++x)
            next[static_cast<size_t>(y) * width + x] = pixels_[static_cast<size_t>(y) * width_ + x];
    pixels_.swap(next);
    width_ = width;
    height_ = height;
    // Called after width_ and height_ are updated, because the canvas reads the new size from the
    // bitmap.
    canvas_->Resized();
}

TCanvas& TBitmap::Canvas() {
    return *canvas_;
}

void TBitmap::Assign(const TBitmap& other) {
    if (&other == this)
        return;
    width_ = other.width_;
    height_ = other.height_;
    format_ = other.format_;
    pixels_ = other.pixels_;
    // Only the pixel data and format are copied; this bitmap keeps its own canvas, which is told
    // the new size.
    canvas_->Resized();
}

TColor TBitmap::Pixel(int32_t x, int32_t y) const {
    // Reads outside the bitmap give clNone, and SetPixel ignores writes there.
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return clNone;
    return FromPixel(pixels_[static_cast<size_t>(y) * width_ + x]);
}

void TBitmap::SetPixel(int32_t x, int32_t y, TColor c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    pixels_[static_cast<size_t>(y) * width_ + x] = ToPixel(c);
}

void TBitmap::SaveToFile(const std::string& fileName) const {
    SaveBmpFile(*this, fileName);
}

void TBitmap::SaveToPngFile(const std::string& fileName) const {
    SavePngFile(*this, fileName);
}

TBitmapCanvas::TBitmapCanvas(TBitmap& bitmap, int32_t ppi)
    : TCanvas(bitmap.Width(), bitmap.Height(), ppi, true), bitmap_(bitmap) {}

void TBitmapCanvas::Resized() {
    SetSurfaceSize(bitmap_.Width(), bitmap_.Height());
}

void TBitmapCanvas::Fill(const TRect& r, uint32_t px) {
    TRect c;
    // Only the part of r inside ClipRect is written, one row span at a time.
    if (!IntersectRect(c, r, ClipRect()))
        return;
    auto& p = bitmap_.Pixels();
    const int32_t w = bitmap_.Width();
    for (int32_t y = c.Top; y < c.Bottom; ++y)
        std::fill(p.begin() + static_cast<ptrdiff_t>(y) * w + c.Left,
                  p.begin() + static_cast<ptrdiff_t>(y) * w + c.Right, px);
}

void TBitmapCanvas::Plot(int32_t x, int32_t y, uint32_t px, const TRect& clip) {
    // The clip is a parameter so that DoDraw and DoText can pass a narrower rectangle than
    // ClipRect.
    if (!clip.Contains({x, y}))
        return;
    bitmap_.Pixels()[static_cast<size_t>(y) * bitmap_.Width() + x] = px;
}

void TBitmapCanvas::Blend(int32_t x, int32_t y, uint32_t px, uint8_t alpha, const TRect& clip) {
    // Alpha 0 leaves the pixel alone and 255 replaces it; only values in between mix.
    if (alpha == 0 || !clip.Contains({x, y}))
        return;
    uint32_t& d = bitmap_.Pixels()[static_cast<size_t>(y) * bitmap_.Width() + x];
    if (alpha == 255) {
        d = px;
        return;
    }
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const uint32_t s = (px >> shift) & 0xFF, t = (d >> shift) & 0xFF;
        // Each channel is mixed with rounding: source 255 over 0 at alpha 128 gives (32640 + 127)
        // / 255 = 128. The top byte of the result is 0.
        out |= ((s * alpha + t * (255u - alpha) + 127) / 255) << shift;
    }
    d = out;
}

void TBitmapCanvas::PenDot(int32_t x, int32_t y, uint32_t px) {
    const int32_t w = std::max(1, Pen.Width);
    // A square of w by w dots, set back by (w - 1) / 2: width 3 covers x-1 to x+1, and width 4
    // covers x-1 to x+2.
    const int32_t off = (w - 1) / 2;
    for (int32_t dy = 0; dy < w; ++dy)
        for (int32_t dx = 0; dx < w; ++dx)
            Plot(x - off + dx, y - off + dy, px, ClipRect());
}

void TBitmapCanvas::DoFillRect(const TRect& r, TColor color) {
    Fill(r, ToPixel(color));
}

void TBitmapCanvas::DoRectangle(const TRect& r) {
    // The brush fills the whole rectangle; the outline runs along its inner edge, at Right - 1 and
    // Bottom - 1.
    if (Brush.Style != bsClear)
        Fill(r, ToPixel(Brush.Color));
    if (Pen.Style == psClear || r.IsEmpty())
        return;
    // DoLine never paints its end point, so each side stops just short of the next corner, where
    // the next side starts.
    DoLine({r.Left, r.Top}, {r.Right - 1, r.Top});
    DoLine({r.Right - 1, r.Top}, {r.Right - 1, r.Bottom - 1});
    DoLine({r.Right - 1, r.Bottom - 1}, {r.Left, r.Bottom - 1});
    DoLine({r.Left, r.Bottom - 1}, {r.Left, r.Top});
}

void TBitmapCanvas::DoEllipse(const TRect& r) {
    if (r.IsEmpty())
        return;
    // Pixels are tested at their centres (x + 0.5) against the normalised ellipse equation.
    const double cx = (static_cast<double>(r.Left) + r.Right) / 2.0;
    const double cy = (static_cast<double>(r.Top) + r.Bottom) / 2.0;
    const double rx = (static_cast<double>(r.Right) - r.Left) / 2.0;
    const double ry = (static_cast<double>(r.Bottom) - r.Top) / 2.0;
    const double pw = (Pen.Style == psClear) ? 0.0 : std::max(1, Pen.Width);
    const uint32_t fill = ToPixel(Brush.Color), pen = ToPixel(Pen.Color);
    TRect area;
    if (!IntersectRect(area, r, ClipRect()))
        return;
    for (int32_t y = area.Top; y < area.Bottom; ++y) {
        for (int32_t x = area.Left; x < area.Right; ++x) {
            const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy > 1.0)
                continue;
            bool edge = false;
            // A pixel inside the outer ellipse but outside the one shrunk by the pen width is
            // outline; when a radius is not larger than the pen width, every pixel inside is
            // outline.
            if (pw > 0 && rx > pw && ry > pw) {
                const double ix = (x + 0.5 - cx) / (rx - pw), iy = (y + 0.5 - cy) / (ry - pw);
                edge = ix * ix + iy * iy > 1.0;
            } else if (pw > 0) {
                edge = true;
            }
            if (edge)
                Plot(x, y, pen, ClipRect());
            else if (Brush.Style != bsClear)
                Plot(x, y, fill, ClipRect());
        }
    }
}

void TBitmapCanvas::DoPolygon(const std::vector<TPoint>& points) {
    if (Brush.Style != bsClear) {
        // Reads points[0], so at least one point is needed.
        int32_t top = points[0].Y, bottom = points[0].Y;
        for (const TPoint& p : points) {
            top = std::min(top, p.Y);
            bottom = std::max(bottom, p.Y);
        }
        // Only scanlines inside the clip are scanned.
        top = std::max(top, ClipRect().Top);
        bottom = std::min(bottom, ClipRect().Bottom - 1);
        const uint32_t fill = ToPixel(Brush.Color);
        std::vector<double> xs;
        for (int32_t y = top; y <= bottom; ++y) {
            const double sy = y + 0.5;
            xs.clear();
            for (size_t i = 0; i < points.size(); ++i) {
                const TPoint a = points[i], b = points[(i + 1) % points.size()];
                // An edge counts when its ends lie on opposite sides of the scanline centre.
                // Horizontal edges are never counted, and a vertex shared by two edges counts only
                // once.
                if ((a.Y <= sy) != (b.Y <= sy))
                    xs.push_back(a.X + (sy - a.Y) * (static_cast<double>(b.X) - a.X) /
                                           (static_cast<double>(b.Y) - a.Y));
            }
            std::sort(xs.begin(), xs.end());
            for (size_t i = 0; i + 1 < xs.size(); i += 2) {
                const double lo = ClipRect().Left, hi = ClipRect().Right;
                // The sorted crossings pair up even-odd, and a pixel is filled when its centre
                // lies between a pair: a crossing at 2.3 starts at pixel 2 (centre 2.5), and one
                // at 5.5 ends before pixel 5.
                const int32_t x0 = static_cast<int32_t>(std::clamp(std::ceil(xs[i] - 0.5), lo, hi));
                const int32_t x1 =
                    static_cast<int32_t>(std::clamp(std::ceil(xs[i + 1] - 0.5), lo, hi));
                for (int32_t x = x0; x < x1; ++x)
                    Plot(x, y, fill, ClipRect());
            }
        }
    }
    if (Pen.Style == psClear)
        return;
    for (size_t i = 0; i < points.size(); ++i)
        DoLine(points[i], points[(i + 1) % points.size()]);
    // The last edge ends at points[0], which DoLine leaves unpainted, so one pen dot closes it.
    PenDot(points[0].X, points[0].Y, ToPixel(Pen.Color));
}

void TBitmapCanvas::DoLine(TPoint from, TPoint to) {
    if (Pen.Style == psClear)
        return;
    const uint32_t px = ToPixel(Pen.Color);
    // Patterns apply only to pens one dot wide; wider pens draw solid.
    const std::vector<int>& pat = Pen.Width <= 1 ? PenPattern(Pen.Style) : PenPattern(psSolid);
    // A segment reaching far outside the clip is first cut to it (Liang-Barsky), so a wild
    // coordinate costs no more than the visible part.
    constexpr int32_t kFar = 1024;
    TRect near = ClipRect();
    InflateRect(near, kFar, kFar);
    // A cut is made only when an endpoint lies more than 1024 dots beyond the clip; nearer
    // segments are stepped whole.
    if (!near.Contains(from) || !near.Contains(to)) {
        double t0 = 0.0, t1 = 1.0;
        const double ddx = static_cast<double>(to.X) - from.X,
                     ddy = static_cast<double>(to.Y) - from.Y;
        const TRect c = ClipRect();
        // p and q give the left, right, top and bottom bounds of the enlarged box. p == 0 means
        // the segment runs parallel to that side, and q < 0 means it lies wholly outside it; t0
        // and t1 narrow to the part inside.
        const double p[4] = {-ddx, ddx, -ddy, ddy};
        // Cut a pen width beyond the clip, so the cut ends paint nothing visible.
        const double m = std::max(1, Pen.Width) + 1.0;
        const double q[4] = {from.X - (c.Left - m), (c.Right + m) - from.X, from.Y - (c.Top - m),
                             (c.Bottom + m) - from.Y};
        for (int i = 0; i < 4; ++i) {
            if (p[i] == 0) {
                if (q[i] < 0)
                    return;
                continue;
            }
            const double t = q[i] / p[i];
            if (p[i] < 0)
                t0 = std::max(t0, t);
            else
                t1 = std::min(t1, t);
        }
        if (t0 > t1)
            return;
        const TPoint a{static_cast<int32_t>(std::lround(from.X + t0 * ddx)),
                       static_cast<int32_t>(std::lround(from.Y + t0 * ddy))};
        const TPoint b{static_cast<int32_t>(std::lround(from.X + t1 * ddx)),
                       static_cast<int32_t>(std::lround(from.Y + t1 * ddy))};
        from = a;
        to = b;
    }
    int32_t x = from.X, y = from.Y;
    // dy is kept negative, and err = dx + dy tracks the error of the next step; the loop stops on
    // reaching `to` without painting it, so a zero-length line paints nothing.
    const int32_t dx = std::abs(to.X - x), dy = -std::abs(to.Y - y);
    const int32_t sx = x < to.X ? 1 : -1, sy = y < to.Y ? 1 : -1;
    int32_t err = dx + dy;
    int step = 0;
    while (!(x == to.X && y == to.Y)) {
        // The pattern advances one step per pixel along the line.
        if (PatternOn(pat, step))
            PenDot(x, y, px);
        ++step;
        const int32_t e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

void TBitmapCanvas::DoText(const TTextRun& run, TFontInstance& face) {
    TRect clip = ClipRect();
    // ETO_CLIPPED narrows the clip for glyphs and bars; the ETO_OPAQUE fill below is still clipped
    // only by ClipRect.
    if (run.Options & ETO_CLIPPED) {
        if (!IntersectRect(clip, clip, run.OptionRect))
            return;
    }
    const uint32_t bk = ToPixel(run.BkColor);
    if (run.Options & ETO_OPAQUE) {
        TRect o;
        if (IntersectRect(o, run.OptionRect, ClipRect()))
            Fill(o, bk);
    }
    if (run.Opaque) {
        TRect o;
        if (IntersectRect(o, run.Box, clip))
            Fill(o, bk);
    }
    const uint32_t ink = ToPixel(Font.Color);
    // Each glyph coverage byte is used as the alpha for the font colour.
    auto paint = [&](const TGlyphImage* g, int32_t gx, int32_t gy) {
        for (int32_t row = 0; row < g->Rows; ++row)
            for (int32_t col = 0; col < g->Width; ++col)
                Blend(gx + col, gy + row, ink,
                      g->Coverage[static_cast<size_t>(row) * g->Width + col], clip);
    };
    int32_t x = run.Box.Left;
    const size_t n = run.Visual.size();
    size_t next = 0;
    for (size_t i = 0; i < n; ++i) {
        // The shaped path is taken only for the next item in order, starting at i, non-empty,
        // within the run and with a face; anything else falls to the per-character path.
        if (next < run.Shaped.size() && run.Shaped[next].Start == i &&
            run.Shaped[next].Length > 0 && i + run.Shaped[next].Length <= n &&
            run.Shaped[next].Face != nullptr) {
            // A shaped item: its glyphs at HarfBuzz's positions, the pen kept in 26.6 from the
            // item's start and rounded where each glyph is painted.
            const TShapedItem& item = run.Shaped[next++];
            // The pen counts 26.6 units from the item's start, and adding 32 before >> 6 rounds to
            // the nearest pixel: 100 / 64 = 1.56 gives (100 + 32) >> 6 = 2.
            int64_t pen = 0;
            for (const TShapedGlyph& sg : item.Glyphs) {
                // A character the item's face lacks (a mark after its base) is painted as the
                // face's missing glyph, a box, and counted as any character without a glyph.
                if (size_t units = 1; sg.Index == 0 && sg.Cluster < n)
                    NoteMissingGlyph(rtl::CodePointAt(run.Visual, sg.Cluster, units));
                if (const TGlyphImage* g = item.Face->IndexGlyph(sg.Index))
                    paint(g, x + static_cast<int32_t>((pen + sg.XOffset + 32) >> 6) + g->Left,
                          run.Baseline - static_cast<int32_t>((sg.YOffset + 32) >> 6) - g->Top);
                pen += sg.XAdvance;
            }
            // x moves by the run's own advances over the item's characters rather than the shaped
            // advances, so what follows stays where layout placed it.
            for (size_t k = 0; k < item.Length; ++k)
                x += run.Advances[i + k];
            // Minus one because the loop's ++i follows the continue.
            i += item.Length - 1;
            continue;
        }
        char32_t c = run.Visual[i];
        int32_t advance = run.Advances[i];
        // A pair is one character: its second unit draws nothing of its own.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && run.Visual[i + 1] >= 0xDC00 &&
            run.Visual[i + 1] <= 0xDFFF) {
            // The surrogate pair 0xD83D, 0xDE00 combines to 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600, and both advances are summed.
            c = 0x10000 + ((c - 0xD800) << 10) + (run.Visual[i + 1] - 0xDC00);
            advance += run.Advances[++i];
        }
        if (const TGlyphImage* g = face.Glyph(c))
            paint(g, x + g->Left, run.Baseline - g->Top);
        x += advance;
    }
    const TFontMetrics& m = face.Metrics();
    // The bar thickness is a sixteenth of the em, at least 1: an em of 50 pixels gives 3.
    const int32_t thick = std::max(1, m.EmPixels / 16);
    auto bar = [&](int32_t y) {
        for (int32_t t = 0; t < thick; ++t)
            for (int32_t xx = run.Box.Left; xx < run.Box.Right; ++xx)
                Blend(xx, y + t, ink, 255, clip);
    };
    if (Font.Style.Contains(fsUnderline))
        bar(run.Baseline + std::max(1, m.Descent / 3));
    if (Font.Style.Contains(fsStrikeOut))
        bar(run.Baseline - m.Ascent / 3);
}

void TBitmapCanvas::DoDraw(const TRect& dest, const TBitmap& bitmap, bool stretched) {
    const int32_t sw = bitmap.Width(), sh = bitmap.Height();
    if (sw <= 0 || sh <= 0)
        return;
    // A copy when a bitmap is drawn onto itself.
    std::vector<uint32_t> copy;
    // Without this copy, writing into the bitmap while reading it could read pixels already
    // overwritten.
    if (&bitmap == &bitmap_)
        copy = bitmap.Pixels();
    const std::vector<uint32_t>& src = (&bitmap == &bitmap_) ? copy : bitmap.Pixels();
    TRect c;
    if (!IntersectRect(c, dest, ClipRect()))
        return;
    for (int32_t y = c.Top; y < c.Bottom; ++y) {
        // Stretched drawing maps each row in proportion: with a destination twice the source
        // height, row offset 5 reads source row 5 * sh / (2 * sh) = 2. Unstretched drawing reads
        // the offset directly and skips rows beyond the source.
        const int32_t syy =
            stretched ? static_cast<int32_t>((static_cast<int64_t>(y) - dest.Top) * sh /
                                             (static_cast<int64_t>(dest.Bottom) - dest.Top))
                      : static_cast<int32_t>(static_cast<int64_t>(y) - dest.Top);
        if (syy < 0 || syy >= sh)
            continue;
        for (int32_t x = c.Left; x < c.Right; ++x) {
            const int32_t sxx =
                stretched ? static_cast<int32_t>((static_cast<int64_t>(x) - dest.Left) * sw /
                                                 (static_cast<int64_t>(dest.Right) - dest.Left))
                          : static_cast<int32_t>(static_cast<int64_t>(x) - dest.Left);
            if (sxx < 0 || sxx >= sw)
                continue;
            // c already lies within ClipRect, so it serves as Plot's clip.
            Plot(x, y, src[static_cast<size_t>(syy) * sw + sxx], c);
        }
    }
}

} // namespace gfx
