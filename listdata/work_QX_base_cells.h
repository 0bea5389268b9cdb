// The list side of the grid's cell contract: the records an entry's cells are described by,
// the value class through which formulas read a list's cells, and the routine type with which
// a tool adds its lemma lines. The list's own cell operations (cell records, column totals,
// an entry's cells as records or as one line, running totals, selections, the export filter,
// the current row, extra fonts) are members of TQXBaseDataClass, in work_QX_base_container.h.
//
// Running totals: a formula's RelC(c;r) is the total of column c over rows 0 .. r. The list
// keeps checkpoints of each column's running total, one per block of rows (block = Count div
// 100, at least 2), computed when first needed; a value then costs the checkpoint before its
// row and fewer than block additions. The checkpoints hold as many blocks as the list has and
// are dropped whenever the entries change (added, removed, moved, edited through the list, new
// headings); a tool whose values change otherwise calls ResetIntermediateValues.
#pragma once

#include <cstdint>
#include <functional>

#include "listdata/Parser.h"
#include "listdata/work_base_elements.h"
#include "rtl/object.h"
#include "rtl/stringlist.h"
#include "rtl/strings.h"

namespace work_QX_base {

// What a list tells about one entry.
struct TQXEntryDetailsRec {
    rtl::String main_word; // with prefix and suffix
    int32_t main_freq = 0;
    int32_t main_n_texts = 0;
    // Only joined_elsewhere, matched, deleted and marcacao are filled.
    work_base_elements::TPrivateDetailsRec3 main_details;
};

// Adds a tool's lines about entry aRow to aList.
using TLemmaDataGatherer = std::function<void(int32_t aRow, rtl::TStringList* aList)>;

// The number leaf of the list's formulas: it reads cell (col, row) of the list it is given,
// a TQXBaseDataClass. Not cumulative: the computed_value of the list's OnNumericalData for the
// cell (0 while the list has no such event, and for a row outside the list, which is not asked
// for); cumulative: the running total of column col over rows 0 .. row (rows beyond the list
// count up to its last row; a negative row gives 0).
// Anything but a list gives 1.0.
class TGeneralValue : public Parser::TValuNode {
public:
    using TValuNode::TValuNode;
    long double GetValueElsewhere(rtl::TObject* list, bool cumulative) override;
};

// The leaf class TGeneralValue, for TParseFormulaHandler::GetComputedValue.
std::unique_ptr<Parser::TValuNode> NewGeneralValue(long double e, int32_t r);

} // namespace work_QX_base
