// The owning streamable lists and their holders, the stream strings, the three-way comparisons
// every sort shares, the numeric typed lists, and the stop level every long loop tests. Callers
// include this header; each topic has its own.
#pragma once

#include <cstdint>

#include "foundation/Useful_Classes_base_compares.h"
#include "foundation/Useful_Classes_base_holders.h"
#include "foundation/Useful_Classes_base_lists.h"
#include "foundation/Useful_Classes_base_numeric.h"
#include "foundation/Useful_Classes_base_records.h"
#include "foundation/Useful_Classes_base_streamstrings.h"
#include "foundation/basic_types.h"

namespace Useful_Classes_base {

// The shared stop level, a basic_types::Tpanic_mode. A stop request raises it one step; an
// operation that starts a job resets it to panic_no_panic. Loops test "any stop" (not
// panic_no_panic) or "hard stop" (panic_stop_asap or above) between items.
extern uint8_t global_panic_state;

} // namespace Useful_Classes_base
