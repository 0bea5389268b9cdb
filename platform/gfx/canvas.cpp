/*
 * Implements TCanvas, a drawing surface with GDI-style calls. It keeps a clip rectangle, pen
 * position, text alignment and background mode, measures text through a cached TFontInstance, and
 * passes shapes, bitmaps and laid-out text runs to Do* methods to paint. Text is Arabic-shaped,
 * reordered with ICU bidi when needed, then measured unit by unit; items the face shapes take
 * their advances from their glyphs. DrawText splits paragraphs, wraps, applies end or path
 * ellipses and places each line through TextOutAt. SyncBrush updates the background mode from the
 * brush lazily, before each use.
 */
#include "gfx/canvas.h"

#include "gfx/raster.h"

#include <unicode/ubidi.h>
#include <unicode/ushape.h>

#include <algorithm>
#include <limits>

namespace gfx {

namespace {

// A quarter of the int32 range, so the width of kEverything (2 x kHuge) and sums of such
// coordinates cannot overflow.
constexpr int32_t kHuge = std::numeric_limits<int32_t>::max() / 4;
constexpr TRect kEverything{-kHuge, -kHuge, kHuge, kHuge};

// The Arabic, Arabic Supplement and Arabic Extended-A blocks, the only text Shaped rewrites.
bool IsArabic(char16_t c) {
    return (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) ||
           (c >= 0x08A0 && c <= 0x08FF);
}

// A quick pre-check over the right-to-left blocks, the presentation forms, the directional marks,
// embeddings and isolates, and any surrogate (a supplementary character may be right-to-left).
// Text with none of these skips ICU bidi in left-to-right mode.
bool MayNeedBidi(char16_t c) {
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) ||
           (c >= 0xFE70 && c <= 0xFEFF) || (c >= 0x200E && c <= 0x200F) ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) ||
           (c >= 0xD800 && c <= 0xDFFF);
}

// Arabic letters in their contextual forms; the length is kept (a lam-alef ligature leaves a
// space beside it), so extents still match the logical units one for one.
rtl::String Shaped(std::u16string_view text) {
    if (std::none_of(text.begin(), text.end(), IsArabic))
        return rtl::String(text);
    // The output has the same length as the input because of U_SHAPE_LENGTH_FIXED_SPACES_NEAR.
    rtl::String out(text.size(), u'\0');
    UErrorCode err = U_ZERO_ERROR;
    const int32_t n = u_shapeArabic(
        reinterpret_cast<const UChar*>(text.data()), static_cast<int32_t>(text.size()),
        reinterpret_cast<UChar*>(out.data()), static_cast<int32_t>(out.size()),
        U_SHAPE_LETTERS_SHAPE | U_SHAPE_LENGTH_FIXED_SPACES_NEAR | U_SHAPE_TEXT_DIRECTION_LOGICAL,
        &err);
    // If shaping fails or changes the length, the logical text is used unshaped, so callers'
    // per-unit arrays still line up.
    if (U_FAILURE(err) || n != static_cast<int32_t>(text.size()))
        return rtl::String(text);
    return out;
}

// The advance of each unit of a shaped item, in whole pixels: a cluster's whole advance on its
// first unit and 0 on the others, the pen kept in 26.6 from the item's start and rounded at each
// unit, so that the units' advances sum to the item's rounded width.
void ShapedAdvances(const TShapedItem& item, int32_t* out) {
    // pen is indexed by unit within the item; glyphs whose cluster lies outside the item are
    // ignored.
    std::vector<int64_t> pen(item.Length, 0);
    for (const TShapedGlyph& g : item.Glyphs)
        if (g.Cluster >= item.Start && g.Cluster - item.Start < item.Length)
            pen[g.Cluster - item.Start] += g.XAdvance;
    int64_t at = 0, rounded = 0;
    for (size_t k = 0; k < item.Length; ++k) {
        at += pen[k];
        // Rounds the running 26.6 pen to the nearest pixel. With three units of 40 each, the pen
        // reaches 40, 80 and 120, which round to 1, 1 and 2, giving advances 1, 0 and 1 that sum
        // to round(120 / 64) = 2.
        const int64_t next = (at + 32) >> 6;
        out[k] = static_cast<int32_t>(std::clamp<int64_t>(next - rounded, -kHuge, kHuge));
        rounded = next;
    }
}

