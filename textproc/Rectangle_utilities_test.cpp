/*
 * Tests the rectangle helpers with fixed inputs and exact expected rectangles, including a table
 * of orientation cases placed at the origin.
 */
#include "textproc/Rectangle_utilities.h"

#include <gtest/gtest.h>

namespace Rectangle_utilities {
namespace {

using gfx::Rect;

TEST(RectangleUtilities, InvertedAndOrientedRects) {
    // Width 30 and height 80 at (10, 20) become width 80 and height 30, so right is 90 and bottom
    // is 50.
    EXPECT_EQ(InvertedRect(Rect(10, 20, 40, 100)), Rect(10, 20, 90, 50));
    struct Case {
        gfx::TRect r;
        bool portrait;
        gfx::TRect expected;
    } cases[] = {
        {Rect(0, 0, 100, 200), true, Rect(0, 0, 100, 200)},  // already portrait
        {Rect(0, 0, 200, 100), true, Rect(0, 0, 100, 200)},  // turned
        {Rect(0, 0, 100, 200), false, Rect(0, 0, 200, 100)}, // turned
        {Rect(0, 0, 200, 100), false, Rect(0, 0, 200, 100)}, // already landscape
        {Rect(0, 0, 50, 50), true, Rect(0, 0, 50, 50)},      // a square is both
        {Rect(0, 0, 50, 50), false, Rect(0, 0, 50, 50)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OrientedRect(c.r, c.portrait), c.expected)
            << c.r.Right << "x" << c.r.Bottom << " portrait " << c.portrait;
}

TEST(RectangleUtilities, ShrinkingAndCentring) {
    gfx::TRect r = Rect(10, 10, 50, 30);
    ShrinkARect(r, 3, 5);
    EXPECT_EQ(r, Rect(13, 15, 47, 25));
    EXPECT_EQ(ShrinkRect(Rect(10, 10, 50, 30), 2), Rect(12, 12, 48, 28));
    // A negative amount grows the rectangle by one on every side.
    EXPECT_EQ(ShrinkRect(Rect(10, 10, 50, 30), -1), Rect(9, 9, 51, 31));

    // Radii 20 and 40 scale to 21 and 42, so the box spans 79 to 121 across and 58 to 142 down.
    EXPECT_EQ(RectCentredOnPoint({100, 100}, 20, 40), Rect(79, 58, 121, 142));
    EXPECT_EQ(RectCentredOnPoint({0, 0}, 0, 1), Rect(0, -1, 0, 1)); // 1.05 rounds to 1
}

} // namespace
} // namespace Rectangle_utilities
