#include "textproc/my_string_functions.h"

#include <gtest/gtest.h>

#include "gfx/metafile.h"

namespace {

namespace msf = my_string_functions;

TEST(TextSizeOfString, MeasuresInTheCurrentFont) {
    gfx::TMetafile meta;
    gfx::TRecordingCanvas canvas(meta, 200, 100);
    // Every character of this face advances 8 pixels at an em height of 16.
    canvas.Font.Name = u"Fixed Test";
    canvas.Font.SetHeight(-16);
    EXPECT_EQ(msf::TextSizeOfString(&canvas, u"abc"), (gfx::TSize{24, 16}));
    EXPECT_EQ(msf::TextWidthOfString(&canvas, u"abcd"), 32);
    EXPECT_EQ(msf::TextWidthOfString(&canvas, u""), 0);
    EXPECT_TRUE(meta.Ops().empty()); // measuring draws nothing
}

TEST(TextSizeOfString, ZeroWithoutACanvas) {
    EXPECT_EQ(msf::TextSizeOfString(nullptr, u"abc"), (gfx::TSize{0, 0}));
    EXPECT_EQ(msf::TextWidthOfString(nullptr, u"abc"), 0);
}

} // namespace