// Sum of advances; dx (when given) gets the extent from the start after each unit, and shaped
// (when given) the items the face shaped, whose advances come from their glyphs.
int32_t Measure(TFontInstance& face, std::u16string_view text, int32_t* dx,
                std::vector<TShapedItem>* shaped = nullptr) {
    // Items are matched in order, and only when one starts exactly at the current unit. dx, when
    // given, must have room for text.size() entries.
    std::vector<TShapedItem> local;
    std::vector<TShapedItem>& items = shaped != nullptr ? *shaped : local;
    items.clear();
    face.Shape(text, items);
    std::vector<int32_t> units;
    size_t next = 0;
    int32_t w = 0;
    const size_t n = text.size();
    for (size_t i = 0; i < n; ++i) {
        if (next < items.size() && items[next].Start == i && items[next].Length > 0) {
            const TShapedItem& item = items[next++];
            units.resize(item.Length);
            ShapedAdvances(item, units.data());
            for (size_t k = 0; k < item.Length; ++k) {
                w += units[k];
                if (dx)
                    dx[i + k] = w;
            }
            // Skips the rest of the item; the loop's ++i then moves past it.
            i += item.Length - 1;
            continue;
        }
        char32_t c = text[i];
        // A surrogate pair is measured as one code point. A lone surrogate falls through and is
        // measured as its own unit value.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            // For example, D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            w += face.Advance(c);
            if (dx) {
                dx[i] = w;
                dx[i + 1] = w;
            }
            ++i;
            continue;
        }
        w += face.Advance(c);
        if (dx)
            dx[i] = w;
    }
    return w;
}

// One laid-out line of DrawText.
struct Line {
    rtl::String text;
    int32_t width = 0;
};

// Removes access-key markers: "Save && &Exit&" becomes "Save & Exit", and a trailing "&" is
// dropped.
rtl::String StripPrefixes(std::u16string_view s) {
    rtl::String out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == u'&' && i + 1 < s.size()) {
            ++i; // "&&" gives "&"; "&x" gives x (the underlined access key)
        } else if (s[i] == u'&') {
            continue;
        }
        out.push_back(s[i]);
    }
    return out;
}

// Measures the shaped form, so widths match what is painted for Arabic text.
int32_t WidthOf(TFontInstance& face, std::u16string_view s) {
    return Measure(face, Shaped(s), nullptr);
}

// The longest start of s that, followed by "...", fits in width.
rtl::String EndEllipsis(TFontInstance& face, std::u16string_view s, int32_t width) {
    const rtl::String dots = u"...";
    // Binary search on the kept length; it assumes the width grows with the length. If even "..."
    // alone is too wide, lo stays 0 and "..." is returned anyway.
    size_t lo = 0, hi = s.size();
    while (lo < hi) {
        // Rounding mid up lets lo = mid always move the search forward.
        const size_t mid = (lo + hi + 1) / 2;
        if (WidthOf(face, rtl::String(s.substr(0, mid)) + dots) <= width)
            lo = mid;
        else
            hi = mid - 1;
    }
    return rtl::String(s.substr(0, lo)) + dots;
}

