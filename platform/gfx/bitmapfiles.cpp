/*
 * Encodes a TBitmap's pixels into .bmp or .png bytes in memory, then writes those bytes out as a
 * whole file. EncodeBmp builds both headers itself and copies the rows bottom-up. EncodePng drives
 * libpng with a write callback that appends into a vector. The save functions encode fully before
 * WriteFile runs, so an encoding error never reaches the disk, and a write error comes back as
 * rtl::EFCreateError naming the file.
 */
#include "gfx/bitmapfiles.h"

#include <png.h>

#include <csetjmp>
#include <string_view>

#include "gfx/raster.h"
#include "os/files.h"
#include "rtl/exceptions.h"

namespace gfx {

namespace {

// Little-endian, as the bitmap headers store their fields; the caller must have sized b to hold at
// + 2 bytes.
void Put16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    b[at] = static_cast<uint8_t>(v);
    b[at + 1] = static_cast<uint8_t>(v >> 8);
}

// Little-endian over four bytes, lowest byte first.
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// The whole file anew, so a failed save leaves the old picture as it was.
void WriteFile(const std::vector<uint8_t>& bytes, const std::string& fileName) {
    // The UTF-8 name becomes an rtl::String, both for the OS call and for the error text.
    const rtl::String name = rtl::Utf8ToString(fileName);
    try {
        os::WriteFileReplacing(
            name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    } catch (const rtl::EWriteError&) {
        throw rtl::EFCreateError(u"Cannot write file \"" + name + u"\"");
    }
}

// libpng calls this for each chunk of output; the io pointer is the vector set in
// png_set_write_fn, so the encoded file collects in memory.
void PngWrite(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Nothing is buffered outside the vector, so flushing has nothing to do.
void PngFlush(png_structp) {}

} // namespace

std::vector<uint8_t> EncodeBmp(const TBitmap& bitmap) {
    const uint32_t w = static_cast<uint32_t>(bitmap.Width());
    const uint32_t h = static_cast<uint32_t>(bitmap.Height());
    // Every pixel format except pfDevice, pf32bit and pfCustom is written at 24 bits.
    const bool bits24 = bitmap.PixelFormat() != pfDevice && bitmap.PixelFormat() != pf32bit &&
                        bitmap.PixelFormat() != pfCustom;
    const uint32_t bpp = bits24 ? 24 : 32;
    // The file's sizes are 32-bit fields.
    if (static_cast<uint64_t>(w) * h * (bpp / 8) > 0x7FFF0000u)
        throw rtl::EFCreateError(u"Image too large for a bitmap file");
    // Rows are padded to a multiple of 4 bytes: 2 pixels at 24 bits take 6 bytes, and (48 + 31) /
    // 32 * 4 gives a stride of 8.
    const uint32_t stride = ((w * bpp + 31) / 32) * 4;
    const uint32_t imageSize = stride * h;
    const uint32_t offset = 14 + 40;
    // Zero-filled, so the padding bytes and the unset header fields stay 0. A 0 x 0 bitmap gives
    // just the 54 header bytes.
    std::vector<uint8_t> b(offset + imageSize, 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, offset + imageSize);
    Put32(b, 10, offset);
    Put32(b, 14, 40);
    Put32(b, 18, w);
    Put32(b, 22, h); // positive: rows bottom-up
    Put16(b, 26, 1);
    Put16(b, 28, bpp);
    Put32(b, 30, 0); // BI_RGB
    Put32(b, 34, imageSize);
    Put32(b, 38, 3780); // 96 dots per inch in pixels per metre
    Put32(b, 42, 3780);
    const auto& px = bitmap.Pixels();
    for (uint32_t row = 0; row < h; ++row) {
        // File row 0 is the bitmap's bottom row.
        const uint32_t y = h - 1 - row;
        size_t at = offset + static_cast<size_t>(row) * stride;
        for (uint32_t x = 0; x < w; ++x) {
            // Pixel words hold red in bits 16 to 23, green in 8 to 15 and blue in the low byte, so
            // blue is written first, as the bmp format orders it.
            const uint32_t p = px[static_cast<size_t>(y) * w + x];
            b[at++] = static_cast<uint8_t>(p);
            b[at++] = static_cast<uint8_t>(p >> 8);
            b[at++] = static_cast<uint8_t>(p >> 16);
            // The fourth byte of a 32-bit pixel is always 0.
            if (!bits24)
                b[at++] = 0;
        }
    }
    return b;
}

// Rows go top-down as 8-bit RGB. Each row is staged in one buffer of 3 bytes per pixel before
// libpng takes it.
std::vector<uint8_t> EncodePng(const TBitmap& bitmap) {
    std::vector<uint8_t> out;
    const int32_t w = bitmap.Width(), h = bitmap.Height();
    if (w <= 0 || h <= 0)
        throw rtl::EFCreateError(u"Cannot write an empty image as PNG");
    // Default libpng error handling is used, so failures after the setjmp below arrive there.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        throw rtl::EFCreateError(u"PNG writer unavailable");
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        throw rtl::EFCreateError(u"PNG writer unavailable");
    }
    std::vector<uint8_t> row(static_cast<size_t>(w) * 3);
    // Any libpng error after this point jumps back here with a nonzero result; both structs are
    // freed and the error is rethrown as EFCreateError.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw rtl::EFCreateError(u"PNG encoding failed");
    }
    // Output goes to the out vector through PngWrite rather than to a FILE.
    png_set_write_fn(png, &out, PngWrite, PngFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // 3780 pixels per metre, the same 96 dots per inch the bmp header records.
    png_set_pHYs(png, info, 3780, 3780, PNG_RESOLUTION_METER);
    png_write_info(png, info);
    const auto& px = bitmap.Pixels();
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            const uint32_t p = px[static_cast<size_t>(y) * w + x];
            // Red, green and blue are taken from the pixel word high byte first, the reverse of
            // the bmp byte order.
            row[static_cast<size_t>(x) * 3] = static_cast<uint8_t>(p >> 16);
            row[static_cast<size_t>(x) * 3 + 1] = static_cast<uint8_t>(p >> 8);
            row[static_cast<size_t>(x) * 3 + 2] = static_cast<uint8_t>(p);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

void SaveBmpFile(const TBitmap& bitmap, const std::string& fileName) {
    // SaveBmpFile and SavePngFile differ only in the encoder they call.
    WriteFile(EncodeBmp(bitmap), fileName);
}

void SavePngFile(const TBitmap& bitmap, const std::string& fileName) {
    WriteFile(EncodePng(bitmap), fileName);
}

} // namespace gfx
