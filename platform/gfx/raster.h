// The raster backend: TBitmap, a 32-bit pixel surface, and the canvas that paints onto it with
// glyphs rendered by FreeType (anti-aliased, blended in the font colour).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gfx/canvas.h"

namespace gfx {

enum TPixelFormat : uint8_t {
    pfDevice,
    pf1bit,
    pf4bit,
    pf8bit,
    pf15bit,
    pf16bit,
    pf24bit,
    pf32bit,
    pfCustom
};

class TBitmapCanvas;

// Pixels are held as 32 bits whatever the PixelFormat; the format decides how the bitmap is
// written to a file (24 bits per pixel for pf24bit and below, else 32). A new or resized
// bitmap is white.
class TBitmap {
public:
    TBitmap();
    TBitmap(int32_t width, int32_t height);
    ~TBitmap();
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    void SetWidth(int32_t w) { SetSize(w, height_); }
    void SetHeight(int32_t h) { SetSize(width_, h); }
    void SetSize(int32_t width, int32_t height);
    TPixelFormat PixelFormat() const { return format_; }
    void SetPixelFormat(TPixelFormat f) { format_ = f; }
    TCanvas& Canvas();

    // Copies another bitmap's size, format and pixels.
    void Assign(const TBitmap& other);

    // $00BBGGRR of a pixel; clNone outside the bitmap.
    TColor Pixel(int32_t x, int32_t y) const;
    void SetPixel(int32_t x, int32_t y, TColor c);
    // Row-major pixels as $00RRGGBB (blue in the low byte, the order of a bitmap file).
    const std::vector<uint32_t>& Pixels() const { return pixels_; }
    std::vector<uint32_t>& Pixels() { return pixels_; }

    // Writes a .bmp file; a file that cannot be written raises rtl::EFCreateError.
    void SaveToFile(const std::string& fileName) const;
    // Writes a .png file through libpng; failures raise rtl::EFCreateError.
    void SaveToPngFile(const std::string& fileName) const;

private:
    int32_t width_ = 0;
    int32_t height_ = 0;
    TPixelFormat format_ = pfDevice;
    std::vector<uint32_t> pixels_;
    std::unique_ptr<TBitmapCanvas> canvas_;
};

// The canvas of a bitmap; also usable on its own over a bitmap the caller owns.
class TBitmapCanvas final : public TCanvas {
public:
    explicit TBitmapCanvas(TBitmap& bitmap, int32_t ppi = 96);
    void Resized();

protected:
    void DoFillRect(const TRect& r, TColor color) override;
    void DoRectangle(const TRect& r) override;
    void DoEllipse(const TRect& r) override;
    void DoPolygon(const std::vector<TPoint>& points) override;
    void DoLine(TPoint from, TPoint to) override;
    void DoText(const TTextRun& run, TFontInstance& face) override;
    void DoDraw(const TRect& dest, const TBitmap& bitmap, bool stretched) override;

private:
    void Fill(const TRect& r, uint32_t px);
    void Plot(int32_t x, int32_t y, uint32_t px, const TRect& clip);
    void Blend(int32_t x, int32_t y, uint32_t px, uint8_t alpha, const TRect& clip);
    void PenDot(int32_t x, int32_t y, uint32_t px);
    TBitmap& bitmap_;
};

} // namespace gfx
