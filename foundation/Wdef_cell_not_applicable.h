// Marking a grid cell as not applicable.
#pragma once

#include "foundation/Wdef_grid_records.h"

namespace Wdef {

// The cell shows only its main word: empty when computed_value is -999998.0, else "n/a" with
// computed_value -999999.0; it becomes a string cell marked NonApplicable.
void SetDataRecStringNonApplicable(TGrid_data_rec& rec);

} // namespace Wdef
