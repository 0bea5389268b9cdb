/*
 * These tests exercise TPicture saving, clipboard import and TImage's canvas. The file tests write
 * into a temporary folder and read the bytes back, checking format signatures and sizes rather
 * than decoding the images. The clipboard test also checks that a failed import leaves the
 * clipboard closed.
 */
#include "ui/image.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "os/temp_folder_testing.h"

namespace ui {
namespace {

std::vector<uint8_t> ReadAll(const std::string& name) {
    std::ifstream f(name, std::ios::binary);
    // Reads the whole file in binary mode. A missing file yields an empty vector, which the size
    // assertions then catch.
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

std::string TempName(const qx_testing::TempFolder& folder, const char* leaf) {
    return (folder.Dir() / leaf).string();
}

TEST(Picture, SavesByExtension) {
    const qx_testing::TempFolder folder("ui_image_");
    TPicture p;
    EXPECT_THROW(p.SaveToFile(TempName(folder, "empty.bmp")), EInvalidGraphic);
    p.Bitmap().SetSize(3, 2);
    p.Bitmap().SetPixelFormat(gfx::pf24bit);
    // The upper-case extension checks that extension matching ignores case.
    const std::string bmp = TempName(folder, "a.BMP");
    p.SaveToFile(bmp);
    auto bytes = ReadAll(bmp);
    ASSERT_GE(bytes.size(), 54u + 2 * 12);
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    // Three 24-bit pixels are 9 bytes per row, padded to a multiple of 4, so 12 bytes. Two rows
    // give 24 bytes, plus the 54-byte headers, for 78 in all.
    EXPECT_EQ(bytes.size(), 54u + 2 * 12); // rows of 9 bytes padded to 12
    // A bitmap picture still refuses an extension other than .bmp or .png.
    EXPECT_THROW(p.SaveToFile(TempName(folder, "a.emf")), EInvalidGraphic);
}

TEST(Picture, AMetafileIsDrawnIntoThePng) {
    const qx_testing::TempFolder folder("ui_image_");
    gfx::TMetafile m;
    m.SetWidth(8);
    m.SetHeight(4);
    {
        // The block ends the recording canvas's life before the metafile goes to the clipboard.
        gfx::TRecordingCanvas c(m, 8, 4);
        c.Brush.Color = gfx::clRed;
        c.FillRect(gfx::Rect(0, 0, 8, 4));
    }
    Clipboard().Reset();
    Clipboard().Assign(m);
    TPicture p;
    p.AssignFromClipboard(Clipboard());
    ASSERT_TRUE(p.HasMetafile());
    EXPECT_EQ(p.Width(), 8);
    const std::string png = TempName(folder, "m.png");
    p.SaveToFile(png);
    auto bytes = ReadAll(png);
    ASSERT_GE(bytes.size(), 8u);
    // Bytes 1 to 3 of the PNG signature are the letters P, N, G, which shows the metafile went
    // through the PNG writer.
    EXPECT_EQ(bytes[1], 'P');
    EXPECT_EQ(bytes[2], 'N');
    EXPECT_EQ(bytes[3], 'G');

    Clipboard().SetAsText(u"no picture");
    EXPECT_THROW(p.AssignFromClipboard(Clipboard()), EInvalidGraphic);
    // The throw must not skip closing the clipboard, which exercises the guard in
    // AssignFromClipboard.
    EXPECT_FALSE(Clipboard().IsOpen());
    Clipboard().Reset();
}

TEST(Image, ItsCanvasIsABitmapOfItsSize) {
    TImage img(nullptr);
    img.SetBounds(0, 0, 40, 30);
    img.Canvas().FillRect(gfx::Rect(0, 0, 5, 5));
    // Canvas() on the empty picture made a bitmap matching the 40 by 30 bounds set just before.
    EXPECT_EQ(img.Picture().Bitmap().Width(), 40);
    EXPECT_EQ(img.Picture().Bitmap().Height(), 30);
    img.Picture().Assign(gfx::TMetafile());
    // Once the picture holds a metafile, asking for the canvas throws instead of replacing it.
    EXPECT_THROW(img.Canvas(), EInvalidOperation);
}

} // namespace
} // namespace ui
