// The recording backend: TMetafile, a list of drawing operations each with the full font,
// brush, pen, clip, alignment and background state in force when it was drawn; the canvases
// that record into one; and playback onto any canvas (a printed page as a PNG, for example).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "gfx/canvas.h"
#include "rtl/strings.h"

namespace gfx {

enum TCanvasOpKind : uint8_t {
    opFillRect,
    opRectangle,
    opEllipse,
    opPolygon,
    opLine,
    opText,
    opDraw,
    opStretchDraw
};

struct TCanvasOp {
    TCanvasOpKind Kind = opFillRect;
    TRect Rect;                 // the shape's or bitmap's rectangle; a text run's cell
    std::vector<TPoint> Points; // polygon corners; a line's two ends
    TColor FillColor = clNone;  // the resolved colour of a FillRect
    TTextRun Run;               // text runs only
    TFont Font;
    TBrush Brush;
    TPen Pen;
    TRect Clip; // the clip in force (a text run's ETO_CLIPPED rectangle included)
    uint32_t TextAlign = 0;
    int32_t BkMode = OPAQUE;
    // Drawn bitmaps keep a copy of their pixels ($00RRGGBB) so a recording can be played.
    int32_t BitmapWidth = 0;
    int32_t BitmapHeight = 0;
    std::shared_ptr<const std::vector<uint32_t>> BitmapPixels;
};

class TMetafile {
public:
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    void SetWidth(int32_t w) { width_ = w; }
    void SetHeight(int32_t h) { height_ = h; }
    const rtl::String& CreatedBy() const { return createdBy_; }
    const rtl::String& Description() const { return description_; }
    void SetCreatedBy(const rtl::String& s) { createdBy_ = s; }
    void SetDescription(const rtl::String& s) { description_ = s; }
    bool Enhanced() const { return true; }

    const std::vector<TCanvasOp>& Ops() const { return ops_; }
    std::vector<TCanvasOp>& Ops() { return ops_; }
    // Only the text runs, in order (what most tests read).
    std::vector<const TCanvasOp*> TextRuns() const;
    bool Empty() const { return ops_.empty(); }
    // Drops the operations, the size and the comment.
    void Clear();

private:
    int32_t width_ = 0;
    int32_t height_ = 0;
    rtl::String createdBy_;
    rtl::String description_;
    std::vector<TCanvasOp> ops_;
    // The emptied storage of the recording replaced last: the next recording fills it, so
    // recording a large picture again reuses its memory instead of growing a new vector.
    std::vector<TCanvasOp> spare_;
    friend class TMetafileCanvas;
};

// A canvas that appends every operation to a metafile as it is drawn. A width and height of
// 0 make a surface without bounds (no clip until one is set).
class TRecordingCanvas : public TCanvas {
public:
    TRecordingCanvas(TMetafile& target, int32_t width, int32_t height, int32_t ppi = 96);

protected:
    void DoFillRect(const TRect& r, TColor color) override;
    void DoRectangle(const TRect& r) override;
    void DoEllipse(const TRect& r) override;
    void DoPolygon(const std::vector<TPoint>& points) override;
    void DoLine(TPoint from, TPoint to) override;
    void DoText(const TTextRun& run, TFontInstance& face) override;
    void DoDraw(const TRect& dest, const TBitmap& bitmap, bool stretched) override;

private:
    TCanvasOp Op(TCanvasOpKind kind);
    TMetafile& target_;
};

// The platform's metafile canvas: what is drawn reaches the metafile when the canvas is
// destroyed, with the creator and description as the metafile's comment. Its font resolution
// is the reference canvas's (96 without one).
class TMetafileCanvas final : public TRecordingCanvas {
public:
    TMetafileCanvas(TMetafile& metafile, const TCanvas* reference);
    TMetafileCanvas(TMetafile& metafile, const TCanvas* reference, const rtl::String& createdBy,
                    const rtl::String& description);
    ~TMetafileCanvas() override;

private:
    TMetafile& metafile_;
    TMetafile pending_;
    bool comment_ = false;
    rtl::String createdBy_;
    rtl::String description_;
};

// Draws a recording onto a canvas, every coordinate and font height multiplied by scale.
void PlayMetafile(const TMetafile& metafile, TCanvas& target, double scale = 1.0);

} // namespace gfx
