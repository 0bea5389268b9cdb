// The tools of the suite, the current tool, and the colour and typeface sets.
#pragma once

#include "foundation/my_types_mini_colours.h"
#include "foundation/my_types_mini_messages.h"
#include "foundation/my_types_mini_tool_sets.h"
#include "foundation/my_types_mini_tools.h"
