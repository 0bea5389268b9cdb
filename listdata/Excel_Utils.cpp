/*
 * Implements the spreadsheet helpers declared in the header: a rounded column width, the step to a
 * fresh sheet, the unchanged position and the number format of each cell kind.
 */
#include "listdata/Excel_Utils.h"

#include <cstdint>

#include "rtl/exceptions.h"
#include "rtl/numbers.h"

namespace Excel_Utils {

int32_t AColumnWidthInChars(float width, int32_t n) {
    if (n == 0)
        throw rtl::EZeroDivide(u"Floating point division by zero");
    // Worked example: width 5 and n 8 give 5 / 8 * 20 = 12.5, which rounds to 12.
    const int64_t r = rtl::Round(static_cast<double>(width) / n * 20);
    if (r < INT32_MIN || r > INT32_MAX)
        throw rtl::EInvalidOp(u"Invalid floating point operation");
    return static_cast<int32_t>(r);
}

TColRowAndSheet IncrementSheet(const TColRowAndSheet& x) {
    return {-1, 0, x.Sheetnum < kMaxSheetnum ? x.Sheetnum + 1 : x.Sheetnum};
}

TColRowAndSheet ComputedExcelColAndsheet(const TColRowAndSheet& x) {
    return x;
}

int32_t DrawgridDataTypesToExcelFormat(TExcelDataTypes t) {
    switch (t) {
    case ex_integer:
        return 1;
    case ex_single:
        return 2;
    case ex_percent:
        return 9;
    case ex_string:
    default:
        return 0;
    }
}

} // namespace Excel_Utils
