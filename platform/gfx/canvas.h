// TCanvas: the drawing surface of bitmaps (raster backend), metafiles and printed pages
// (recording backend). The canvas keeps the font, brush, pen, pen position, text alignment,
// background mode and clip; it measures and lays out text itself and hands every primitive,
// with the state in force, to its backend.
//
// Text: a run is reordered for display with ICU's bidirectional algorithm (left-to-right base,
// or right-to-left with ETO_RTLREADING, TA_RTLREADING or DT_RTLREADING) and Arabic letters are
// shaped; the runs of the scripts that need shaping (fonts.h) are shaped by the face and painted
// from their glyphs; measuring uses the same shaped text, so widths match what is drawn. A solid
// brush gives an opaque text background in the brush colour, a clear brush a transparent one (the
// brush sets the mode whenever it changes; SetBkMode overrides it until the next change).
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "gfx/colors.h"
#include "gfx/fonts.h"
#include "rtl/strings.h"

namespace gfx {

class TBitmap;

enum TBrushStyle : uint8_t { bsSolid, bsClear };
enum TPenStyle : uint8_t { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear };

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;
    friend bool operator==(const TBrush&, const TBrush&) = default;
};

struct TPen {
    TColor Color = clBlack;
    int32_t Width = 1;
    TPenStyle Style = psSolid;
    friend bool operator==(const TPen&, const TPen&) = default;
};

// Text alignment (SetTextAlign).
constexpr uint32_t TA_NOUPDATECP = 0;
constexpr uint32_t TA_UPDATECP = 1;
constexpr uint32_t TA_LEFT = 0;
constexpr uint32_t TA_RIGHT = 2;
constexpr uint32_t TA_CENTER = 6;
constexpr uint32_t TA_TOP = 0;
constexpr uint32_t TA_BOTTOM = 8;
constexpr uint32_t TA_BASELINE = 24;
constexpr uint32_t TA_RTLREADING = 256;

// Mapping modes (SetMapMode): only MM_TEXT, one logical unit per device pixel, is supported.
constexpr int32_t MM_TEXT = 1;

// Background modes.
constexpr int32_t TRANSPARENT = 1;
constexpr int32_t OPAQUE = 2;

// ExtTextOut options.
constexpr uint32_t ETO_OPAQUE = 2;
constexpr uint32_t ETO_CLIPPED = 4;
constexpr uint32_t ETO_RTLREADING = 128;

// DrawText flags.
constexpr uint32_t DT_TOP = 0;
constexpr uint32_t DT_LEFT = 0;
constexpr uint32_t DT_CENTER = 1;
constexpr uint32_t DT_RIGHT = 2;
constexpr uint32_t DT_VCENTER = 4;
constexpr uint32_t DT_BOTTOM = 8;
constexpr uint32_t DT_WORDBREAK = 0x10;
constexpr uint32_t DT_SINGLELINE = 0x20;
constexpr uint32_t DT_NOCLIP = 0x100;
constexpr uint32_t DT_CALCRECT = 0x400;
constexpr uint32_t DT_NOPREFIX = 0x800;
constexpr uint32_t DT_EDITCONTROL = 0x2000;
constexpr uint32_t DT_PATH_ELLIPSIS = 0x4000;
constexpr uint32_t DT_END_ELLIPSIS = 0x8000;
constexpr uint32_t DT_RTLREADING = 0x20000;

// Device capabilities (GetDeviceCaps).
constexpr int32_t HORZRES = 8;
constexpr int32_t VERTRES = 10;
constexpr int32_t BITSPIXEL = 12;
constexpr int32_t LOGPIXELSX = 88;
constexpr int32_t LOGPIXELSY = 90;
constexpr int32_t PHYSICALWIDTH = 110;
constexpr int32_t PHYSICALHEIGHT = 111;
constexpr int32_t PHYSICALOFFSETX = 112;
constexpr int32_t PHYSICALOFFSETY = 113;

// One text run as the canvas hands it to its backend.
struct TTextRun {
    int32_t X = 0; // reference point as given (or the current position with TA_UPDATECP)
    int32_t Y = 0;
    uint32_t Options = 0;          // ExtTextOut options
    TRect OptionRect;              // the rectangle given with ETO_CLIPPED / ETO_OPAQUE
    rtl::String Text;              // the characters as given, in logical order
    rtl::String Visual;            // the characters as painted, left to right, shaped
    std::vector<int32_t> Advances; // the advance of each character of Visual
    TRect Box;                     // the run's cell: left, top, left + width, top + height
    int32_t Baseline = 0;          // y of the baseline
    bool RightToLeft = false;      // laid out with a right-to-left base direction
    bool Opaque = false;           // the text cell is filled with BkColor
    TColor BkColor = clWhite;      // resolved $00BBGGRR
    // The items of Visual in the scripts that need shaping, painted from their glyphs (indices
    // into their faces, not images); the units outside them are painted one by one.
    std::vector<TShapedItem> Shaped;
};

class TCanvas {
public:
    TFont Font;
    TBrush Brush;
    TPen Pen;
    // Options TextOut and TextRect pass on (ETO_RTLREADING for a right-to-left control).
    uint32_t TextFlags = 0;

    virtual ~TCanvas() = default;
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    // Size of the surface in pixels (0 for a recording that grows as it is drawn on).
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    virtual int32_t GetDeviceCaps(int32_t index) const;

