/*
 * Checks the spreadsheet helpers with gtest: column widths rounded half to even, the faults for a
 * zero divisor and an out-of-range width, the sheet step and its cap at kMaxSheetnum, the
 * pass-through of a position and the number format of each cell kind.
 */
#include "listdata/Excel_Utils.h"

#include <gtest/gtest.h>

#include "rtl/exceptions.h"

namespace {

using namespace Excel_Utils;

TEST(ExcelUtils, ColumnWidthInCharsRoundsHalvesToEven) {
    struct Case {
        float width;
        int32_t n, chars;
    };
    // Each case is width / n * 20 before rounding: 5 / 8 * 20 = 12.5 and 7 / 8 * 20 = 17.5 show
    // that halves go to the even neighbour.
    const Case cases[] = {
        {100, 20, 100}, // 100 / 20 * 20
        {5, 8, 12},     // 12.5 rounds to 12
        {7, 8, 18},     // 17.5 rounds to 18
        {3, 7, 9},      // 8.57
        {-5, 8, -12},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AColumnWidthInChars(c.width, c.n), c.chars) << c.width << "/" << c.n;
    EXPECT_THROW(AColumnWidthInChars(10, 0), rtl::EZeroDivide);
    // 3e38 * 20 is far past the Int32 range.
    EXPECT_THROW(AColumnWidthInChars(3e38f, 1), rtl::EInvalidOp);
}

TEST(ExcelUtils, IncrementSheetStartsANewSheetUpToThirty) {
    const TColRowAndSheet next = IncrementSheet({7, 12, 3});
    EXPECT_EQ(next.Colnum, -1);
    EXPECT_EQ(next.RowNum, 0);
    EXPECT_EQ(next.Sheetnum, 4);
    EXPECT_EQ(IncrementSheet({1, 1, 29}).Sheetnum, 30);
    // Sheet 30 is kMaxSheetnum, so the step keeps it.
    EXPECT_EQ(IncrementSheet({1, 1, 30}).Sheetnum, 30);
    const TColRowAndSheet same = ComputedExcelColAndsheet({4, 5, 6});
    EXPECT_EQ(same.Colnum, 4);
    EXPECT_EQ(same.RowNum, 5);
    EXPECT_EQ(same.Sheetnum, 6);
}

TEST(ExcelUtils, NumberFormatsOfTheCellKinds) {
    EXPECT_EQ(DrawgridDataTypesToExcelFormat(ex_string), 0);
    EXPECT_EQ(DrawgridDataTypesToExcelFormat(ex_integer), 1);
    EXPECT_EQ(DrawgridDataTypesToExcelFormat(ex_single), 2);
    EXPECT_EQ(DrawgridDataTypesToExcelFormat(ex_percent), 9);
}

} // namespace