// Keeps as much as possible of the part from the last path delimiter on; without one, keeps
// the two ends of s around "...".
rtl::String PathEllipsis(TFontInstance& face, std::u16string_view s, int32_t width) {
    const rtl::String dots = u"...";
    const size_t sep = s.find_last_of(u"\\/");
    if (sep == std::u16string_view::npos) {
        size_t lo = 0, hi = s.size();
        auto form = [&](size_t keep) {
            // The front gets the odd character: keeping 5 gives 3 at the front and 2 at the back.
            const size_t front = (keep + 1) / 2, back = keep / 2;
            return rtl::String(s.substr(0, front)) + dots + rtl::String(s.substr(s.size() - back));
        };
        while (lo < hi) {
            const size_t mid = (lo + hi + 1) / 2;
            if (WidthOf(face, form(mid)) <= width)
                lo = mid;
            else
                hi = mid - 1;
        }
        return form(lo);
    }
    const std::u16string_view head = s.substr(0, sep);
    // The tail keeps its leading delimiter, so the result reads "head start...\name".
    const std::u16string_view tail = s.substr(sep);
    size_t lo = 0, hi = head.size();
    bool any = false;
    // lo ends one past the longest head prefix that fits. any records that at least one fit was
    // found, so lo - 1 below is valid.
    while (lo <= hi) {
        const size_t mid = (lo + hi) / 2;
        if (WidthOf(face, rtl::String(head.substr(0, mid)) + dots + rtl::String(tail)) <= width) {
            any = true;
            lo = mid + 1;
        } else {
            // Stops instead of letting hi = mid - 1 wrap around an unsigned 0.
            if (mid == 0)
                break;
            hi = mid - 1;
        }
    }
    if (any)
        return rtl::String(head.substr(0, lo - 1)) + dots + rtl::String(tail);
    // Not even the last part fits: it is cut at its end instead.
    return EndEllipsis(face, dots + rtl::String(tail), width);
}

// Greedy word wrapping of one paragraph at spaces; a word wider than the line stays whole
// unless breakWords (an edit control's rule) splits it between characters.
void Wrap(TFontInstance& face, const rtl::String& para, int32_t width, bool breakWords,
          std::vector<Line>& out) {
    const size_t n = para.size();
    const std::u16string_view v(para);
    // An empty paragraph still makes one empty line, so blank lines keep their height.
    if (n == 0) {
        out.push_back({});
        return;
    }
    size_t pos = 0;
    while (pos < n) {
        const size_t lineStart = pos;
        size_t end = lineStart;
        size_t i = lineStart;
        while (true) {
            size_t wordEnd = i;
            while (wordEnd < n && para[wordEnd] != u' ')
                ++wordEnd;
            // Measures from the line start through the next word, inner spaces included, and
            // extends the line while that fits.
            if (WidthOf(face, v.substr(lineStart, wordEnd - lineStart)) <= width) {
                end = wordEnd;
                i = wordEnd;
                while (i < n && para[i] == u' ')
                    ++i;
                if (i >= n) {
                    end = n;
                    break;
                }
                continue;
            }
            if (end == lineStart) {
                // The line's first word does not fit by itself.
                if (breakWords) {
                    // At least one character goes on each line, even if it alone is too wide, so
                    // the loop always advances.
                    size_t k = lineStart + 1;
                    while (k < wordEnd &&
                           WidthOf(face, v.substr(lineStart, k + 1 - lineStart)) <= width)
                        ++k;
                    end = k;
                } else {
                    end = wordEnd;
                }
            }
            break;
        }
        rtl::String text = para.substr(lineStart, end - lineStart);
        // Spaces at the break are dropped from the line's end, and those at the start of the next
        // line are skipped.
        while (!text.empty() && text.back() == u' ')
            text.pop_back();
        out.push_back({text, 0});
        pos = end;
        while (pos < n && para[pos] == u' ')
            ++pos;
    }
}

} // namespace