    // State. Each setter returns the previous value.
    uint32_t SetTextAlign(uint32_t align);
    uint32_t GetTextAlign() const { return textAlign_; }
    int32_t SetBkMode(int32_t mode);
    int32_t GetBkMode();
    // Answers the previous mode; a mode other than MM_TEXT is refused (0, nothing changes).
    int32_t SetMapMode(int32_t mode);
    int32_t GetMapMode() const { return mapMode_; }
    TPoint PenPos() const { return penPos_; }
    void SetPenPos(TPoint p) { penPos_ = p; }
    // The clip in force: the surface (or everything, for a growing recording) unless set.
    TRect ClipRect() const { return clip_; }
    void SetClipRect(const TRect& r);
    void ResetClip();

    // Shapes. Right and bottom edges are exclusive; a clear brush fills nothing and a clear
    // pen draws no outline.
    void FillRect(const TRect& r);
    void Rectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
    void Ellipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    void Ellipse(const TRect& r) { Ellipse(r.Left, r.Top, r.Right, r.Bottom); }
    void Polygon(const std::vector<TPoint>& points);
    void MoveTo(int32_t x, int32_t y) { penPos_ = {x, y}; }
    // A line from the pen position to (x, y), the end point itself not drawn.
    void LineTo(int32_t x, int32_t y);

    // Bitmaps: Draw copies at (x, y); StretchDraw scales into r.
    void Draw(int32_t x, int32_t y, const TBitmap& bitmap);
    void StretchDraw(const TRect& r, const TBitmap& bitmap);

    // Text output. TextOut draws at (x, y) with the text alignment and TextFlags, then moves
    // the pen position to (x + width, y). TextRect clips to r (and fills it first with an
    // opaque brush). ExtTextOut is the platform's call: false when the font cannot be used.
    void TextOut(int32_t x, int32_t y, const rtl::String& text);
    void TextRect(const TRect& r, int32_t x, int32_t y, const rtl::String& text);
    bool ExtTextOut(int32_t x, int32_t y, uint32_t options, const TRect* r,
                    std::u16string_view text);
    // Formatted text in r; the result is the height of the text (0 when the font cannot be
    // measured, and nothing is drawn). With DT_CALCRECT r receives the text's bounds and
    // nothing is drawn. Ellipses are "..."; the caller's string is never changed.
    int32_t DrawText(std::u16string_view text, TRect& r, uint32_t flags);

    // Measuring in the current font. TextExtent's height is the font's cell height.
    TSize TextExtent(std::u16string_view text);
    int32_t TextWidth(std::u16string_view text) { return TextExtent(text).cx; }
    int32_t TextHeight(std::u16string_view text) { return TextExtent(text).cy; }
    // The platform's extent queries: false (and a zero size) when the font cannot be used.
    // GetTextExtentExPoint also gives, when asked, how many characters fit in maxExtent and
    // each character's extent from the start of the text (dx gets one entry per unit).
    bool GetTextExtentPoint(std::u16string_view text, TSize& size);
    bool GetTextExtentExPoint(std::u16string_view text, int32_t maxExtent, int32_t* fit,
                              std::vector<int32_t>* dx, TSize& size);
    // The current font's metrics; false when the font cannot be used.
    bool GetTextMetrics(TFontMetrics& m);
    // How many extent queries (TextExtent, TextWidth, TextHeight, GetTextExtentPoint,
    // GetTextExtentExPoint) the canvas has answered since it was made or last reset; lets
    // benchmarks and tests see how often a painter measures.
    uint64_t TextExtentCalls() const { return textExtentCalls_; }
    void ResetTextExtentCalls() { textExtentCalls_ = 0; }

protected:
    // width/height 0 make a growing surface with no clip, unless bounded: a bounded surface
    // (a bitmap's) always clips to its size, so an empty one draws nothing. ppi sets the font
    // resolution.
    TCanvas(int32_t width, int32_t height, int32_t ppi, bool bounded = false);
    void SetSurfaceSize(int32_t width, int32_t height);

    // Backend primitives, given the resolved state (see State()).
    virtual void DoFillRect(const TRect& r, TColor color) = 0;
    virtual void DoRectangle(const TRect& r) = 0;
    virtual void DoEllipse(const TRect& r) = 0;
    virtual void DoPolygon(const std::vector<TPoint>& points) = 0;
    virtual void DoLine(TPoint from, TPoint to) = 0;
    virtual void DoText(const TTextRun& run, TFontInstance& face) = 0;
    virtual void DoDraw(const TRect& dest, const TBitmap& bitmap, bool stretched) = 0;

    // The brush's background mode takes effect when the brush has changed.
    void SyncBrush();
    TFontInstance* Face();
    int32_t BkMode() const { return bkMode_; }

private:
    bool TextOutAt(int32_t x, int32_t y, uint32_t options, const TRect* r, std::u16string_view text,
                   uint32_t align);
    TRect Surface() const;
    int32_t width_ = 0;
    int32_t height_ = 0;
    bool bounded_ = false;
    int32_t ppi_ = 96;
    uint32_t textAlign_ = TA_LEFT | TA_TOP;
    int32_t bkMode_ = OPAQUE;
    int32_t mapMode_ = MM_TEXT;
    TBrush syncedBrush_;
    TPoint penPos_;
    TRect clip_;
    TFont faceFont_;
    TFontInstance* face_ = nullptr;
    uint32_t faceGeneration_ = 0;
    bool faceValid_ = false;
    uint64_t textExtentCalls_ = 0;
};

// Text prepared for display: the visual order and shaping of a logical run.
// rightToLeft chooses the base direction.
rtl::String VisualText(std::u16string_view text, bool rightToLeft);

} // namespace gfx
