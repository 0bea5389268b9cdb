/*
 * Tests both encoders, either byte for byte or by decoding with libpng. They check that TBitmap's
 * SaveToFile and SaveToPngFile reach a real file and that every fault TSaveUnderFaults injects
 * during a save leaves the earlier file intact. They also check that an unwritable path or an
 * empty image raises rtl::EFCreateError.
 */
#include "gfx/bitmapfiles.h"

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "gfx/raster.h"
#include "os/safe_write_testing.h"
#include "os/temp_folder_testing.h"
#include "rtl/exceptions.h"

namespace gfx {
namespace {

// A 2 x 2 bitmap: red, green / blue, white (top row first).
void Fill(TBitmap& b) {
    b.SetSize(2, 2);
    b.SetPixel(0, 0, clRed);
    b.SetPixel(1, 0, clLime);
    b.SetPixel(0, 1, clBlue);
    b.SetPixel(1, 1, clWhite);
}

std::vector<uint8_t> ReadAll(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    // Reads through istreambuf_iterator on a binary stream, so each byte comes back unchanged.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {});
}

TEST(BitmapFiles, Bmp24BitHeadersAndPaddedBottomUpRows) {
    TBitmap b;
    b.SetPixelFormat(pf24bit);
    Fill(b);
    // File size 70 = 54 header bytes + 16 pixel bytes. Each row is two 3-byte pixels plus 2
    // padding bytes, and the bottom row comes first.
    const std::vector<uint8_t> expected = {
        'B',  'M',  70,   0,    0,    0,    0, 0, 0, 0, 54, 0, 0, 0, // file header
        40,   0,    0,    0,    2,    0,    0, 0, 2, 0, 0,  0, 1, 0, 24, 0,
        0,    0,    0,    0,    16,   0,    0, 0,                           //
        0xC4, 0x0E, 0,    0,    0xC4, 0x0E, 0, 0, 0, 0, 0,  0, 0, 0, 0,  0, // info header
        0xFF, 0,    0,    0xFF, 0xFF, 0xFF, 0, 0, // bottom row: blue, white
        0,    0,    0xFF, 0,    0xFF, 0,    0, 0, // top row: red, green
    };
    EXPECT_EQ(EncodeBmp(b), expected);
}

TEST(BitmapFiles, Bmp32BitWrittenToAFile) {
    TBitmap b;
    // No pixel format is set, so the bitmap uses its default, which the bytes below show to be
    // written at 32 bits.
    Fill(b);
    const qx_testing::TempFolder folder("gfx_bitmapfiles_");
    const auto path = folder.Dir() / "picture.bmp";
    b.SaveToFile(path.string());
    const std::vector<uint8_t> bytes = ReadAll(path);
    std::filesystem::remove(path);
    ASSERT_EQ(bytes.size(), 54u + 16u);
    // Byte 2 holds the file size, 28 the bits per pixel and 34 the image size.
    EXPECT_EQ(bytes[2], 70);
    EXPECT_EQ(bytes[28], 32);
    EXPECT_EQ(bytes[34], 16);
    const std::vector<uint8_t> rows(bytes.begin() + 54, bytes.end());
    // Four bytes per pixel, the last always 0, and no padding, since 8-byte rows are already a
    // multiple of 4.
    EXPECT_EQ(rows, (std::vector<uint8_t>{0xFF, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0xFF, 0, 0,
                                          0xFF, 0, 0}));
}

TEST(BitmapFiles, PngDecodesBackWithLibpng) {
    TBitmap b;
    Fill(b);
    const qx_testing::TempFolder folder("gfx_bitmapfiles_");
    const auto path = folder.Dir() / "picture.png";
    b.SaveToPngFile(path.string());
    const std::vector<uint8_t> bytes = ReadAll(path);
    std::filesystem::remove(path);
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 8),
              (std::vector<uint8_t>{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}));

    // libpng's simplified reader decodes the file on its own, so the check does not depend on how
    // EncodePng wrote it.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()));
    EXPECT_EQ(image.width, 2u);
    EXPECT_EQ(image.height, 2u);
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> px(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, px.data(), 0, nullptr));
    // Top row first: red, green, then blue, white.
    EXPECT_EQ(px, (std::vector<uint8_t>{255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255}));
}

// A save that fails at any step leaves the old picture as it was.
TEST(BitmapFiles, AFailedSaveKeepsTheOldFile) {
    TBitmap b;
    Fill(b);
    const qx_testing::TempFolder folder("gfx_bitmapfiles_");
    const auto& dir = folder.Dir();
    // Both formats run the same fault sequence against an existing file holding "old picture".
    for (const bool png : {false, true}) {
        SCOPED_TRACE(png ? "png" : "bmp");
        const auto path = dir / (png ? "picture.png" : "picture.bmp");
        safe_write_testing::TSaveUnderFaults t(path, "old picture", [&] {
            if (png)
                b.SaveToPngFile(path.string());
            else
                b.SaveToFile(path.string());
            return true;
        });
        t.syncs = false; // a picture is placed without a flush to disk (os::WriteFileReplacing)
        const std::vector<uint8_t> expected = png ? EncodePng(b) : EncodeBmp(b);
        // The result is compared with the encoder's own bytes, so a save without faults must leave
        // exactly those bytes in the file.
        EXPECT_EQ(safe_write_testing::ExpectEveryFaultKeepsTheOldFile(t),
                  std::string(expected.begin(), expected.end()));
    }
}

TEST(BitmapFiles, UnwritableFilesAndEmptyImagesRaise) {
    TBitmap b;
    Fill(b);
    const qx_testing::TempFolder folder("gfx_bitmapfiles_");
    // The folder "none" does not exist, so the file cannot be created in either format.
    EXPECT_THROW(b.SaveToFile((folder.Dir() / "none" / "x.bmp").string()), rtl::EFCreateError);
    EXPECT_THROW(b.SaveToPngFile((folder.Dir() / "none" / "x.png").string()), rtl::EFCreateError);
    TBitmap empty;
    EXPECT_THROW(EncodePng(empty), rtl::EFCreateError);
    // An empty bmp is its 54 header bytes alone, while PNG rejects zero dimensions.
    EXPECT_EQ(EncodeBmp(empty).size(), 54u);
}

} // namespace
} // namespace gfx
