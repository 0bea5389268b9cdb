// The display names of the concordance sorts, as message keys.
#pragma once

#include <array>

#include "foundation/Wdef_descriptives_names.h"
#include "foundation/Wdef_grid_enums.h"

namespace Wdef {

// By TConcordance_sort_system: "L5" ... "L1", "Centre", "R1" ... "R5", then the other sorts.
extern const std::array<TMessageKey, cs_byte_position + 1> sort_str_arr;

} // namespace Wdef