// Returns the text shaped and in display order, with brackets mirrored for right-to-left runs. Any
// ICU failure returns the shaped logical order instead.
rtl::String VisualText(std::u16string_view text, bool rightToLeft) {
    rtl::String shaped = Shaped(text);
    if (!rightToLeft && std::none_of(shaped.begin(), shaped.end(), MayNeedBidi))
        return shaped;
    UErrorCode err = U_ZERO_ERROR;
    UBiDi* bidi = ubidi_open();
    if (!bidi)
        return shaped;
    rtl::String out(shaped.size(), u'\0');
    ubidi_setPara(bidi, reinterpret_cast<const UChar*>(shaped.data()),
                  static_cast<int32_t>(shaped.size()), rightToLeft ? 1 : 0, nullptr, &err);
    int32_t n = 0;
    if (U_SUCCESS(err))
        n = ubidi_writeReordered(bidi, reinterpret_cast<UChar*>(out.data()),
                                 static_cast<int32_t>(out.size()), UBIDI_DO_MIRRORING, &err);
    ubidi_close(bidi);
    if (U_FAILURE(err))
        return shaped;
    // Trimmed to the number of units ICU reports it wrote.
    out.resize(static_cast<size_t>(std::max(0, n)));
    return out;
}

// A ppi of 0 or less falls back to 96. The font is told the resolution before any face is built.
TCanvas::TCanvas(int32_t width, int32_t height, int32_t ppi, bool bounded)
    : bounded_(bounded), ppi_(ppi > 0 ? ppi : 96) {
    Font.SetPixelsPerInch(ppi_);
    SetSurfaceSize(width, height);
}

// Negative sizes become 0. The clip is reset to the whole surface, dropping any earlier clip.
void TCanvas::SetSurfaceSize(int32_t width, int32_t height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    ResetClip();
}

// Unknown indexes return 0.
int32_t TCanvas::GetDeviceCaps(int32_t index) const {
    switch (index) {
    case HORZRES:
    case PHYSICALWIDTH:
        return width_;
    case VERTRES:
    case PHYSICALHEIGHT:
        return height_;
    case BITSPIXEL:
        return 32;
    case LOGPIXELSX:
    case LOGPIXELSY:
        return ppi_;
    default:
        return 0;
    }
}

uint32_t TCanvas::SetTextAlign(uint32_t align) {
    const uint32_t old = textAlign_;
    textAlign_ = align;
    return old;
}

// Only MM_TEXT is accepted; any other mode returns 0 and leaves the mode unchanged.
int32_t TCanvas::SetMapMode(int32_t mode) {
    if (mode != MM_TEXT)
        return 0;
    const int32_t old = mapMode_;
    mapMode_ = mode;
    return old;
}

// Runs only when the brush differs from the one last seen, so a mode set by SetBkMode holds until
// the brush next changes. At that point a bsClear brush makes the mode TRANSPARENT and any other
// style makes it OPAQUE.
void TCanvas::SyncBrush() {
    if (!(Brush == syncedBrush_)) {
        syncedBrush_ = Brush;
        bkMode_ = Brush.Style == bsClear ? TRANSPARENT : OPAQUE;
    }
}

// Syncs first, so the returned old mode reflects the current brush. A mode other than TRANSPARENT
// or OPAQUE is ignored.
int32_t TCanvas::SetBkMode(int32_t mode) {
    SyncBrush();
    const int32_t old = bkMode_;
    if (mode == TRANSPARENT || mode == OPAQUE)
        bkMode_ = mode;
    return old;
}

int32_t TCanvas::GetBkMode() {
    SyncBrush();
    return bkMode_;
}

// An unbounded canvas with no area has no edges: its surface is kEverything.
TRect TCanvas::Surface() const {
    return (bounded_ || (width_ > 0 && height_ > 0)) ? TRect{0, 0, width_, height_} : kEverything;
}

// The new clip replaces the old one rather than intersecting with it. A rectangle outside the
// surface gives an empty clip.
void TCanvas::SetClipRect(const TRect& r) {
    if (!IntersectRect(clip_, r, Surface()))
        clip_ = TRect{};
}

void TCanvas::ResetClip() {
    clip_ = Surface();
}

