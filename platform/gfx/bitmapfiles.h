// Bitmap files: a TBitmap as a Windows .bmp (BITMAPFILEHEADER + BITMAPINFOHEADER, bottom-up
// rows, uncompressed, 96 dots per inch) or as a .png (8-bit RGB through libpng).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gfx {

class TBitmap;

// 24 bits per pixel for pf24bit and the lower formats (rows padded to 4 bytes), else 32 bits
// (blue, green, red, 0).
std::vector<uint8_t> EncodeBmp(const TBitmap& bitmap);
std::vector<uint8_t> EncodePng(const TBitmap& bitmap);

// Write the encoded bytes through os::WriteFileReplacing, so a failed save leaves an old file
// as it was; a file that cannot be created or written raises rtl::EFCreateError.
void SaveBmpFile(const TBitmap& bitmap, const std::string& fileName);
void SavePngFile(const TBitmap& bitmap, const std::string& fileName);

} // namespace gfx
