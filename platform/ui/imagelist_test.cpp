/*
 * These tests check nearest-height rounding, including ties and values outside the table, and that
 * nearby pixel sizes share one tool list. They also check that TImageList stores independent
 * copies and clears only when its size really changes.
 */
#include "ui/imagelist.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

TEST(ToolImageLists, NearestOfferedHeight) {
    struct Case {
        int32_t px, height;
    };
    // Every midpoint rounds down: 18 between 16 and 20, 56 between 48 and 64, 112 between 96 and
    // 128. Values below 16 or above 128 land on the ends of the table.
    const Case cases[] = {{-5, 16}, {0, 16},  {16, 16},  {18, 16},   {19, 20},   {22, 20},
                          {23, 24}, {28, 24}, {29, 32},  {44, 40},   {56, 48},   {57, 64},
                          {80, 64}, {81, 96}, {112, 96}, {113, 128}, {5000, 128}};
    for (const Case& c : cases)
        EXPECT_EQ(IntegerToNearestImageHeight(c.px), c.height) << c.px;
    EXPECT_EQ(&ToolImageList(21), &ToolImageList(20));
    EXPECT_NE(&ToolImageList(24), &ToolImageList(20));
    EXPECT_EQ(ToolImageList(100).Height(), 96);
    EXPECT_EQ(ToolImageList(100).Width(), 96);
}

TEST(TImageList, AddsCopiesAndEmptiesOnANewSize) {
    TImageList list(nullptr, 4, 4);
    gfx::TBitmap b(4, 4);
    b.SetPixel(1, 1, gfx::clRed);
    EXPECT_EQ(list.Add(b), 0);
    // Repainting b after the first Add must leave image 0 red, which proves Add stored a copy.
    b.SetPixel(1, 1, gfx::clBlue);
    EXPECT_EQ(list.Add(b), 1);
    ASSERT_NE(list.Image(0), nullptr);
    EXPECT_EQ(list.Image(0)->Pixel(1, 1), gfx::clRed);
    EXPECT_EQ(list.Image(2), nullptr);
    EXPECT_EQ(list.Image(-1), nullptr);
    // Repeating the current size keeps both images.
    list.SetSize(4, 4);
    EXPECT_EQ(list.Count(), 2);
    list.SetSize(8, 8);
    EXPECT_EQ(list.Count(), 0);
}

} // namespace
} // namespace ui
