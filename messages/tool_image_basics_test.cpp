/*
 * Checks that each size class and its pixel height convert both ways, that sizes without a class
 * fall back to dim16, and that the globals start at 20 px, scale 1.0 and dim20.
 */
#include "messages/tool_image_basics.h"

#include <gtest/gtest.h>

namespace tool_image_basics {
namespace {

TEST(ImageDimensions, SizesAndTheirClassesBothWays) {
    const TImageDimensions all[] = {dim16, dim20, dim24, dim32, dim40, dim48, dim64, dim96, dim128};
    const int32_t px[] = {16, 20, 24, 32, 40, 48, 64, 96, 128};
    for (size_t i = 0; i < std::size(all); ++i) {
        EXPECT_EQ(ImageDimensionToInteger(all[i]), px[i]);
        EXPECT_EQ(IntegerToImageDimension(px[i]), all[i]);
    }
    // Near misses, zero, negatives and sizes above 128 all give dim16.
    for (int32_t other : {17, 0, -20, 19, 21, 256})
        EXPECT_EQ(IntegerToImageDimension(other), dim16) << other;
}

TEST(ImageDimensions, GlobalsAtLoad) {
    EXPECT_EQ(GlobalImageHeight, 20);
    EXPECT_EQ(GlobalMonitorFontScale, 1.0f);
    EXPECT_EQ(GlobalImageDimension, dim20);
}

} // namespace
} // namespace tool_image_basics
