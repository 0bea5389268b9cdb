// The list grid's cell formatter, the heading suffix of a number display, and the grid options
// of a list type.
#pragma once

#include <cstdint>

#include "foundation/Wdef.h"
#include "rtl/strings.h"
#include "ui/grids.h"

namespace grid_utilities {

// "%" for per cent, the "per 1000 words" and "per million" texts for per thousand and per
// million, '' for the other displays.
rtl::String HeadingFromNumberType(Wdef::TNumberDisplay nd);

// Formats the cell d of grid row ADataRow (the grid's fixed rows are the first AFixedRows):
// in the heading row a plotting or concordance alignment becomes centred; a string cell below
// the fixed rows takes its heading's output case when the heading allows case changes; a
// number at or above its heading's minimum gets the heading's decimals (and its display's
// sign or unit), a number below it an empty text; a date becomes the text of its date ("??"
// for none). Plots are left as they are.
void DecimalFormatIt(Wdef::TGrid_data_rec& d, int32_t ADataRow, int32_t AFixedRows, bool thousands);

// Fixed and data lines both ways, range selection and column sizing; row sizing as well for
// concordances, aligner lists and viewer lists.
ui::TGridOptions GridOptionsForListType(Wdef::TQuorvexList t);

} // namespace grid_utilities
