// The labels of a column's seventeen descriptive values.
#pragma once

#include <array>

#include "foundation/Wdef_grid_enums.h"
#include "rtl/strings.h"

namespace Wdef {

// The message key of each TBaseDescriptivesSet value: "Total", "Max", "Min", "Mean", "Sd.",
// then "%d/%d" (a segment and the number of segments) for gc_1 to gc_12.
using TMessageKey = rtl::String (*)();
extern const std::array<TMessageKey, kBaseDescriptivesCount> TBaseDescriptivesStrings;

} // namespace Wdef
