/*
 * Records canvas drawing as a list of self-contained operations and paints such a list back onto
 * another canvas. TRecordingCanvas turns each drawing primitive into a TCanvasOp and appends it to
 * its target metafile at once. Each op carries a copy of the font, brush, pen, clip, alignment and
 * background mode in force when it was drawn. TMetafileCanvas records into a private pending
 * metafile and swaps the result into the real one only in its destructor, reusing old operation
 * storage through spare_. PlayMetafile restores each op's state, scales its geometry and resets
 * the clip after it.
 */
#include "gfx/metafile.h"

#include <cmath>

#include "gfx/raster.h"

namespace gfx {

namespace {

int32_t Scaled(int32_t v, double scale) {
    // std::lround rounds halves away from zero, so 5 at scale 0.5 gives 3 and -5 gives -3.
    return static_cast<int32_t>(std::lround(v * scale));
}

// Each edge is rounded on its own, so the scaled width can differ by one from the scaled original
// width.
TRect Scaled(const TRect& r, double scale) {
    return TRect{Scaled(r.Left, scale), Scaled(r.Top, scale), Scaled(r.Right, scale),
                 Scaled(r.Bottom, scale)};
}

TPoint Scaled(TPoint p, double scale) {
    return TPoint{Scaled(p.X, scale), Scaled(p.Y, scale)};
}

} // namespace

std::vector<const TCanvasOp*> TMetafile::TextRuns() const {
    std::vector<const TCanvasOp*> runs;
    // The pointers point into ops_ and stay valid only while ops_ is not changed.
    for (const TCanvasOp& op : ops_)
        if (op.Kind == opText)
            runs.push_back(&op);
    return runs;
}

void TMetafile::Clear() {
    // spare_ is left alone, so its reusable storage survives a Clear.
    ops_.clear();
    width_ = height_ = 0;
    createdBy_.clear();
    description_.clear();
}

TRecordingCanvas::TRecordingCanvas(TMetafile& target, int32_t width, int32_t height, int32_t ppi)
    : TCanvas(width, height, ppi), target_(target) {}

// Snapshots the drawing state into every op, so playback of any op never depends on the ops before
// it.
TCanvasOp TRecordingCanvas::Op(TCanvasOpKind kind) {
    TCanvasOp op;
    op.Kind = kind;
    op.Font = Font;
    op.Brush = Brush;
    op.Pen = Pen;
    op.Clip = ClipRect();
    op.TextAlign = GetTextAlign();
    op.BkMode = BkMode();
    return op;
}

void TRecordingCanvas::DoFillRect(const TRect& r, TColor color) {
    TCanvasOp op = Op(opFillRect);
    op.Rect = r;
    // The colour passed in is stored apart from Brush; playback fills with it as a solid brush.
    op.FillColor = color;
    target_.Ops().push_back(std::move(op));
}

void TRecordingCanvas::DoRectangle(const TRect& r) {
    TCanvasOp op = Op(opRectangle);
    op.Rect = r;
    target_.Ops().push_back(std::move(op));
}

void TRecordingCanvas::DoEllipse(const TRect& r) {
    TCanvasOp op = Op(opEllipse);
    op.Rect = r;
    target_.Ops().push_back(std::move(op));
}

void TRecordingCanvas::DoPolygon(const std::vector<TPoint>& points) {
    TCanvasOp op = Op(opPolygon);
    op.Points = points;
    target_.Ops().push_back(std::move(op));
}

void TRecordingCanvas::DoLine(TPoint from, TPoint to) {
    TCanvasOp op = Op(opLine);
    op.Points = {from, to};
    target_.Ops().push_back(std::move(op));
}

void TRecordingCanvas::DoText(const TTextRun& run, TFontInstance&) {
    TCanvasOp op = Op(opText);
    op.Rect = run.Box;
    op.Run = run;
    if (run.Options & ETO_CLIPPED) {
        // If the clip and the run's option rectangle do not overlap, the clip becomes an empty
        // rectangle.
        if (!IntersectRect(op.Clip, op.Clip, run.OptionRect))
            op.Clip = TRect{};
    }
    target_.Ops().push_back(std::move(op));
}

void TRecordingCanvas::DoDraw(const TRect& dest, const TBitmap& bitmap, bool stretched) {
    TCanvasOp op = Op(stretched ? opStretchDraw : opDraw);
    op.Rect = dest;
    op.BitmapWidth = bitmap.Width();
    op.BitmapHeight = bitmap.Height();
    // The pixels are copied into a new immutable buffer, so later changes to the bitmap do not
    // reach the recording and copies of the op share one buffer.
    op.BitmapPixels = std::make_shared<const std::vector<uint32_t>>(bitmap.Pixels());
    target_.Ops().push_back(std::move(op));
}

// The base is handed pending_ before pending_ is constructed, so the base constructor may only
// store the reference. A size of 0 by 0 gives an unbounded surface.
TMetafileCanvas::TMetafileCanvas(TMetafile& metafile, const TCanvas* reference)
    : TRecordingCanvas(pending_, 0, 0, reference ? reference->GetDeviceCaps(LOGPIXELSY) : 96),
      metafile_(metafile) {
    // Drawing goes to pending_, so metafile keeps its old operations untouched until this canvas
    // is destroyed.
    pending_.ops_ = std::move(metafile.spare_);
    pending_.ops_.clear();
}

TMetafileCanvas::TMetafileCanvas(TMetafile& metafile, const TCanvas* reference,
                                 const rtl::String& createdBy, const rtl::String& description)
    : TMetafileCanvas(metafile, reference) {
    // Only this constructor sets comment_; without it the destructor clears the metafile's creator
    // and description.
    comment_ = true;
    createdBy_ = createdBy;
    description_ = description;
}

TMetafileCanvas::~TMetafileCanvas() {
    // A new recording replaces what the metafile held; its size stays as the caller set it.
    metafile_.ops_.swap(pending_.ops_);
    pending_.ops_.clear();
    metafile_.spare_ = std::move(pending_.ops_);
    metafile_.SetCreatedBy(comment_ ? createdBy_ : rtl::String());
    metafile_.SetDescription(comment_ ? description_ : rtl::String());
}

void PlayMetafile(const TMetafile& metafile, TCanvas& target, double scale) {
    for (const TCanvasOp& op : metafile.Ops()) {
        target.Font = op.Font;
        if (scale != 1.0)
            target.Font.SetHeight(Scaled(op.Font.Height(), scale));
        target.Brush = op.Brush;
        target.Pen = op.Pen;
        // Pens of width 0 or 1 are left as recorded, so thin lines stay one pixel at any scale;
        // width 3 at scale 0.5 becomes 2.
        if (scale != 1.0 && op.Pen.Width > 1)
            target.Pen.Width = Scaled(op.Pen.Width, scale);
        target.SetTextAlign(op.TextAlign);
        target.SetBkMode(op.BkMode);
        target.SetClipRect(Scaled(op.Clip, scale));
        switch (op.Kind) {
        case opFillRect: {
            const TBrush keep = target.Brush;
            // The brush is set to the recorded fill colour only for this call and then restored.
            target.Brush.Color = op.FillColor;
            target.Brush.Style = bsSolid;
            target.FillRect(Scaled(op.Rect, scale));
            target.Brush = keep;
            break;
        }
        case opRectangle:
            target.Rectangle(Scaled(op.Rect, scale));
            break;
        case opEllipse:
            target.Ellipse(Scaled(op.Rect, scale));
            break;
        case opPolygon: {
            std::vector<TPoint> pts;
            for (TPoint p : op.Points)
                pts.push_back(Scaled(p, scale));
            target.Polygon(pts);
            break;
        }
        case opLine:
            // DoLine always stores exactly two points, the start and the end.
            target.MoveTo(Scaled(op.Points[0].X, scale), Scaled(op.Points[0].Y, scale));
            target.LineTo(Scaled(op.Points[1].X, scale), Scaled(op.Points[1].Y, scale));
            break;
        case opText: {
            // Drawn from the run's cell, left and top aligned, with the recorded options.
            const uint32_t keep =
                target.SetTextAlign(TA_LEFT | TA_TOP | (op.TextAlign & TA_RTLREADING));
            const TRect r = Scaled(op.Run.OptionRect, scale);
            // The option rectangle is passed only when the options use it.
            const bool hasRect = op.Run.Options & (ETO_CLIPPED | ETO_OPAQUE);
            target.ExtTextOut(Scaled(op.Run.Box.Left, scale), Scaled(op.Run.Box.Top, scale),
                              op.Run.Options, hasRect ? &r : nullptr, op.Run.Text);
            target.SetTextAlign(keep);
            break;
        }
        case opDraw:
        case opStretchDraw: {
            // Both draw kinds replay through StretchDraw into the scaled rectangle; without stored
            // pixels the bitmap keeps its default contents.
            TBitmap b(op.BitmapWidth, op.BitmapHeight);
            if (op.BitmapPixels)
                b.Pixels() = *op.BitmapPixels;
            target.StretchDraw(Scaled(op.Rect, scale), b);
            break;
        }
        }
        // Resetting the clip keeps one op's clip from reaching the next op or the canvas after
        // playback.
        target.ResetClip();
    }
}

} // namespace gfx