// Callers treat a null face as no usable font and draw or measure nothing.
TFontInstance* TCanvas::Face() {
    const uint32_t gen = FontFolderGeneration();
    // Only what chooses the face and its size matters; colour changes keep the instance.
    const bool same = faceValid_ && gen == faceGeneration_ && Font.Height() == faceFont_.Height() &&
                      Font.PixelsPerInch() == faceFont_.PixelsPerInch() &&
                      Font.Style.Contains(fsBold) == faceFont_.Style.Contains(fsBold) &&
                      Font.Style.Contains(fsItalic) == faceFont_.Style.Contains(fsItalic) &&
                      Font.Name == faceFont_.Name;
    if (!same) {
        face_ = FontInstanceFor(Font);
        faceFont_ = Font;
        faceGeneration_ = gen;
        faceValid_ = true;
    }
    return face_;
}

void TCanvas::FillRect(const TRect& r) {
    SyncBrush();
    if (Brush.Style == bsClear || r.IsEmpty())
        return;
    DoFillRect(r, ColorToRGB(Brush.Color));
}

// Corners are normalised, so reversed coordinates give the same shape.
void TCanvas::Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    SyncBrush();
    DoRectangle(TRect{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)});
}

void TCanvas::Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    SyncBrush();
    DoEllipse(TRect{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)});
}

// Fewer than 2 points draws nothing.
void TCanvas::Polygon(const std::vector<TPoint>& points) {
    SyncBrush();
    if (points.size() < 2)
        return;
    DoPolygon(points);
}

// The pen moves to the end point, so the next LineTo continues from there.
void TCanvas::LineTo(int32_t x, int32_t y) {
    SyncBrush();
    const TPoint from = penPos_;
    penPos_ = {x, y};
    DoLine(from, penPos_);
}

// false here, against true from StretchDraw: the bitmap keeps its own size.
void TCanvas::Draw(int32_t x, int32_t y, const TBitmap& bitmap) {
    SyncBrush();
    if (bitmap.Width() <= 0 || bitmap.Height() <= 0)
        return;
    DoDraw(TRect{x, y, x + bitmap.Width(), y + bitmap.Height()}, bitmap, false);
}

void TCanvas::StretchDraw(const TRect& r, const TBitmap& bitmap) {
    SyncBrush();
    if (r.IsEmpty())
        return;
    DoDraw(r, bitmap, true);
}

bool TCanvas::GetTextMetrics(TFontMetrics& m) {
    TFontInstance* face = Face();
    if (!face) {
        m = TFontMetrics{};
        return false;
    }
    m = face->Metrics();
    return true;
}

bool TCanvas::GetTextExtentExPoint(std::u16string_view text, int32_t maxExtent, int32_t* fit,
                                   std::vector<int32_t>* dx, TSize& size) {
    // Counts every measuring call, including those made through GetTextExtentPoint and TextExtent.
    ++textExtentCalls_;
    TFontInstance* face = Face();
    // fit and dx are cleared first, so they hold defined values even when no face is found.
    if (fit)
        *fit = 0;
    if (dx)
        dx->assign(text.size(), 0);
    if (!face) {
        size = TSize{};
        return false;
    }
    // Shaped keeps the length, so dx and fit still index the caller's text units.
    const bool shape = std::any_of(text.begin(), text.end(), IsArabic);
    const rtl::String shaped = shape ? Shaped(text) : rtl::String();
    const std::u16string_view t = shape ? std::u16string_view(shaped) : text;
    // The extents go into dx if it was asked for. Otherwise a local buffer is used when only fit
    // needs them.
    int32_t* out = nullptr;
    std::vector<int32_t> local;
    if (dx)
        out = dx->data();
    else if (fit) {
        local.resize(t.size());
        out = local.data();
    }
    size.cx = Measure(*face, t, out);
    size.cy = face->Metrics().Height;
    // fit counts the leading units whose cumulative extent is within maxExtent: extents 7, 14 and
    // 21 with a maximum of 15 give 2.
    if (fit) {
        int32_t k = 0;
        while (k < static_cast<int32_t>(t.size()) && out[k] <= maxExtent)
            ++k;
        *fit = k;
    }
    return true;
}

