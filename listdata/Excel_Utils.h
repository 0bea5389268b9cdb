// Small spreadsheet helpers of a grid export: a cell position with its sheet, the column width
// in characters and the spreadsheet's number format of a cell kind.
#pragma once

#include <cstdint>

namespace Excel_Utils {

// A spreadsheet cell and the sheet it is on.
struct TColRowAndSheet {
    int32_t Colnum = 0;
    int32_t RowNum = 0;
    int32_t Sheetnum = 0;
};

enum TExcelDataTypes : uint8_t { ex_string, ex_integer, ex_single, ex_percent };

// The highest sheet number IncrementSheet gives.
constexpr int32_t kMaxSheetnum = 30;

// width / n * 20, to the nearest integer (halves to even). n = 0 raises rtl::EZeroDivide, a
// result outside the Int32 range rtl::EInvalidOp.
int32_t AColumnWidthInChars(float width, int32_t n);
// x on the next sheet: Colnum -1, RowNum 0, Sheetnum + 1; a sheet number of kMaxSheetnum
// or more is kept.
TColRowAndSheet IncrementSheet(const TColRowAndSheet& x);
// x unchanged.
TColRowAndSheet ComputedExcelColAndsheet(const TColRowAndSheet& x);
// The spreadsheet's built-in number format: ex_string 0, ex_integer 1, ex_single 2,
// ex_percent 9.
int32_t DrawgridDataTypesToExcelFormat(TExcelDataTypes t);

} // namespace Excel_Utils
