// Shared state of the owning lists' unit; here the stop level every long loop tests.
#pragma once

#include <cstdint>

#include "foundation/basic_types.h"

namespace Useful_Classes_base {

// The shared stop level, a basic_types::Tpanic_mode. A stop request raises it one step; an
// operation that starts a job resets it to panic_no_panic. Loops test "any stop" (not
// panic_no_panic) or "hard stop" (panic_stop_asap or above) between items.
extern uint8_t global_panic_state;

} // namespace Useful_Classes_base