bool TCanvas::GetTextExtentPoint(std::u16string_view text, TSize& size) {
    return GetTextExtentExPoint(text, 0, nullptr, nullptr, size);
}

TSize TCanvas::TextExtent(std::u16string_view text) {
    TSize s;
    GetTextExtentPoint(text, s);
    return s;
}

bool TCanvas::TextOutAt(int32_t x, int32_t y, uint32_t options, const TRect* r,
                        std::u16string_view text, uint32_t align) {
    SyncBrush();
    TFontInstance* face = Face();
    if (!face)
        return false;
    TTextRun run;
    // With TA_UPDATECP, the pen position replaces x and y, and the pen is moved along after the
    // text.
    const bool updateCp = (align & TA_UPDATECP) != 0;
    if (updateCp) {
        x = penPos_.X;
        y = penPos_.Y;
    }
    run.X = x;
    run.Y = y;
    run.Options = options;
    if (r)
        run.OptionRect = *r;
    run.Text = rtl::String(text);
    // Either the output option or the alignment flag makes the run right-to-left.
    run.RightToLeft = (options & ETO_RTLREADING) || (align & TA_RTLREADING);
    run.Visual = VisualText(text, run.RightToLeft);
    run.Advances.resize(run.Visual.size());
    std::vector<int32_t> ext(run.Visual.size());
    const int32_t w = Measure(*face, run.Visual, ext.data(), &run.Shaped);
    // Per-unit advances are differences of the cumulative extents: 5, 12 and 20 give 5, 7 and 8.
    for (size_t i = 0; i < ext.size(); ++i)
        run.Advances[i] = ext[i] - (i ? ext[i - 1] : 0);
    const TFontMetrics& m = face->Metrics();
    int32_t left = x;
    // Centering puts half the width left of x: width 31 at x = 100 gives left 85.
    const uint32_t h = align & TA_CENTER;
    if (h == TA_CENTER)
        left = x - w / 2;
    else if (h == TA_RIGHT)
        left = x - w;
    int32_t top = y;
    // TA_BASELINE's bits include TA_BOTTOM's, so it is tested first and whole. Otherwise baseline
    // text would be placed as bottom-aligned.
    if ((align & TA_BASELINE) == TA_BASELINE)
        top = y - m.Ascent;
    else if (align & TA_BOTTOM)
        top = y - m.Height;
    run.Box = TRect{left, top, left + w, top + m.Height};
    run.Baseline = top + m.Ascent;
    run.Opaque = bkMode_ == OPAQUE;
    run.BkColor = ColorToRGB(Brush.Color);
    // Right-aligned text leaves the pen at its left edge; other alignments leave it at the right
    // edge.
    if (updateCp)
        penPos_.X = (h == TA_RIGHT) ? left : left + w;
    DoText(run, *face);
    return true;
}

bool TCanvas::ExtTextOut(int32_t x, int32_t y, uint32_t options, const TRect* r,
                         std::u16string_view text) {
    return TextOutAt(x, y, options, r, text, textAlign_);
}

void TCanvas::TextOut(int32_t x, int32_t y, const rtl::String& text) {
    ExtTextOut(x, y, TextFlags, nullptr, text);
    // The pen is set after the text, at x plus its width, whatever TA_UPDATECP did.
    penPos_ = {x + TextWidth(text), y};
}

void TCanvas::TextRect(const TRect& r, int32_t x, int32_t y, const rtl::String& text) {
    SyncBrush();
    // Text is always clipped to r, and it is opaque unless the brush is clear.
    uint32_t options = ETO_CLIPPED | TextFlags;
    if (Brush.Style != bsClear)
        options |= ETO_OPAQUE;
    ExtTextOut(x, y, options, &r, text);
}

