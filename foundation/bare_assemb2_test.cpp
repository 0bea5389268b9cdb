/*
 * Checks each bare_assemb2 search against small arrays. The cases cover first versus last match
 * for the repeated 4, the limits set by n and by empty input, and the ascending search's beyond
 * flag, including the case where it is left untouched. They also cover the unsigned ordering,
 * which makes negative values compare above positive ones.
 */
#include "foundation/bare_assemb2.h"

#include <gtest/gtest.h>

#include <vector>

using namespace bare_assemb2;

TEST(PositionInIntegerArray, FirstMatchAmongTheFirstN) {
    const int32_t a[] = {4, 7, 4, 9};
    EXPECT_EQ(PositionInIntegerArray(4, a, 4), 0);
    EXPECT_EQ(PositionInIntegerArray(9, a, 4), 3);
    // n of 3 excludes the 9 at index 3.
    EXPECT_EQ(PositionInIntegerArray(9, a, 3), -1);
    EXPECT_EQ(PositionInIntegerArray(4, a, 0), -1);
}

TEST(PositionInArrayOfInteger, LastMatchFromTheEnd) {
    const std::vector<int32_t> a = {4, 7, 4, 9};
    EXPECT_EQ(PositionInArrayOfInteger(a, 4), 2);
    EXPECT_EQ(PositionInArrayOfInteger(a, 5), -1);
    EXPECT_EQ(PositionInArrayOfInteger({}, 5), -1);
}

TEST(PositionInAscendingArrayOfInteger, ReportsBeyondTheLastElement) {
    const std::vector<int32_t> a = {1, 3, 3, 8};
    // Starting true shows that the first call writes false when the array is not empty.
    bool beyond = true;
    EXPECT_EQ(PositionInAscendingArrayOfInteger(a, 3, beyond), 2);
    EXPECT_FALSE(beyond);
    EXPECT_EQ(PositionInAscendingArrayOfInteger(a, 9, beyond), -1);
    EXPECT_TRUE(beyond);
    EXPECT_EQ(PositionInAscendingArrayOfInteger(a, 5, beyond), -1);
    EXPECT_FALSE(beyond);
    // Unsigned: -1 is above every non-negative element.
    EXPECT_EQ(PositionInAscendingArrayOfInteger(a, -1, beyond), -1);
    EXPECT_TRUE(beyond);
    // Empty input is tried with both starting values to show the flag keeps whatever it held.
    beyond = false;
    EXPECT_EQ(PositionInAscendingArrayOfInteger({}, 3, beyond), -1);
    EXPECT_FALSE(beyond); // untouched
    beyond = true;
    EXPECT_EQ(PositionInAscendingArrayOfInteger({}, 3, beyond), -1);
    EXPECT_TRUE(beyond);
}

TEST(ScanForIntBigger, FirstAboveXOrZero) {
    const int32_t a[] = {5, 9, 12};
    EXPECT_EQ(ScanForIntBigger(9, a, 3), 2);
    EXPECT_EQ(ScanForIntBigger(1, a, 3), 0);  // the first is above
    EXPECT_EQ(ScanForIntBigger(20, a, 3), 0); // none is above
    EXPECT_EQ(ScanForIntBigger(1, a, 0), 0);
    const int32_t neg[] = {3, -2};
    EXPECT_EQ(ScanForIntBigger(3, neg, 2), 1); // -2 is above 3 unsigned
}
