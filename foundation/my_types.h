// Tool names and program file names, search flags. Callers include this header; each topic
// has its own.
#pragma once

#include "foundation/my_types_grid_strings.h"
#include "foundation/my_types_search_flags.h"
#include "foundation/my_types_signature.h"
#include "foundation/my_types_tools.h"