int32_t TCanvas::DrawText(std::u16string_view text, TRect& r, uint32_t flags) {
    TFontInstance* face = Face();
    if (!face)
        return 0;
    // Access-key markers are removed unless DT_NOPREFIX is set.
    const rtl::String source = (flags & DT_NOPREFIX) ? rtl::String(text) : StripPrefixes(text);
    const int32_t width = r.Width();
    std::vector<Line> lines;
    std::vector<rtl::String> paras;
    if (flags & DT_SINGLELINE) {
        paras.push_back(source);
    } else {
        // CR, LF and CRLF each end a paragraph: "a\r\nb\n" gives "a", "b" and a trailing empty
        // paragraph, which is dropped below.
        size_t start = 0;
        for (size_t i = 0; i <= source.size(); ++i) {
            if (i == source.size() || source[i] == u'\r' || source[i] == u'\n') {
                paras.push_back(source.substr(start, i - start));
                if (i < source.size() && source[i] == u'\r' && i + 1 < source.size() &&
                    source[i + 1] == u'\n')
                    ++i;
                start = i + 1;
            }
        }
        // A text ending in a line break has no empty line after it.
        if (paras.size() > 1 && paras.back().empty())
            paras.pop_back();
    }
    for (const rtl::String& p : paras) {
        // Only multi-line text is wrapped. DT_EDITCONTROL also lets over-long words break between
        // characters.
        if ((flags & DT_WORDBREAK) && !(flags & DT_SINGLELINE))
            Wrap(*face, p, width, (flags & DT_EDITCONTROL) != 0, lines);
        else
            lines.push_back({p, 0});
    }
    const bool pathEllipsis = flags & DT_PATH_ELLIPSIS;
    const bool endEllipsis = flags & DT_END_ELLIPSIS;
    int32_t widest = 0;
    for (Line& l : lines) {
        l.width = WidthOf(*face, l.text);
        // A path ellipsis takes precedence when both ellipsis flags are set.
        if (l.width > width && (pathEllipsis || endEllipsis)) {
            l.text = pathEllipsis ? PathEllipsis(*face, l.text, width)
                                  : EndEllipsis(*face, l.text, width);
            l.width = WidthOf(*face, l.text);
        }
        widest = std::max(widest, l.width);
    }
    const int32_t lineHeight = face->Metrics().Height;
    const int32_t total = lineHeight * static_cast<int32_t>(lines.size());
    // DT_CALCRECT only resizes r to the widest line and the total height, draws nothing and
    // returns that height.
    if (flags & DT_CALCRECT) {
        r.Right = r.Left + widest;
        r.Bottom = r.Top + total;
        return total;
    }
    int32_t y = r.Top;
    // Vertical centering and bottom alignment apply to single-line text only. A 30-pixel rectangle
    // with 14-pixel lines starts at Top + 8.
    if (flags & DT_SINGLELINE) {
        if (flags & DT_VCENTER)
            y = r.Top + (r.Height() - lineHeight) / 2;
        else if (flags & DT_BOTTOM)
            y = r.Bottom - lineHeight;
    }
    const int32_t firstY = y;
    // Lines are clipped to r unless DT_NOCLIP is set.
    uint32_t options = (flags & DT_NOCLIP) ? 0 : ETO_CLIPPED;
    if (flags & DT_RTLREADING)
        options |= ETO_RTLREADING;
    for (const Line& l : lines) {
        int32_t x = r.Left;
        if (flags & DT_CENTER)
            x = r.Left + (width - l.width) / 2;
        else if (flags & DT_RIGHT)
            x = r.Right - l.width;
        // An edit control shows no partly visible last line.
        if ((flags & DT_EDITCONTROL) && y + lineHeight > r.Bottom && y > firstY)
            break;
        // Each line is drawn left and top aligned, whatever the canvas's own text alignment. Empty
        // lines are skipped but still take up their height.
        if (!l.text.empty())
            TextOutAt(x, y, options, &r, l.text, TA_LEFT | TA_TOP);
        y += lineHeight;
    }
    // The offset of the first line plus the height of all lines: 8 + 14 = 22 for the centered
    // example above.
    return firstY - r.Top + total;
}

} // namespace gfx
