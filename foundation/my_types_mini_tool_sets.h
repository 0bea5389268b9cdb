// Sets of the suite's tools.
#pragma once

#include "foundation/my_types_mini_tools.h"
#include "rtl/set.h"

namespace my_types_mini {

using TTool_Type_Set = rtl::Set<tool_type>;

} // namespace my_types_mini
